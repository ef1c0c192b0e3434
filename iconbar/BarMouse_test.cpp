/*
 * Checks the mouse transition by feeding it gestures and comparing what comes back. runScenarios
 * starts each scenario from a fresh state and carries that state from step to step, so an expected
 * list may depend on the events before it. The tables are built from short event and action
 * helpers over six fixture buttons, and the coordinates pick the case: x 5 is the plain button, x
 * 15 the repeating one. A random run then checks rules that must hold in whatever order events
 * come, and a last table plays gestures on the real strip and compares only the calls an owner
 * records.
 */
#include "iconbar/BarMouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "iconbar/IconBarOwnerTesting.h"

// Lets gtest print an action in a failure. It stands outside the unnamed namespace, next to
// BarAction, because the lookup gtest relies on searches the namespace of the argument's type.
std::ostream& operator<<(std::ostream& out, const BarAction& a) {
    // Indexed by the enum's value, so the names must keep the order of BarActionKind, and looks
    // below that of ButtonLook.
    static const char* const kinds[] = {"draw",           "raise",     "place-tooltip", "show-tooltip",
                                        "hide-tooltip",   "capture",   "release-capture", "start-timer",
                                        "kill-timer",     "move-bar",  "minimize"};
    static const char* const looks[] = {"normal", "hover", "pressed"};
    out << kinds[static_cast<int>(a.kind)];
    switch (a.kind) {
    case BarActionKind::DrawButton: return out << "(" << a.button << " " << looks[static_cast<int>(a.look)] << ")";
    case BarActionKind::RaiseButton: return out << "(mode " << a.mode << ", command " << a.command << ")";
    case BarActionKind::PlaceTooltip: return out << "(" << a.button << ")";
    case BarActionKind::StartTimer: return out << "(" << a.timer << ", " << a.periodMs << " ms)";
    case BarActionKind::KillTimer: return out << "(" << a.timer << ")";
    case BarActionKind::MoveBar: return out << "(" << a.position.x << ", " << a.position.y << ")";
    default: return out;
    }
}

