/*
 * Works out what one mouse, timer or focus event does to the icon bar, without touching a window.
 * stepBarMouse copies the state into a Transition, passes the event to one handler and hands back
 * the changed state with the actions in the order they were added. The handlers share that one
 * step: press opens a hold, releasePressed closes it, and endPress also ends a move and the hover
 * timer. The small builder functions make the actions that the handlers collect.
 */
#include "iconbar/BarMouse.h"

#include "iconbar/BarPlacement.h"

bool isBarTimer(int timerId) { return timerId == kHoverTimer || timerId == kTooltipTimer || timerId == kRepeatTimer; }

bool BarMouseState::operator==(const BarMouseState& other) const {
    return hoverIndex == other.hoverIndex && pressedIndex == other.pressedIndex && isMoving == other.isMoving &&
           grabPoint == other.grabPoint && lastPointerOnScreen == other.lastPointerOnScreen;
}

// Each builder leaves the fields its kind does not use at their defaults, so comparing every field
// works for all kinds: two killTimer(1) both have button -1.
bool BarAction::operator==(const BarAction& other) const {
    return kind == other.kind && button == other.button && look == other.look && mode == other.mode &&
           command == other.command && timer == other.timer && periodMs == other.periodMs &&
           position == other.position;
}

BarAction drawButton(int button, ButtonLook look) {
    BarAction action;
    action.kind = BarActionKind::DrawButton;
    action.button = button;
    action.look = look;
    return action;
}

BarAction raiseButton(int mode, int command) {
    BarAction action;
    action.kind = BarActionKind::RaiseButton;
    action.mode = mode;
    action.command = command;
    return action;
}

BarAction placeTooltip(int button) {
    BarAction action;
    action.kind = BarActionKind::PlaceTooltip;
    action.button = button;
    return action;
}

BarAction startTimer(int timer, int periodMs) {
    BarAction action;
    action.kind = BarActionKind::StartTimer;
    action.timer = timer;
    action.periodMs = periodMs;
    return action;
}

BarAction killTimer(int timer) {
    BarAction action;
    action.kind = BarActionKind::KillTimer;
    action.timer = timer;
    return action;
}

BarAction moveBar(Point position) {
    BarAction action;
    action.kind = BarActionKind::MoveBar;
    action.position = position;
    return action;
}

BarAction simpleAction(BarActionKind kind) {
    BarAction action;
    action.kind = kind;
    return action;
}

namespace {

// One transition being worked out: the state as it changes and the actions
// collected so far.
class Transition {
public:
    Transition(const BarMouseState& start, const std::vector<BarButton>& bar) : buttons(bar) { step.state = start; }

    BarStep finish() { return step; }

    void onMouseMove(const BarEvent& e) {
        BarMouseState& s = step.state;
        // A held button ignores the pointer: no other button lights up, and the release decides by
        // where it lands.
        if (s.pressedIndex >= 0) return;
        if (s.isMoving) {
            // Moving the bar shifts the client point under a still pointer, so only the screen
            // point tells whether the pointer really moved.
            if (e.onScreen == s.lastPointerOnScreen) return;
            add(moveBar(draggedBarPosition(e.onScreen, s.grabPoint, e.monitorTop)));
            s.lastPointerOnScreen = e.onScreen;
            return;
        }
        const int hit = buttonAt(buttons, e.client);
        if (hit == s.hoverIndex) return;
        // draw drops index -1, so coming from no button needs no test here.
        draw(s.hoverIndex, ButtonLook::Normal);
        s.hoverIndex = hit;
        if (hit >= 0) {
            draw(hit, ButtonLook::Hover);
            add(placeTooltip(hit));
            // With the capture, moves beyond the bar still arrive and hit -1, which is how leaving
            // it is noticed.
            add(simpleAction(BarActionKind::Capture));
            add(startTimer(kHoverTimer, kHoverPeriodMs));
            add(startTimer(kTooltipTimer, kTooltipDelayMs));
        } else {
            add(killTimer(kHoverTimer));
            add(killTimer(kTooltipTimer));
            add(simpleAction(BarActionKind::HideTooltip));
            add(simpleAction(BarActionKind::ReleaseCapture));
        }
    }

    void onLeftDown(const BarEvent& e) {
        BarMouseState& s = step.state;
        add(simpleAction(BarActionKind::HideTooltip));
        add(killTimer(kTooltipTimer));
        const int hit = buttonAt(buttons, e.client);
        // The test for -1 must come first, because hasFlag indexes the buttons unchecked.
        if (hit < 0 || hasFlag(hit, kDragHandle)) {
            s.isMoving = true;
            s.grabPoint = e.client;
            s.lastPointerOnScreen = e.onScreen;
            add(simpleAction(BarActionKind::Capture));
            return;
        }
        press(hit, !hasFlag(hit, kActsOnPress));
        // Act on press: the Pressed look is drawn before the event and Normal after it, while the
        // returned state already says nothing is held, so a release during the event raises
        // nothing.
        if (hasFlag(hit, kActsOnPress)) {
            add(raiseButton(kLeftClick, buttons[hit].command));
            draw(hit, ButtonLook::Normal);
            s.pressedIndex = -1;
        }
    }

    void onRightDown(const BarEvent& e) {
        add(simpleAction(BarActionKind::HideTooltip));
        add(killTimer(kTooltipTimer));
        const int hit = buttonAt(buttons, e.client);
        // The right button never moves the bar, and an act-on-press button
        // waits for the right release like any other.
        if (hit >= 0) press(hit, true);
    }

