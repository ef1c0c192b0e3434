#include "slideshow/SlideShowMachine.h"

#include "slideshow/Dissolve.h"
#include "slideshow/SlideShowTiming.h"

ShowSettings showSettingsOf(const SharedSettings& settings) {
    ShowSettings values;
    values.slidePeriodMs = timerPeriodMs(settings.slideSeconds, settings.slideMilliseconds);
    values.dissolveStepMs = timerPeriodMs(settings.dissolveStepSeconds, settings.dissolveStepMilliseconds);
    values.isDissolveOn = settings.dissolveOn != 0;
    values.dissolveFramesLog2 = settings.dissolveFramesLog2;
    return values;
}

bool SlideShowState::operator==(const SlideShowState& other) const {
    return isShowOn == other.isShowOn && isDissolving == other.isDissolving && framesShown == other.framesShown &&
           framesLog2 == other.framesLog2;
}

bool ShowAction::operator==(const ShowAction& other) const {
    return kind == other.kind && periodMs == other.periodMs && direction == other.direction && frame == other.frame &&
           framesLog2 == other.framesLog2 && isInterrupted == other.isInterrupted && isOn == other.isOn;
}

ShowAction simpleShowAction(ShowActionKind kind) {
    ShowAction action;
    action.kind = kind;
    return action;
}

ShowAction armSlideTimer(uint32_t periodMs) {
    ShowAction action = simpleShowAction(ShowActionKind::ArmSlideTimer);
    action.periodMs = periodMs;
    return action;
}

ShowAction armDissolveTimer(uint32_t periodMs) {
    ShowAction action = simpleShowAction(ShowActionKind::ArmDissolveTimer);
    action.periodMs = periodMs;
    return action;
}

ShowAction cycle(CycleDirection direction) {
    ShowAction action = simpleShowAction(ShowActionKind::Cycle);
    action.direction = direction;
    return action;
}

ShowAction startDissolve(CycleDirection direction) {
    ShowAction action = simpleShowAction(ShowActionKind::StartDissolve);
    action.direction = direction;
    return action;
}

ShowAction paintDissolveFrame(int frame, int framesLog2) {
    ShowAction action = simpleShowAction(ShowActionKind::PaintDissolveFrame);
    action.frame = frame;
    action.framesLog2 = framesLog2;
    return action;
}

ShowAction endDissolve(bool isInterrupted) {
    ShowAction action = simpleShowAction(ShowActionKind::EndDissolve);
    action.isInterrupted = isInterrupted;
    return action;
}

ShowAction markShow(bool isOn) {
    ShowAction action = simpleShowAction(ShowActionKind::MarkShow);
    action.isOn = isOn;
    return action;
}

namespace {

// One transition being worked out: the state as it changes and the actions
// collected so far.
class Transition {
public:
    Transition(const SlideShowState& start, const ShowSettings& values) : settings(values) { step.state = start; }

    ShowStep finish() { return step; }

    void onRequest(ShowRequest request) {
        if (request == ShowRequest::Toggle) request = step.state.isShowOn ? ShowRequest::Stop : ShowRequest::Start;
        if (request == ShowRequest::Start) {
            start();
        } else {
            stop();
        }
    }

    // The dialog has stored its values before it tells; the hot spots ask
    // for one step each.
    void onBroadcast(int32_t code, bool isShowOnInSettings) {
        switch (code) {
        case kSlideShowChanged:
            onRequest(isShowOnInSettings ? ShowRequest::Start : ShowRequest::Stop);
            break;
        case kShowNextImage:
            add(cycle(CycleDirection::Forward));
            break;
        case kShowPreviousImage:
            add(cycle(CycleDirection::Backward));
            break;
        default:
            break;  // not the show's
        }
    }

    // A tick of the show always goes forward. One that comes after the show
    // stopped, or while a dissolve runs, is a leftover and only ends its timer.
    void onSlideTimer(int imageCount) {
        add(simpleShowAction(ShowActionKind::KillSlideTimer));
        if (!step.state.isShowOn || step.state.isDissolving) return;
        if (settings.isDissolveOn) {
            beginDissolve(CycleDirection::Forward, imageCount);
            return;
        }
        add(cycle(CycleDirection::Forward));
        add(armSlideTimer(settings.slidePeriodMs));
    }