namespace {

// Six buttons of ten columns on a 16-row strip; each reports 10 + its index.
// The last column of each button and row 15 belong to no button.
std::vector<BarButton> fixtureButtons() {
    // Button 5 both repeats and is inactive, which lets a test show that an inactive button still
    // fires on its press.
    const int flags[] = {0, kRepeats, kActsOnPress, kDragHandle, 0, kRepeats};
    std::vector<BarButton> buttons;
    for (int i = 0; i < 6; ++i) {
        BarButton b;
        // Button 1 takes x 10 to 18 and y 0 to 14; x 19 hits nothing, and x 20 is button 2.
        b.area = {i * 10, 0, i * 10 + 9, 15};
        b.command = 10 + i;
        b.flags = flags[i];
        b.isActive = i < 4;
        buttons.push_back(b);
    }
    return buttons;
}
constexpr int kPlain = 0, kRepeat = 1, kOnPress = 2, kInactive = 4;

// The bar lies at (100, 0) on the screen.
const Point kBarOrigin{100, 0};

BarEvent mouse(BarEventKind kind, int x, int y, bool isShiftDown = false) {
    BarEvent e;
    e.kind = kind;
    e.client = {x, y};
    // The origin stays fixed even after a move action, so during a drag x and y count from where
    // the bar first lay: move(135, 55) is screen point (235, 55). The monitor's top stays 0.
    e.onScreen = {x + kBarOrigin.x, y + kBarOrigin.y};
    e.isShiftDown = isShiftDown;
    return e;
}
BarEvent move(int x, int y) { return mouse(BarEventKind::MouseMove, x, y); }
BarEvent leftDown(int x, int y) { return mouse(BarEventKind::LeftDown, x, y); }
BarEvent leftUp(int x, int y, bool shift = false) { return mouse(BarEventKind::LeftUp, x, y, shift); }
BarEvent rightDown(int x, int y) { return mouse(BarEventKind::RightDown, x, y); }
BarEvent rightUp(int x, int y, bool shift = false) { return mouse(BarEventKind::RightUp, x, y, shift); }
BarEvent timer(int id) {
    BarEvent e;
    e.kind = BarEventKind::Timer;
    e.timerId = id;
    return e;
}
BarEvent other(BarEventKind kind) {
    BarEvent e;
    e.kind = kind;
    return e;
}

BarAction normal(int b) { return drawButton(b, ButtonLook::Normal); }
BarAction hover(int b) { return drawButton(b, ButtonLook::Hover); }
BarAction pressed(int b) { return drawButton(b, ButtonLook::Pressed); }
const BarAction kCapture = simpleAction(BarActionKind::Capture);
const BarAction kRelease = simpleAction(BarActionKind::ReleaseCapture);
const BarAction kShowTip = simpleAction(BarActionKind::ShowTooltip);
const BarAction kHideTip = simpleAction(BarActionKind::HideTooltip);
const BarAction kMinimize = simpleAction(BarActionKind::Minimize);
// Ids and periods are written as numbers, not taken from the header, so a changed constant there
// makes these tables fail.
const BarAction kStartHover = startTimer(0, 3000);
const BarAction kStartTip = startTimer(1, 950);
const BarAction kStartRepeat = startTimer(2, 1);
const BarAction kKillHover = killTimer(0);
const BarAction kKillTip = killTimer(1);
const BarAction kKillRepeat = killTimer(2);

struct Step {
    BarEvent event;
    std::vector<BarAction> expected;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

void runScenarios(const std::vector<Scenario>& scenarios) {
    const std::vector<BarButton> buttons = fixtureButtons();
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        BarMouseState state;
        for (size_t i = 0; i < scenario.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const BarStep step = stepBarMouse(state, buttons, scenario.steps[i].event);
            // The whole list must match, order included. EXPECT lets the scenario go on after a
            // mismatch, so one early difference can make later steps fail too.
            EXPECT_EQ(step.actions, scenario.steps[i].expected);
            state = step.state;
        }
    }
}

}  // namespace

// In the first scenario the end of the hover look leaves the hover index at 0, so the move to (6,
// 6) finds the same button and gives nothing. Going from button 0 to 1 draws the old one normal,
// then the new one lit, and starts both timers again without killing them. At x 9, at y 15 and at
// y -30 the hit is -1: the look, timers, tooltip and capture all go, and a further move over no
// button is silent.
TEST(BarMouse, HoverShowsTheTooltipLaterAndEndsItsLookButKeepsTheIndex) {
    runScenarios({
        {"enter, tooltip, end of the hover look",
         {{move(5, 5), {hover(kPlain), placeTooltip(kPlain), kCapture, kStartHover, kStartTip}},
          {timer(1), {kShowTip, kKillTip}},
          {timer(0), {normal(kPlain), kKillHover, kHideTip}},
          {move(6, 6), {}}}},
        {"from one button to the next",
         {{move(5, 5), {hover(kPlain), placeTooltip(kPlain), kCapture, kStartHover, kStartTip}},
          {move(15, 5), {normal(kPlain), hover(kRepeat), placeTooltip(kRepeat), kCapture, kStartHover, kStartTip}}}},
        {"onto a button's last column, which belongs to none",
         {{move(5, 5), {hover(kPlain), placeTooltip(kPlain), kCapture, kStartHover, kStartTip}},
          {move(9, 5), {normal(kPlain), kKillHover, kKillTip, kHideTip, kRelease}},
          {move(9, 6), {}}}},
        {"onto the bottom row",
         {{move(5, 14), {hover(kPlain), placeTooltip(kPlain), kCapture, kStartHover, kStartTip}},
          {move(5, 15), {normal(kPlain), kKillHover, kKillTip, kHideTip, kRelease}}}},
        {"off the bar while captured",
         {{move(5, 5), {hover(kPlain), placeTooltip(kPlain), kCapture, kStartHover, kStartTip}},
          {move(5, -30), {normal(kPlain), kKillHover, kKillTip, kHideTip, kRelease}}}},
        {"an inactive button takes no look but still its tooltip",
         {{move(45, 5), {placeTooltip(kInactive), kCapture, kStartHover, kStartTip}},
          {timer(0), {kKillHover, kHideTip}}}},
    });
}