    void onLeftUp(const BarEvent& e) {
        add(simpleAction(BarActionKind::ReleaseCapture));
        const int hit = buttonAt(buttons, e.client);
        // A repeat button has already fired on its press. An act-on-press button can be held here
        // only by the right button, and the left release then ends that hold without an event.
        if (hit >= 0 && hit == step.state.pressedIndex && buttons[hit].isActive &&
            !hasFlag(hit, kRepeats | kActsOnPress)) {
            add(raiseButton(e.isShiftDown ? kShiftLeftClick : kLeftClick, buttons[hit].command));
        }
        endPress();
    }

    void onRightUp(const BarEvent& e) {
        add(simpleAction(BarActionKind::ReleaseCapture));
        const int hit = buttonAt(buttons, e.client);
        if (hit < 0) {
            // A release over no button minimises whether or not a press came before it.
            add(simpleAction(BarActionKind::Minimize));
        } else if (hit == step.state.pressedIndex && !hasFlag(hit, kRepeats)) {
            add(raiseButton(e.isShiftDown ? kShiftRightClick : kRightClick, buttons[hit].command));
        }
        endPress();
    }

    void onTimer(int id) {
        // No timer changes the state; a tick only yields actions.
        const BarMouseState& s = step.state;
        switch (id) {
        case kHoverTimer:
            // The hover index stays: the look comes back only after the
            // pointer has been elsewhere.
            draw(s.hoverIndex, ButtonLook::Normal);
            add(killTimer(kHoverTimer));
            if (s.hoverIndex >= 0) add(simpleAction(BarActionKind::HideTooltip));
            break;
        case kTooltipTimer:
            add(simpleAction(BarActionKind::ShowTooltip));
            add(killTimer(kTooltipTimer));
            break;
        case kRepeatTimer:
            if (s.pressedIndex >= 0 && hasFlag(s.pressedIndex, kRepeats)) {
                add(raiseButton(kLeftClick, buttons[s.pressedIndex].command));
            } else {
                add(killTimer(kRepeatTimer));  // started after its press already ended
            }
            break;
        default:
            break;
        }
    }

    // Without focus or capture the release may never come back to the bar,
    // so a held button lets go here, without an event, rather than repeat on
    // and on.
    void abandon(bool releasesCapture) {
        releasePressed();
        step.state.isMoving = false;
        // After a lost capture there is nothing to release, so the caller passes false.
        if (releasesCapture) add(simpleAction(BarActionKind::ReleaseCapture));
    }

private:
    bool hasFlag(int button, int flag) const { return (buttons[button].flags & flag) != 0; }

    void add(const BarAction& action) { step.actions.push_back(action); }

    // Inactive buttons never change their look.
    void draw(int button, ButtonLook look) {
        if (button >= 0 && button < static_cast<int>(buttons.size()) && buttons[button].isActive) {
            add(drawButton(button, look));
        }
    }

    // The capture brings the release back even when the pointer has left
    // the bar meanwhile; an act-on-press button is done before its release.
    void press(int button, bool capturesMouse) {
        BarMouseState& s = step.state;
        // Left running, the hover timer could draw Normal over the Pressed look during the hold.
        add(killTimer(kHoverTimer));
        // Normal goes before Pressed: when the hovered button is the one pressed, the later draw
        // must win.
        draw(s.hoverIndex, ButtonLook::Normal);
        draw(button, ButtonLook::Pressed);
        s.pressedIndex = button;
        if (capturesMouse) add(simpleAction(BarActionKind::Capture));
        if (hasFlag(button, kRepeats)) {
            // The first event comes at once; the timer brings the later ones.
            add(raiseButton(kLeftClick, buttons[button].command));
            add(startTimer(kRepeatTimer, kRepeatPeriodMs));
        }
    }

    void releasePressed() {
        BarMouseState& s = step.state;
        // A release without a press is normal, as after the second press of a double click, and
        // changes nothing.
        if (s.pressedIndex < 0) return;
        draw(s.pressedIndex, ButtonLook::Normal);
        // The flag has to be read before the index is cleared.
        if (hasFlag(s.pressedIndex, kRepeats)) add(killTimer(kRepeatTimer));
        s.pressedIndex = -1;
    }

    void endPress() {
        releasePressed();
        step.state.isMoving = false;
        add(killTimer(kHoverTimer));
    }

    // Held by reference: the list must outlive the transition, which ends within stepBarMouse.
    const std::vector<BarButton>& buttons;
    BarStep step;
};

}  // namespace

BarStep stepBarMouse(const BarMouseState& state, const std::vector<BarButton>& buttons, const BarEvent& event) {
    Transition t(state, buttons);
    switch (event.kind) {
    case BarEventKind::MouseMove: t.onMouseMove(event); break;
    case BarEventKind::LeftDown: t.onLeftDown(event); break;
    case BarEventKind::LeftUp: t.onLeftUp(event); break;
    case BarEventKind::RightDown: t.onRightDown(event); break;
    case BarEventKind::RightUp: t.onRightUp(event); break;
    // An id that is none of the bar's timers returns the state unchanged with no actions.
    case BarEventKind::Timer: t.onTimer(event.timerId); break;
    case BarEventKind::FocusLost: t.abandon(true); break;
    case BarEventKind::CaptureLost: t.abandon(false); break;
    }
    return t.finish();
}
