#pragma once
#include <vector>

#include "view/Nudge.h"

// What the keys do in an image window: virtual keys from WM_KEYDOWN and
// characters from WM_CHAR. The owner's operations are named here; the window
// carries them out.

// The system's virtual-key codes that the image window answers to.
enum VirtualKey : int {
    kKeyBackspace = 0x08,
    kKeyShift = 0x10,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyC = 0x43,
    kKeyP = 0x50,
    kKeyV = 0x56,
    kKeyPadPlus = 0x6B,
    kKeyPadMinus = 0x6D,
    kKeyPadPoint = 0x6E,
    kKeyF1 = 0x70,
};

enum class KeyAction {
    Unbound,  // not ours: the message goes to the default handling
    Nothing,  // handled, and nothing happens (P without Ctrl)
    // Virtual keys. "held" means the window held by the left button in its
    // move zone is left out of the group; otherwise none is.
    Repel,            // force layout pushing apart while the key stays down; passes the key
    Attract,          // force layout pulling together while the key stays down; passes the key
    FreeResize,       // Shift: during a corner resize, the aspect lets go
    CollectHeld,
    DistributeHeld,
    CornerHeld,
    CenterHeld,
    Nudge,            // see direction
    ListPaths,
    Sink,             // to the bottom of the stack
    ShowHelp,
    CopyImage,        // Ctrl+C: the shown picture and its file to the clipboard
    PasteImage,       // Ctrl+V: files or a picture from the clipboard
    // Characters.
    NextImage,
    PreviousImage,
    Close,
    ScreenPatch,
    ToggleTransparency,
    ActualSizeAll,
    ZoomAllHeld,      // see zoomFactor
    ShowHelpOnTop,
    DistributeAll,
    ToggleSlideShow,
    RotateLeft,
    Dissolve,
    RotateRight,
    FitExactly,
    ZoomClick,        // as a plain click at the window's centre
    LowerOpacity,     // ten percent more see-through, down to 10%
    RaiseOpacity,     // ten percent less see-through, up to 100%
    ClickThrough,     // the mouse goes through the window to what lies below
};

struct KeyCommand {
    KeyAction action = KeyAction::Unbound;
    NudgeDirection direction = NudgeDirection::Left;  // for Nudge
    int zoomFactor = 0;                               // for ZoomAllHeld: the group divisor to set
};

struct KeyBinding {
    int code;  // virtual-key code or character
    KeyCommand command;
};

// The bindings before modifiers are considered, each code once.
const std::vector<KeyBinding>& virtualKeyBindings();
const std::vector<KeyBinding>& characterBindings();

// What a key press does, with the modifiers as they are at the press: P
// lists the paths only with Ctrl, C and V copy and paste only with Ctrl, Tab and Enter go backward with Shift.
// Each press acts once, auto-repeats included.
KeyCommand keyDownCommand(int virtualKey, KeyModifiers modifiers);
KeyCommand characterCommand(int character, KeyModifiers modifiers);