// Where the pointer hovered first, the press draws button 0 normal and then pressed; scenarios
// that open with a press have no hover look to end, so only pressed appears. The click does not
// clear the hover index, which is why moving to (6, 5) afterwards gives nothing.
TEST(BarMouse, ClicksFireOnTheReleaseOverThePressedButtonWithTheirMode) {
    // A click needs the pressed button under its release: at x 15 button 1 is hit while 0 is held,
    // so 0 is only drawn normal. A lone release finds no press and just lets go of the capture and
    // the hover timer. At x 60 no button is hit, so a right press takes no hold. On inactive
    // button 4 the hold is taken without a look; its left release raises nothing, its right
    // release raises command 14.
    runScenarios({
        {"left click, then back onto the same button shows nothing",
         {{move(5, 5), {hover(kPlain), placeTooltip(kPlain), kCapture, kStartHover, kStartTip}},
          {leftDown(5, 5), {kHideTip, kKillTip, kKillHover, normal(kPlain), pressed(kPlain), kCapture}},
          {leftUp(5, 5), {kRelease, raiseButton(kLeftClick, 10), normal(kPlain), kKillHover}},
          {move(6, 5), {}}}},
        {"Shift and left click",
         {{leftDown(5, 5), {kHideTip, kKillTip, kKillHover, pressed(kPlain), kCapture}},
          {leftUp(5, 5, true), {kRelease, raiseButton(kShiftLeftClick, 10), normal(kPlain), kKillHover}}}},
        {"right click",
         {{rightDown(5, 5), {kHideTip, kKillTip, kKillHover, pressed(kPlain), kCapture}},
          {rightUp(5, 5), {kRelease, raiseButton(kRightClick, 10), normal(kPlain), kKillHover}}}},
        {"Shift and right click on the act-on-press button, which waits for the release",
         {{rightDown(25, 5), {kHideTip, kKillTip, kKillHover, pressed(kOnPress), kCapture}},
          {rightUp(25, 5, true), {kRelease, raiseButton(kShiftRightClick, 12), normal(kOnPress), kKillHover}}}},
        {"released over another button",
         {{leftDown(5, 5), {kHideTip, kKillTip, kKillHover, pressed(kPlain), kCapture}},
          {leftUp(15, 5), {kRelease, normal(kPlain), kKillHover}}}},
        {"released off the bar after the pointer left it",
         {{leftDown(5, 5), {kHideTip, kKillTip, kKillHover, pressed(kPlain), kCapture}},
          {move(5, 40), {}},
          {leftUp(5, 40), {kRelease, normal(kPlain), kKillHover}}}},
        {"the second press of a double click comes as a double click, which the bar ignores",
         {{leftUp(5, 5), {kRelease, kKillHover}}}},
        {"right release over no button minimises the bar",
         {{rightDown(5, 5), {kHideTip, kKillTip, kKillHover, pressed(kPlain), kCapture}},
          {rightUp(9, 5), {kRelease, kMinimize, normal(kPlain), kKillHover}}}},
        {"right press on no button does nothing more",
         {{rightDown(60, 5), {kHideTip, kKillTip}}}},
        {"left click on an inactive button raises nothing and shows nothing",
         {{leftDown(45, 5), {kHideTip, kKillTip, kKillHover, kCapture}},
          {leftUp(45, 5), {kRelease, kKillHover}}}},
        {"right click on an inactive button still raises",
         {{rightDown(45, 5), {kHideTip, kKillTip, kKillHover, kCapture}},
          {rightUp(45, 5), {kRelease, raiseButton(kRightClick, 14), kKillHover}}}},
    });
}

