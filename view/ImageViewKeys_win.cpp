// The keys of an image window: virtual keys (WM_KEYDOWN, WM_KEYUP) and the
// characters TranslateMessage makes of them (WM_CHAR).
#include "view/ImageView_win.h"
#include "base/KeyState_win.h"
#include "view/KeyTable.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"

namespace {

// These checks stop the build if a key constant drifts from Windows' own code. onKeyDown passes
// the virtual key on as a plain int, so a differing constant would silently bind a command to the
// wrong key.
static_assert(kKeyBackspace == VK_BACK && kKeyShift == VK_SHIFT && kKeySpace == VK_SPACE, "virtual-key codes");
static_assert(kKeyPageUp == VK_PRIOR && kKeyPageDown == VK_NEXT && kKeyEnd == VK_END && kKeyHome == VK_HOME,
              "virtual-key codes");
static_assert(kKeyLeft == VK_LEFT && kKeyUp == VK_UP && kKeyRight == VK_RIGHT && kKeyDown == VK_DOWN,
              "virtual-key codes");
// Letters have no VK_ names: their virtual-key code is the capital's character code, whatever the
// state of Shift.
static_assert(kKeyC == 'C' && kKeyV == 'V' && kKeyP == 'P' && kKeyPadPlus == VK_ADD && kKeyPadMinus == VK_SUBTRACT && kKeyPadPoint == VK_DECIMAL &&
                  kKeyF1 == VK_F1,
              "virtual-key codes");

// The modifiers as they were when this key message was made. A flag kept
// from Shift's own key messages would go stale when Shift is released while
// another window has the focus.
KeyModifiers modifiersOfThisMessage() {
    KeyModifiers modifiers;
    modifiers.isShiftDown = wasKeyDownAtMessage(VK_SHIFT);
    modifiers.isControlDown = wasKeyDownAtMessage(VK_CONTROL);
    return modifiers;
}

}  // namespace

// Returns false just for a key that is not bound. One press can arrive twice, here as a virtual
// key and in onChar as a character, so each has its own lookup and a command bound in both would
// run twice.
bool ImageView::onKeyDown(UINT key) {
    const int code = static_cast<int>(key);
    return runKeyCommand(keyDownCommand(code, modifiersOfThisMessage()), code);
}

// Characters tell 'l' from 'L' and already include the effect of the keyboard layout. Escape comes
// this way too, as character 27.
bool ImageView::onChar(UINT character) {
    const int code = static_cast<int>(character);
    return runKeyCommand(characterCommand(code, modifiersOfThisMessage()), code);
}

// Letting go of Shift during a corner resize gives the aspect back.
bool ImageView::onKeyUp(UINT key) {
    // Outside a resize the release is reported as not handled. During one, the size last asked for
    // is shown again without waiting for the mouse to move.
    if (key != VK_SHIFT || gesture != Gesture::Resizing) return false;
    showRequestedSize(true);
    return true;
}

// Null when no window is being moved, and during a resize as well. DistributeHeld then makes the
// same call as DistributeAll.
ImageView* ImageView::heldView() { return gesture == Gesture::Moving ? this : nullptr; }

void ImageView::nudge(NudgeDirection direction, KeyModifiers modifiers) {
    const Rect window = readWindowRect(hwnd);
    // The limit comes from the work area read at this press, so a changed taskbar or screen counts
    // at once. Only the corner is computed; MoveWindow also wants a size and gets the present one
    // back.
    const Point origin = nudgedTopLeft(window, readWorkArea(hwnd), direction, modifiers);
    MoveWindow(hwnd, origin.x, origin.y, window.width(), window.height(), TRUE);
}