    void onDissolveTimer(bool isTargetOpen) {
        SlideShowState& s = step.state;
        add(simpleShowAction(ShowActionKind::KillDissolveTimer));
        if (!s.isDissolving) return;
        if (isTargetOpen && s.framesShown < dissolveFrameCount(s.framesLog2)) {
            ++s.framesShown;
            add(paintDissolveFrame(s.framesShown, s.framesLog2));
            add(armDissolveTimer(settings.dissolveStepMs));
            return;
        }
        finishDissolve();
    }

    // By hand the dissolve comes whatever the settings say, and a new one
    // replaces one still running.
    void onDissolveByHand(CycleDirection direction, int imageCount) {
        abandonDissolve();
        if (step.state.isShowOn) add(simpleShowAction(ShowActionKind::KillSlideTimer));
        beginDissolve(direction, imageCount);
    }

    void onDissolveReady() {
        if (step.state.isDissolving) add(armDissolveTimer(kDissolveFirstFrameDelayMs));
    }

    void onDissolveUnavailable() {
        if (step.state.isDissolving) finishDissolve();
    }

    // The show goes on at its own pace; ImagesChanged may start a fresh
    // dissolve when the interruption is over.
    void onInterrupted() {
        if (!step.state.isDissolving) return;
        abandonDissolve();
        if (step.state.isShowOn) add(armSlideTimer(settings.slidePeriodMs));
    }

    void onImagesChanged(int imageCount) {
        if (!step.state.isShowOn || !settings.isDissolveOn) return;
        abandonDissolve();
        add(simpleShowAction(ShowActionKind::KillSlideTimer));
        beginDissolve(CycleDirection::Forward, imageCount);
    }

private:
    void add(const ShowAction& action) { step.actions.push_back(action); }

    // Starting while the show runs restarts its period from now, unless a
    // dissolve runs: its end arms the timer.
    void start() {
        step.state.isShowOn = true;
        add(markShow(true));
        if (!step.state.isDissolving) add(armSlideTimer(settings.slidePeriodMs));
        add(simpleShowAction(ShowActionKind::NotifySettings));
    }

    void stop() {
        step.state.isShowOn = false;
        add(markShow(false));
        add(simpleShowAction(ShowActionKind::KillSlideTimer));
        abandonDissolve();
        add(simpleShowAction(ShowActionKind::NotifySettings));
    }

    // With fewer than two images there is nothing to fade to, and the show
    // stops rather than raise the one image again and again.
    void beginDissolve(CycleDirection direction, int imageCount) {
        if (imageCount < 2) {
            stop();
            return;
        }
        SlideShowState& s = step.state;
        s.isDissolving = true;
        s.framesShown = 0;
        s.framesLog2 = clampDissolveFramesLog2(settings.dissolveFramesLog2);
        add(startDissolve(direction));
    }

    // The last frame equals the target's own picture, so nothing is repainted.
    void finishDissolve() {
        leaveDissolve();
        add(endDissolve(false));
        if (step.state.isShowOn) add(armSlideTimer(settings.slidePeriodMs));
    }

    // The target paints its own picture again at once.
    void abandonDissolve() {
        if (!step.state.isDissolving) return;
        leaveDissolve();
        add(simpleShowAction(ShowActionKind::KillDissolveTimer));
        add(endDissolve(true));
    }

    void leaveDissolve() {
        SlideShowState& s = step.state;
        s.isDissolving = false;
        s.framesShown = 0;
        s.framesLog2 = 0;
    }

    const ShowSettings& settings;
    ShowStep step;
};

}  // namespace

ShowStep stepSlideShow(const SlideShowState& state, const ShowSettings& settings, const ShowEvent& event) {
    Transition t(state, settings);
    switch (event.kind) {
    case ShowEventKind::Requested:
        t.onRequest(event.request);
        break;
    case ShowEventKind::Broadcast:
        t.onBroadcast(event.broadcastCode, event.isShowOnInSettings);
        break;
    case ShowEventKind::SlideTimerFired:
        t.onSlideTimer(event.imageCount);
        break;
    case ShowEventKind::DissolveTimerFired:
        t.onDissolveTimer(event.isTargetOpen);
        break;
    case ShowEventKind::DissolveByHand:
        t.onDissolveByHand(event.direction, event.imageCount);
        break;
    case ShowEventKind::DissolveReady:
        t.onDissolveReady();
        break;
    case ShowEventKind::DissolveUnavailable:
        t.onDissolveUnavailable();
        break;
    case ShowEventKind::DissolveInterrupted:
        t.onInterrupted();
        break;
    case ShowEventKind::ImagesChanged:
        t.onImagesChanged(event.imageCount);
        break;
    }
    return t.finish();
}