// The press and two ticks give three events with command 11. The release raises none, whatever the
// Shift key says, and a tick still queued after it only kills the timer again.
TEST(BarMouse, RepeatAndActOnPressButtonsFireOnThePress) {
    // On button 2 the list draws normal twice: first to end the hover look, then, after the event,
    // to end the pressed look. Nothing is held afterwards, so the press takes no capture and the
    // release finds nothing to raise.
    runScenarios({
        {"a held repeat button fires on every tick until released",
         {{leftDown(15, 5), {kHideTip, kKillTip, kKillHover, pressed(kRepeat), kCapture, raiseButton(0, 11), kStartRepeat}},
          {timer(2), {raiseButton(0, 11)}},
          {timer(2), {raiseButton(0, 11)}},
          {leftUp(15, 5, true), {kRelease, normal(kRepeat), kKillRepeat, kKillHover}},
          {timer(2), {kKillRepeat}}}},
        {"the right button repeats too and its release raises nothing more",
         {{rightDown(15, 5), {kHideTip, kKillTip, kKillHover, pressed(kRepeat), kCapture, raiseButton(0, 11), kStartRepeat}},
          {rightUp(15, 5), {kRelease, normal(kRepeat), kKillRepeat, kKillHover}}}},
        {"an inactive repeat button still fires on the press",
         {{leftDown(55, 5), {kHideTip, kKillTip, kKillHover, kCapture, raiseButton(0, 15), kStartRepeat}},
          {timer(2), {raiseButton(0, 15)}}}},
        {"act on press: the event comes with the press, the release raises nothing",
         {{move(25, 5), {hover(kOnPress), placeTooltip(kOnPress), kCapture, kStartHover, kStartTip}},
          {leftDown(25, 5), {kHideTip, kKillTip, kKillHover, normal(kOnPress), pressed(kOnPress), raiseButton(0, 12), normal(kOnPress)}},
          {leftUp(25, 5), {kRelease, kKillHover}}}},
        {"a press ignores the moves that follow",
         {{leftDown(15, 5), {kHideTip, kKillTip, kKillHover, pressed(kRepeat), kCapture, raiseButton(0, 11), kStartRepeat}},
          {move(5, 5), {}}}},
    });
}

// A position is the screen point less the grab point: grabbed at (35, 5), the screen point (235,
// 55) gives (200, 50). With the monitor's top at 0, a y of 10 - 5 = 5 stays and 9 - 5 = 4 snaps to
// 0, as does a y above the screen, -45.
TEST(BarMouse, TheGripAndEveryPixelOfNoButtonMoveTheBar) {
    // Repeating the same point gives no second move. The drag never set a hover index, so the move
    // to (5, 5) after the release lights button 0 as on a first entry. Grabbed at (19, 5), the
    // screen point (120, 6) gives (101, 1), snapped to (101, 0).
    runScenarios({
        {"drag by the grip, snapping to the top within 5 pixels",
         {{leftDown(35, 5), {kHideTip, kKillTip, kCapture}},
          {move(135, 55), {moveBar({200, 50})}},
          {move(135, 55), {}},
          {move(135, 10), {moveBar({200, 5})}},
          {move(135, 9), {moveBar({200, 0})}},
          {move(135, -40), {moveBar({200, 0})}},
          {leftUp(135, -40), {kRelease, kKillHover}},
          {move(5, 5), {hover(kPlain), placeTooltip(kPlain), kCapture, kStartHover, kStartTip}}}},
        {"a button's last column",
         {{leftDown(19, 5), {kHideTip, kKillTip, kCapture}},
          {move(20, 6), {moveBar({101, 0})}}}},
        {"the bottom row",
         {{leftDown(5, 15), {kHideTip, kKillTip, kCapture}},
          {move(-50, 30), {moveBar({45, 15})}}}},
    });
}

