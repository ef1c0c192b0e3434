/*
 * Checks the slide show's transition function in two ways. A table feeds single events to
 * stepSlideShow and compares the returned state and the exact order of actions. A small Driver
 * then plays the manager: it stores the state, carries out the actions on plain flags and
 * counters, and answers a dissolve's start with a further event, so that whole runs can be
 * checked. The stream operators make failed comparisons readable, and the builders above the table
 * keep its rows short.
 */
#include "slideshow/SlideShowMachine.h"

#include "slideshow/SlideShowTiming.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

// Stands outside the unnamed namespace because the test library finds it by argument-dependent
// lookup, which searches the global namespace of ShowAction and does not follow into an unnamed
// one. It also serves the elements of a printed action vector.
std::ostream& operator<<(std::ostream& out, const ShowAction& a) {
    // Indexed by the enum's value, so the order must be that of ShowActionKind. A new kind needs
    // its word at the same position, or later kinds print wrongly and the last one reads past the
    // end.
    static const char* const kinds[] = {"arm-slide",      "kill-slide", "arm-dissolve", "kill-dissolve", "cycle",
                                        "start-dissolve", "paint",      "end-dissolve", "mark",          "notify"};
    out << kinds[static_cast<int>(a.kind)];
    const char* direction = a.direction == CycleDirection::Forward ? "(forward)" : "(backward)";
    // Prints just the fields the kind uses, while operator== compares them all. Two actions that
    // differ in an unused field therefore fail the comparison yet print the same.
    switch (a.kind) {
    case ShowActionKind::ArmSlideTimer:
    case ShowActionKind::ArmDissolveTimer:
        return out << "(" << a.periodMs << " ms)";
    case ShowActionKind::Cycle:
    case ShowActionKind::StartDissolve:
        return out << direction;
    case ShowActionKind::PaintDissolveFrame:
        return out << "(" << a.frame << " of 2^" << a.framesLog2 << ")";
    case ShowActionKind::EndDissolve:
        return out << (a.isInterrupted ? "(interrupted)" : "(done)");
    case ShowActionKind::MarkShow:
        return out << (a.isOn ? "(on)" : "(off)");
    default:
        return out;
    }
}

std::ostream& operator<<(std::ostream& out, const SlideShowState& s) {
    return out << "{show " << s.isShowOn << ", dissolving " << s.isDissolving << ", frames " << s.framesShown
               << " of 2^" << s.framesLog2 << "}";
}