// The owner's operations do nothing in a window without one, except closing.
bool ImageView::runKeyCommand(const KeyCommand& command, int key) {
    // The result says whether the key is bound, not whether anything changed: a command that finds
    // no owner, or no resize under way, still returns true.
    const KeyAction action = command.action;
    switch (action) {
    case KeyAction::Unbound:
        return false;
    case KeyAction::Nothing:
        break;
    case KeyAction::ScreenPatch:
        showScreenPatch();
        break;
    case KeyAction::FreeResize:
        if (gesture == Gesture::Resizing) showRequestedSize(false);
        break;
    case KeyAction::Nudge:
        // The modifiers are read again here, but for the same message as in the lookup, so both
        // see the same keys.
        nudge(command.direction, modifiersOfThisMessage());
        break;
    case KeyAction::Sink:
        sink();
        break;
    case KeyAction::ShowHelp:
    case KeyAction::ShowHelpOnTop:
        showHelpWindow(*resources, action == KeyAction::ShowHelpOnTop);
        break;
    case KeyAction::ToggleTransparency:
        toggleTransparency(0, 0);
        break;
    case KeyAction::RotateLeft:
    case KeyAction::RotateRight:
        rotate(action == KeyAction::RotateRight);
        break;
    case KeyAction::ZoomClick: {
        const Rect window = readWindowRect(hwnd);
        // A key has no click point, so the window's middle in screen coordinates stands in: a
        // window from (300, 300) to (500, 400) gives (400, 350).
        zoomClick({(window.left + window.right) / 2, (window.top + window.bottom) / 2}, false, false);
        break;
    }
    case KeyAction::Close:
        close();  // the view is gone from here on
        break;
    case KeyAction::Repel:
    case KeyAction::Attract:
        // The key itself goes along, as the action only tells pulling from pushing.
        if (owner) owner->forceLayout(key, action == KeyAction::Attract);
        break;
    case KeyAction::CollectHeld:
        if (owner) owner->collect(heldView());
        break;
    case KeyAction::DistributeHeld:
        if (owner) owner->distribute(heldView());
        break;
    case KeyAction::CornerHeld:
        if (owner) owner->corner(heldView());
        break;
    case KeyAction::CenterHeld:
        if (owner) owner->center(heldView());
        break;
    case KeyAction::ListPaths:
        if (owner) owner->listPaths();
        break;
    case KeyAction::CopyImage:
        copyToClipboard();
        break;
    case KeyAction::PasteImage:
        if (owner) owner->pasteClipboard(this);
        break;
    case KeyAction::NextImage:
    case KeyAction::PreviousImage:
        if (owner) {
            owner->cycleImages(this, true,
                               action == KeyAction::PreviousImage ? CycleDirection::Backward : CycleDirection::Forward);
        }
        break;
    case KeyAction::ActualSizeAll:
        if (owner) owner->actualSizeAll();
        break;
    case KeyAction::ZoomAllHeld:
        if (!owner) break;
        // zoomAll is not given the factor, so it has to be set first.
        owner->setGroupZoomFactor(command.zoomFactor);
        owner->zoomAll(heldView());
        break;
    case KeyAction::DistributeAll:
        if (owner) owner->distribute(nullptr);
        break;
    case KeyAction::ToggleSlideShow:
        if (owner) owner->setSlideShow(ShowRequest::Toggle);
        break;
    case KeyAction::Dissolve:
        if (owner) {
            // The command carries no direction for a dissolve; Shift at this press chooses it.
            owner->startDissolve(modifiersOfThisMessage().isShiftDown ? CycleDirection::Backward
                                                                      : CycleDirection::Forward);
        }
        break;
    case KeyAction::FitExactly:
        if (owner) owner->fitAll(FitKind::Exactly);
        break;
    case KeyAction::LowerOpacity:
        setOpacity(steppedOpacity(opacity, -1));
        break;
    case KeyAction::RaiseOpacity:
        setOpacity(steppedOpacity(opacity, 1));
        break;
    case KeyAction::ClickThrough:
        setClickThrough(true);
        break;
    }
    // After Close this object no longer exists, so nothing from the switch down to here may read a
    // member.
    return true;
}
