#pragma once
#include <vector>

#include "iconbar/BarButton.h"
#include "base/Geometry.h"

// The icon bar's mouse handling as a pure transition: the window feeds each
// mouse, timer and focus message in as a BarEvent together with the current
// state, stores the state that comes back and then applies the actions in
// order. Storing first matters: a button event may run a modal loop (the
// main menu) that delivers further messages before the list is done.

// The bar's own timers on its window; any other id belongs to its owner.
enum BarTimer : int {
    kHoverTimer = 0,    // ends the hover look and the tooltip
    kTooltipTimer = 1,  // shows the tooltip
    kRepeatTimer = 2,   // fires a held repeat button again
};
constexpr int kHoverPeriodMs = 3000;
constexpr int kTooltipDelayMs = 950;
constexpr int kRepeatPeriodMs = 1;  // in practice the system's shortest interval

bool isBarTimer(int timerId);

// The bar's interaction state. The hover index outlives a click on purpose:
// coming back onto the clicked button shows no hover look until the pointer
// has been elsewhere on the bar.
struct BarMouseState {
    int hoverIndex = -1;    // the button given the hover look, -1 for none
    int pressedIndex = -1;  // the button held down, -1 for none
    bool isMoving = false;  // the bar follows the pointer
    Point grabPoint;        // client point at which the move began
    Point lastPointerOnScreen;
    bool operator==(const BarMouseState& other) const;
};

enum class BarEventKind {
    MouseMove,
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    Timer,
    FocusLost,
    // WM_CAPTURECHANGED naming another window or none. The bar's own
    // releases come back this way too and change nothing, because every
    // transition that releases the capture has already let go of the press
    // and the move.
    CaptureLost,
};

struct BarEvent {
    BarEventKind kind = BarEventKind::MouseMove;
    Point client;           // mouse events
    Point onScreen;         // MouseMove and LeftDown: the same point on the screen
    bool isShiftDown = false;  // LeftUp and RightUp: MK_SHIFT of the message
    int timerId = 0;        // Timer
    int monitorTop = 0;     // MouseMove: the top edge of the monitor under the pointer
};

enum class ButtonLook { Normal, Hover, Pressed };

enum class BarActionKind {
    DrawButton,   // button in look; only ever asked for active buttons
    RaiseButton,  // event (0, 0, mode, command) to the owner
    PlaceTooltip, // the tooltip takes the text of button and moves next to the pointer, hidden
    ShowTooltip,
    HideTooltip,
    Capture,
    ReleaseCapture,
    StartTimer,   // timer with periodMs
    KillTimer,
    MoveBar,      // to position, screen coordinates, size unchanged
    Minimize,
};

struct BarAction {
    BarActionKind kind = BarActionKind::DrawButton;
    int button = -1;
    ButtonLook look = ButtonLook::Normal;
    int mode = 0;
    int command = 0;
    int timer = 0;
    int periodMs = 0;
    Point position;
    bool operator==(const BarAction& other) const;
};

BarAction drawButton(int button, ButtonLook look);
BarAction raiseButton(int mode, int command);
BarAction placeTooltip(int button);
BarAction startTimer(int timer, int periodMs);
BarAction killTimer(int timer);
BarAction moveBar(Point position);
BarAction simpleAction(BarActionKind kind);  // the kinds without arguments

struct BarStep {
    BarMouseState state;
    std::vector<BarAction> actions;
};

BarStep stepBarMouse(const BarMouseState& state, const std::vector<BarButton>& buttons, const BarEvent& event);