namespace {

constexpr uint32_t kPeriodMs = 3000;
constexpr uint32_t kStepMs = 10;

ShowSettings settingsWithDissolve(bool isDissolveOn) {
    ShowSettings s;
    s.slidePeriodMs = kPeriodMs;
    s.dissolveStepMs = kStepMs;
    s.isDissolveOn = isDissolveOn;
    // 2^3 makes a dissolve of 8 frames, few enough to step through by hand. state() below repeats
    // the 3, and the two must change together.
    s.dissolveFramesLog2 = 3;
    return s;
}

// Builds states the machine itself can produce: leaving a dissolve resets both frame fields to 0,
// so framesShown is dropped unless isDissolving is set.
SlideShowState state(bool isShowOn, bool isDissolving = false, int framesShown = 0) {
    SlideShowState s;
    s.isShowOn = isShowOn;
    s.isDissolving = isDissolving;
    s.framesShown = isDissolving ? framesShown : 0;
    s.framesLog2 = isDissolving ? 3 : 0;
    return s;
}
const SlideShowState kOff = state(false);
const SlideShowState kOn = state(true);

// Three images are enough for a dissolve, which needs two; rows that want the show to stop pass 1.
ShowEvent event(ShowEventKind kind, int imageCount = 3) {
    ShowEvent e;
    e.kind = kind;
    e.imageCount = imageCount;
    return e;
}
ShowEvent request(ShowRequest r) {
    ShowEvent e = event(ShowEventKind::Requested);
    e.request = r;
    return e;
}
// The flag matters for kSlideShowChanged alone; the hot spot codes ask for one step whatever it
// says.
ShowEvent broadcast(int32_t code, bool isShowOnInSettings) {
    ShowEvent e = event(ShowEventKind::Broadcast);
    e.broadcastCode = code;
    e.isShowOnInSettings = isShowOnInSettings;
    return e;
}
ShowEvent byHand(CycleDirection direction, int imageCount = 3) {
    ShowEvent e = event(ShowEventKind::DissolveByHand, imageCount);
    e.direction = direction;
    return e;
}
// With the target gone the dissolve ends on this tick, even if frames are left to paint.
ShowEvent dissolveTick(bool isTargetOpen = true) {
    ShowEvent e = event(ShowEventKind::DissolveTimerFired);
    e.isTargetOpen = isTargetOpen;
    return e;
}
const ShowEvent kSlideTick = event(ShowEventKind::SlideTimerFired);

const ShowAction kKillSlide = simpleShowAction(ShowActionKind::KillSlideTimer);
const ShowAction kKillDissolve = simpleShowAction(ShowActionKind::KillDissolveTimer);
const ShowAction kNotify = simpleShowAction(ShowActionKind::NotifySettings);
const ShowAction kArmSlide = armSlideTimer(kPeriodMs);
constexpr CycleDirection kForward = CycleDirection::Forward;
constexpr CycleDirection kBackward = CycleDirection::Backward;
// What a stop gives when no dissolve runs; the kill is sent even if no timer is armed. During a
// dissolve two more actions come before kNotify, so that row spells out its own list. The
// constants used here must be defined above, since objects in one file are initialised from top to
// bottom.
const std::vector<ShowAction> kStopping = {markShow(false), kKillSlide, kNotify};

struct Case {
    const char* name;
    SlideShowState before;
    bool isDissolveOn;
    ShowEvent event;
    // Compared whole, frame fields included, so a row also shows that an ignored event leaves a
    // running dissolve's count alone.
    SlideShowState after;
    // The order counts as well as the content: a tick kills its timer before arming it again, and
    // the reverse would leave the show without one.
    std::vector<ShowAction> actions;
};

TEST(SlideShowMachine, TransitionTable) {
    // Some rows follow from nested calls. With one image a dissolving tick kills the slide timer,
    // then beginDissolve falls back to stop(), which kills it again, hence kKillSlide twice. A
    // frame tick at 2 shown paints frame 3 and arms the next tick; at 8 shown, 8 < 8 fails, so the
    // dissolve ends without another paint.
    const Case cases[] = {
        {"toggle on arms the timer once",
         kOff,
         false,
         request(ShowRequest::Toggle),
         kOn,
         {markShow(true), kArmSlide, kNotify}},
        {"toggle off", kOn, false, request(ShowRequest::Toggle), kOff, kStopping},
        {"start while running restarts the period",
         kOn,
         false,
         request(ShowRequest::Start),
         kOn,
         {markShow(true), kArmSlide, kNotify}},
        {"start during a dissolve leaves the timer to its end",
         state(false, true, 2),
         true,
         request(ShowRequest::Start),
         state(true, true, 2),
         {markShow(true), kNotify}},
        {"stop while stopped still tells the dialog", kOff, false, request(ShowRequest::Stop), kOff, kStopping},
        {"stop interrupts a dissolve",
         state(true, true, 4),
         true,
         request(ShowRequest::Stop),
         kOff,
         {markShow(false), kKillSlide, kKillDissolve, endDissolve(true), kNotify}},

        {"a plain tick cycles forward and re-arms",
         kOn,
         false,
         kSlideTick,
         kOn,
         {kKillSlide, cycle(kForward), kArmSlide}},
        {"a dissolving tick starts a dissolve",
         kOn,
         true,
         kSlideTick,
         state(true, true, 0),
         {kKillSlide, startDissolve(kForward)}},
        {"fewer than two images stop a dissolving show",
         kOn,
         true,
         event(ShowEventKind::SlideTimerFired, 1),
         kOff,
         {kKillSlide, markShow(false), kKillSlide, kNotify}},
        {"a plain show goes on with one image",
         kOn,
         false,
         event(ShowEventKind::SlideTimerFired, 1),
         kOn,
         {kKillSlide, cycle(kForward), kArmSlide}},
        {"a tick left over after the stop", kOff, false, kSlideTick, kOff, {kKillSlide}},
        {"a tick left over during a dissolve",
         state(true, true, 3),
         true,
         kSlideTick,
         state(true, true, 3),
         {kKillSlide}},

        {"the pictures are ready: the first frame waits",
         state(true, true, 0),
         true,
         event(ShowEventKind::DissolveReady),
         state(true, true, 0),
         {armDissolveTimer(kDissolveFirstFrameDelayMs)}},
        {"no pictures: the show goes on",
         state(true, true, 0),
         true,
         event(ShowEventKind::DissolveUnavailable),
         kOn,
         {endDissolve(false), kArmSlide}},
        {"no pictures by hand: one step",
         state(false, true, 0),
         true,
         event(ShowEventKind::DissolveUnavailable),
         kOff,
         {endDissolve(false)}},
        {"a frame tick paints the next frame",
         state(true, true, 2),
         true,
         dissolveTick(),
         state(true, true, 3),
         {kKillDissolve, paintDissolveFrame(3, 3), armDissolveTimer(kStepMs)}},
        {"the tick after the last frame re-arms the show",
         state(true, true, 8),
         true,
         dissolveTick(),
         kOn,
         {kKillDissolve, endDissolve(false), kArmSlide}},
        {"a dissolve by hand ends as one step",
         state(false, true, 8),
         false,
         dissolveTick(),
         kOff,
         {kKillDissolve, endDissolve(false)}},
        {"the target went away",
         state(true, true, 2),
         true,
         dissolveTick(false),
         kOn,
         {kKillDissolve, endDissolve(false), kArmSlide}},
        {"a frame tick left over", kOn, true, dissolveTick(), kOn, {kKillDissolve}},

        {"q with the show off, Shift held at the key",
         kOff,
         false,
         byHand(kBackward),
         state(false, true, 0),
         {startDissolve(kBackward)}},
        {"q during a plain show holds its timer",
         kOn,
         false,
         byHand(kForward),
         state(true, true, 0),
         {kKillSlide, startDissolve(kForward)}},
        {"q during a dissolve starts afresh",
         state(false, true, 5),
         false,
         byHand(kForward),
         state(false, true, 0),
         {kKillDissolve, endDissolve(true), startDissolve(kForward)}},
        {"q with one image stops the show", kOff, false, byHand(kForward, 1), kOff, kStopping},

        {"interrupted mid-way, the show goes on",
         state(true, true, 4),
         true,
         event(ShowEventKind::DissolveInterrupted),
         kOn,
         {kKillDissolve, endDissolve(true), kArmSlide}},
        {"interrupted mid-way by hand",
         state(false, true, 4),
         false,
         event(ShowEventKind::DissolveInterrupted),
         kOff,
         {kKillDissolve, endDissolve(true)}},
        {"nothing to interrupt", kOn, true, event(ShowEventKind::DissolveInterrupted), kOn, {}},
        {"a dissolving show starts afresh after a change",
         kOn,
         true,
         event(ShowEventKind::ImagesChanged),
         state(true, true, 0),
         {kKillSlide, startDissolve(kForward)}},
        {"a plain show ignores the change", kOn, false, event(ShowEventKind::ImagesChanged), kOn, {}},
        {"a stopped show ignores the change", kOff, true, event(ShowEventKind::ImagesChanged), kOff, {}},
        {"one image left stops a dissolving show",
         kOn,
         true,
         event(ShowEventKind::ImagesChanged, 1),
         kOff,
         {kKillSlide, markShow(false), kKillSlide, kNotify}},

        {"the dialog applied with the box ticked",
         kOff,
         false,
         broadcast(kSlideShowChanged, true),
         kOn,
         {markShow(true), kArmSlide, kNotify}},
        {"the dialog applied with the box clear", kOn, false, broadcast(kSlideShowChanged, false), kOff, kStopping},
        {"the right hot spot", kOn, false, broadcast(kShowNextImage, false), kOn, {cycle(kForward)}},
        {"the left hot spot", kOff, false, broadcast(kShowPreviousImage, false), kOff, {cycle(kBackward)}},
        {"the transparency's code is not the show's", kOn, false, broadcast(kTransparencyChanged, true), kOn, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The transition keeps a reference to the settings while it works; this temporary lives
        // until the statement ends, which is long enough because the returned step holds its own
        // copies.
        const ShowStep step = stepSlideShow(c.before, settingsWithDissolve(c.isDissolveOn), c.event);
        EXPECT_EQ(step.state, c.after);
        EXPECT_EQ(step.actions, c.actions);
    }
}

// The direction an event carries is the key's; a tick has no key, and goes
// forward whatever the event was made with.
TEST(SlideShowMachine, ATickNeverGoesBackward) {
    for (bool isDissolveOn : {false, true}) {
        for (CycleDirection direction : {kForward, kBackward}) {
            ShowEvent tick = kSlideTick;
            tick.direction = direction;
            const ShowStep step = stepSlideShow(kOn, settingsWithDissolve(isDissolveOn), tick);
            // A dissolving tick gives kill and start, a plain one kill, cycle and arm. This has to
            // be an ASSERT, since the next line reads index 1 and must not run on a shorter list.
            ASSERT_EQ(step.actions.size(), isDissolveOn ? 2u : 3u);
            // Index 1 is the start of the dissolve in one case and the cycle in the other, the one
            // action of each list that carries a direction.
            EXPECT_EQ(step.actions[1].direction, kForward);
        }
    }
}

// What the system would hold after the actions: which timers run, the mark,
// the frames painted. The manager reports on the start as the real one does.
class Driver {
public:
    // Takes a copy, so a test can change the settings between events as the dialog would.
    explicit Driver(ShowSettings values) : settings(values) {}

    void feed(const ShowEvent& e) {
        ShowStep step = stepSlideShow(state, settings, e);
        // Must come before the actions are applied: StartDissolve feeds a second event from within
        // apply, and that event is ignored unless the stored state already says a dissolve runs.
        state = step.state;
        // The step is local to this call, so the nested feed cannot disturb the list being walked.
        // The machine puts StartDissolve last in its lists, so no older action is applied after
        // the nested ones.
        for (const ShowAction& a : step.actions) apply(a);
    }

    void apply(const ShowAction& a) {
        switch (a.kind) {
        case ShowActionKind::ArmSlideTimer:
            isSlideArmed = true;
            break;
        case ShowActionKind::KillSlideTimer:
            isSlideArmed = false;
            break;
        case ShowActionKind::ArmDissolveTimer:
            isDissolveArmed = true;
            break;
        case ShowActionKind::KillDissolveTimer:
            isDissolveArmed = false;
            break;
        case ShowActionKind::Cycle:
            ++cycles;
            break;
        case ShowActionKind::StartDissolve:
            // Keeps the frames of the latest dissolve only, so a test can compare one run from
            // frame 1.
            frames.clear();
            // Goes one level deep at most: neither answer makes the machine start another
            // dissolve.
            feed(event(canDissolve ? ShowEventKind::DissolveReady : ShowEventKind::DissolveUnavailable));
            break;
        case ShowActionKind::PaintDissolveFrame:
            frames.push_back(a.frame);
            break;
        case ShowActionKind::EndDissolve:
            // Counts finished and interrupted dissolves alike.
            ++ends;
            break;
        case ShowActionKind::MarkShow:
            isMarked = a.isOn;
            break;
        case ShowActionKind::NotifySettings:
            break;
        }
    }

    ShowSettings settings;
    // Starts as off and not dissolving, which agrees with the cleared flags below, so the
    // invariants hold before the first event.
    SlideShowState state;
    bool canDissolve = true;
    bool isSlideArmed = false;
    bool isDissolveArmed = false;
    bool isMarked = false;
    int cycles = 0;
    int ends = 0;
    std::vector<int> frames;
};

TEST(SlideShowMachine, ADissolvingShowPaintsEveryFrameOnceAndHandsBackToTheShow) {
    Driver d(settingsWithDissolve(true));
    d.feed(request(ShowRequest::Toggle));
    // One call covers the whole start: the slide timer is killed, the start is answered with
    // DissolveReady, and that arms the dissolve timer.
    d.feed(kSlideTick);
    EXPECT_FALSE(d.isSlideArmed);
    EXPECT_TRUE(d.isDissolveArmed);
    d.settings.dissolveFramesLog2 = 9;  // taken at the start: this run keeps its 8 frames
    for (int i = 0; i < 8; ++i) d.feed(dissolveTick());
    EXPECT_EQ(d.frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The eighth tick painted the last frame but armed the timer once more; it takes a ninth tick
    // to end the dissolve.
    EXPECT_EQ(d.ends, 0);
    d.feed(dissolveTick());
    EXPECT_EQ(d.ends, 1);
    EXPECT_TRUE(d.isSlideArmed);
    EXPECT_FALSE(d.isDissolveArmed);
    // A dissolve takes the place of the plain step, so no Cycle may be sent beside it.
    EXPECT_EQ(d.cycles, 0);
}

TEST(SlideShowMachine, ADissolveThatCannotStartStillLetsTheShowGoOn) {
    Driver d(settingsWithDissolve(true));
    d.canDissolve = false;
    d.feed(request(ShowRequest::Start));
    // The failed start is reported within this call, so the slide timer is killed and armed again
    // before it returns. Without that a running show would have no timer left to bring its next
    // step.
    d.feed(kSlideTick);
    EXPECT_TRUE(d.isSlideArmed);
    EXPECT_FALSE(d.isDissolveArmed);
    EXPECT_FALSE(d.state.isDissolving);
}

// Over long random runs of every event the two timers never run together,
// the show's timer runs only while the show is marked on, and the mark
// follows the state.
TEST(SlideShowMachine, RandomRunsKeepTheTimersApartAndTheMarkTrue) {
    // A fixed seed, with the remainder taken directly below, gives the same runs on every
    // platform; the standard distributions may differ between libraries.
    std::mt19937 random(7);
    // DissolveReady and DissolveUnavailable are left out because the Driver sends them itself in
    // answer to a start.
    const ShowEvent events[] = {request(ShowRequest::Toggle),
                                request(ShowRequest::Start),
                                request(ShowRequest::Stop),
                                broadcast(kSlideShowChanged, true),
                                broadcast(kShowNextImage, false),
                                kSlideTick,
                                dissolveTick(),
                                dissolveTick(false),
                                byHand(kBackward),
                                byHand(kForward, 1),
                                event(ShowEventKind::DissolveInterrupted),
                                event(ShowEventKind::ImagesChanged)};
    for (int run = 0; run < 50; ++run) {
        Driver d(settingsWithDissolve(run % 2 == 0));
        // Every fifth run cannot make its pictures. As 5 is odd, these runs fall on both starting
        // values of isDissolveOn.
        d.canDissolve = run % 5 != 0;
        for (int i = 0; i < 400; ++i) {
            const ShowEvent& e = events[random() % (sizeof events / sizeof events[0])];
            // Timer ticks come only while their timer runs.
            if (e.kind == ShowEventKind::SlideTimerFired && !d.isSlideArmed) continue;
            // A skipped tick also passes over the switch of the setting below, so a run flips it
            // at most eight times.
            if (e.kind == ShowEventKind::DissolveTimerFired && !d.isDissolveArmed) continue;
            // Flipping it in mid-run, perhaps during a dissolve, checks that the timers stay apart
            // when the mode changes under a running show.
            if (i % 50 == 0) d.settings.isDissolveOn = !d.settings.isDissolveOn;
            d.feed(e);
            // The checks stop the test at the first break, as later events would start from a
            // broken state. With the fixed seed, the run and event numbers are enough to find the
            // spot again.
            ASSERT_FALSE(d.isSlideArmed && d.isDissolveArmed) << "run " << run << " event " << i;
            ASSERT_EQ(d.isMarked, d.state.isShowOn);
            // Holds only once feed has returned: between StartDissolve and its answer the state is
            // dissolving while no timer is armed yet.
            ASSERT_EQ(d.isDissolveArmed, d.state.isDissolving);
            // The show's timer runs exactly while the show does and no
            // dissolve stands in for it: a running show always has a timer
            // that brings its next step.
            ASSERT_EQ(d.isSlideArmed, d.state.isShowOn && !d.state.isDissolving) << "run " << run << " event " << i;
        }
    }
}

}  // namespace
