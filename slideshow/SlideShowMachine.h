#pragma once
#include <cstdint>
#include <vector>

#include "base/SharedSettings.h"
#include "base/SlideShowRequests.h"

// The slide show and its dissolve as a pure transition: the view manager
// feeds each request, timer tick and broadcast in as a ShowEvent together
// with the current state and the settings, stores the state that comes back
// and then applies the actions in order. The capture, the raising of windows
// and the blending stay with the manager; starting a dissolve is the one
// action whose outcome comes back, as DissolveReady or DissolveUnavailable.
//
// At most one of the two timers runs: a dissolve stops the show's timer when
// it starts, and its end arms it again while the show is on. A dissolve
// started while the show is off stays a single step.

// The settings the show reads, as plain values taken at each event.
struct ShowSettings {
    uint32_t slidePeriodMs = 0;
    uint32_t dissolveStepMs = 0;
    bool isDissolveOn = false;
    int dissolveFramesLog2 = 0;  // clamped when a dissolve starts
};

ShowSettings showSettingsOf(const SharedSettings& settings);

struct SlideShowState {
    bool isShowOn = false;
    bool isDissolving = false;  // from the start of a dissolve to its end or interruption
    int framesShown = 0;        // frames of the running dissolve painted so far
    int framesLog2 = 0;         // the running dissolve's 2^framesLog2 frames, fixed at its start
    bool operator==(const SlideShowState& other) const;
};

enum class ShowEventKind {
    Requested,  // request: the menu, [f] or the settings dialog
    Broadcast,  // broadcastCode with isShowOnInSettings: the settings broadcast
    SlideTimerFired,
    DissolveTimerFired,   // isTargetOpen: the window fading in is still there
    DissolveByHand,       // direction: [q], with Shift as it was at the key
    DissolveReady,        // the manager made the pictures of the dissolve it was asked to start
    DissolveUnavailable,  // it could not, and raised the target plainly instead
    DissolveInterrupted,  // an image closes or a group operation begins
    ImagesChanged,        // that close or operation is done: a dissolving show starts afresh
};

struct ShowEvent {
    ShowEventKind kind = ShowEventKind::SlideTimerFired;
    ShowRequest request = ShowRequest::Toggle;
    int32_t broadcastCode = 0;
    bool isShowOnInSettings = false;
    bool isTargetOpen = true;
    CycleDirection direction = CycleDirection::Forward;
    int imageCount = 0;  // image windows open; a dissolve needs two
};

enum class ShowActionKind {
    ArmSlideTimer,  // periodMs
    KillSlideTimer,
    ArmDissolveTimer,  // periodMs
    KillDissolveTimer,
    Cycle,               // direction: raise the next image of the top one, without activation
    StartDissolve,       // direction: choose the target, capture and raise it, then report back
    PaintDissolveFrame,  // frame of 2^framesLog2 into the target
    EndDissolve,         // release the pictures; isInterrupted: the target paints its own picture again
    MarkShow,            // isOn: the setting and the menu's check mark
    NotifySettings,      // the dialog shows the new state
};

struct ShowAction {
    ShowActionKind kind = ShowActionKind::KillSlideTimer;
    uint32_t periodMs = 0;
    CycleDirection direction = CycleDirection::Forward;
    int frame = 0;
    int framesLog2 = 0;
    bool isInterrupted = false;
    bool isOn = false;
    bool operator==(const ShowAction& other) const;
};

ShowAction armSlideTimer(uint32_t periodMs);
ShowAction armDissolveTimer(uint32_t periodMs);
ShowAction cycle(CycleDirection direction);
ShowAction startDissolve(CycleDirection direction);
ShowAction paintDissolveFrame(int frame, int framesLog2);
ShowAction endDissolve(bool isInterrupted);
ShowAction markShow(bool isOn);
ShowAction simpleShowAction(ShowActionKind kind);  // the kinds without arguments

struct ShowStep {
    SlideShowState state;
    std::vector<ShowAction> actions;
};

ShowStep stepSlideShow(const SlideShowState& state, const ShowSettings& settings, const ShowEvent& event);