// A lost focus adds the release of the capture at the end; a lost capture does not. After either
// the press is gone, so the mouse release that follows raises no event.
TEST(BarMouse, LosingFocusOrCaptureLetsGoWithoutAnEvent) {
    // The moves that check a drag has ended go to y 40, below the strip: still moving, the bar
    // would give a moveBar, while a plain move over no button gives nothing.
    runScenarios({
        {"focus lost while a repeat button is held",
         {{leftDown(15, 5), {kHideTip, kKillTip, kKillHover, pressed(kRepeat), kCapture, raiseButton(0, 11), kStartRepeat}},
          {other(BarEventKind::FocusLost), {normal(kRepeat), kKillRepeat, kRelease}},
          {timer(2), {kKillRepeat}},
          {leftUp(15, 5), {kRelease, kKillHover}}}},
        {"capture taken while a button is held",
         {{rightDown(5, 5), {kHideTip, kKillTip, kKillHover, pressed(kPlain), kCapture}},
          {other(BarEventKind::CaptureLost), {normal(kPlain)}},
          {rightUp(5, 5), {kRelease, kKillHover}}}},
        {"capture taken during a move",
         {{leftDown(35, 5), {kHideTip, kKillTip, kCapture}},
          {other(BarEventKind::CaptureLost), {}},
          {move(35, 40), {}}}},
        {"focus lost during a move",
         {{leftDown(60, 5), {kHideTip, kKillTip, kCapture}},
          {other(BarEventKind::FocusLost), {kRelease}},
          {move(80, 40), {}}}},
    });
}

TEST(BarMouse, OnlyTheBarsOwnTimersAreItsOwn) {
    struct Case {
        int id;
        bool isOwn;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(isBarTimer(c.id), c.isOwn);
        if (!c.isOwn) {
            EXPECT_TRUE(stepBarMouse({}, fixtureButtons(), timer(c.id)).actions.empty());
        }
    }
}

// Random gestures over the fixture: whenever a step lets the capture go, the
// press and the move are over, so the notification of that release changes
// nothing; and inactive buttons are never drawn.
TEST(BarMouse, ReleasingTheCaptureAlwaysEndsPressAndMove) {
    // A fixed seed, shown in any failure, lets the same build replay the run that failed.
    const unsigned seed = 20240517;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::vector<BarButton> buttons = fixtureButtons();
    const BarEventKind kinds[] = {BarEventKind::MouseMove, BarEventKind::LeftDown, BarEventKind::LeftUp,
                                  BarEventKind::RightDown, BarEventKind::RightUp,  BarEventKind::Timer,
                                  BarEventKind::FocusLost, BarEventKind::CaptureLost};
    BarMouseState state;
    for (int i = 0; i < 20000; ++i) {
        // x runs from -5 to 64 and y from -4 to 19, while the buttons take x 0 to 58 and y 0 to
        // 14, so points beyond the bar and in the gaps come up too.
        BarEvent e = mouse(kinds[random() % 8], static_cast<int>(random() % 70) - 5,
                           static_cast<int>(random() % 24) - 4, random() % 2 == 0);
        e.timerId = static_cast<int>(random() % 3);
        const BarStep step = stepBarMouse(state, buttons, e);
        for (const BarAction& a : step.actions) {
            if (a.kind == BarActionKind::DrawButton) {
                ASSERT_TRUE(buttons[a.button].isActive) << "step " << i;
            }
        }
        const bool releases = std::any_of(step.actions.begin(), step.actions.end(), [](const BarAction& a) {
            return a.kind == BarActionKind::ReleaseCapture;
        });
        if (releases) {
            ASSERT_EQ(step.state.pressedIndex, -1) << "step " << i;
            ASSERT_FALSE(step.state.isMoving) << "step " << i;
            // Plays the notification that the release itself would send back; the result is only
            // compared, and the run goes on from step.state.
            const BarStep notified = stepBarMouse(step.state, buttons, other(BarEventKind::CaptureLost));
            ASSERT_TRUE(notified.actions.empty()) << "step " << i;
            ASSERT_TRUE(notified.state == step.state) << "step " << i;
        }
        state = step.state;
    }
}

// Gestures on the real strip, bound as the program binds it, and what the
// owner hears of them: one call per fired button, with the press's mode.
TEST(BarMouse, GesturesOnTheStripGiveTheOwnerItsButtonCalls) {
    // The middle column of a button, clear of its last column, which hits nothing.
    auto at = [](int button) { return (kStripColumns[button].left + kStripColumns[button].right) / 2; };
    const int rotate = at(kRotateButton);
    const int push = at(kPushApartButton);
    const int pull = at(kPullTogetherButton);
    const int menu = at(kMenuButton);
    // The strip's right is the last drawn column itself, not one past it, and it hits no button.
    const int lastColumnOfRotate = kStripColumns[kRotateButton].right;
    const int bottomRow = kStripHeight - 1;
    struct Case {
        const char* name;
        std::vector<BarEvent> gesture;
        std::vector<OwnerCall> calls;
    };
    // A push held for two ticks gives three calls, one for the press and one for each tick; the
    // tick after the release adds none. Minimising, moving and hovering must leave the call list
    // empty.
    const Case cases[] = {
        {"left click", {leftDown(rotate, 8), leftUp(rotate, 8)}, {buttonCall(commandOf(kRotateButton), kLeftClick)}},
        {"Shift and left click",
         {leftDown(rotate, 8), leftUp(rotate, 8, true)},
         {buttonCall(commandOf(kRotateButton), kShiftLeftClick)}},
        {"right click",
         {rightDown(rotate, 8), rightUp(rotate, 8)},
         {buttonCall(commandOf(kRotateButton), kRightClick)}},
        {"Shift and right click",
         {rightDown(rotate, 8), rightUp(rotate, 8, true)},
         {buttonCall(commandOf(kRotateButton), kShiftRightClick)}},
        {"released over another button", {leftDown(rotate, 8), leftUp(at(kCenterButton), 8)}, {}},
        {"released over the button's last column", {leftDown(rotate, 8), leftUp(lastColumnOfRotate, 8)}, {}},
        {"a push held for two ticks",
         {leftDown(push, 8), timer(kRepeatTimer), timer(kRepeatTimer), leftUp(push, 8), timer(kRepeatTimer)},
         std::vector<OwnerCall>(3, buttonCall(commandOf(kPushApartButton), kLeftClick))},
        {"a push with the right button reports a left click",
         {rightDown(push, 8), rightUp(push, 8, true)},
         {buttonCall(commandOf(kPushApartButton), kLeftClick)}},
        {"a held push let go by the lost focus",
         {leftDown(pull, 8), other(BarEventKind::FocusLost), timer(kRepeatTimer), leftUp(pull, 8)},
         {buttonCall(commandOf(kPullTogetherButton), kLeftClick)}},
        {"the menu on the press", {leftDown(menu, 8)}, {buttonCall(commandOf(kMenuButton), kLeftClick)}},
        {"the menu's release adds nothing",
         {leftDown(menu, 8), leftUp(menu, 8)},
         {buttonCall(commandOf(kMenuButton), kLeftClick)}},
        {"the menu waits for a right release",
         {rightDown(menu, 8), rightUp(menu, 8)},
         {buttonCall(commandOf(kMenuButton), kRightClick)}},
        {"moving the bar by the grip",
         {leftDown(at(kGripButton), 8), move(at(kGripButton) + 40, 30), leftUp(at(kGripButton) + 40, 30)},
         {}},
        {"a right release on the bottom row minimises",
         {rightDown(rotate, bottomRow), rightUp(rotate, bottomRow)},
         {}},
        {"hovering and the bar's own timers",
         {move(rotate, 8), timer(kTooltipTimer), timer(kHoverTimer), move(push, 8)},
         {}},
    };
    const std::vector<BarButton> buttons = boundStripButtons(96);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOwner owner;
        BarMouseState state;
        for (const BarEvent& event : c.gesture) {
            const BarStep step = stepBarMouse(state, buttons, event);
            // The state is taken over before the owner hears of the actions, the order the window
            // has to keep too.
            state = step.state;
            for (const BarAction& action : step.actions) tellOwner(owner, action);
        }
        EXPECT_EQ(owner.calls, c.calls);
    }
}
