/*
 * Turns a key code and the modifiers held with it into a KeyCommand, by looking the code up in one
 * of two fixed tables and then adjusting the copy it gets. Virtual keys and characters need
 * separate tables because their numbers overlap: 0x70 is F1 in one and the character 'p' in the
 * other. A key that also types a character is bound in one table only, since a press that yields
 * both messages would otherwise act twice.
 */
#include "view/KeyTable.h"

namespace {

// Direction and zoom factor keep their defaults here; nudge and zoomAll set them for the actions
// that need them.
KeyCommand act(KeyAction action) {
    KeyCommand command;
    command.action = action;
    return command;
}

KeyCommand nudge(NudgeDirection direction) {
    KeyCommand command = act(KeyAction::Nudge);
    command.direction = direction;
    return command;
}

KeyCommand zoomAll(int factor) {
    KeyCommand command = act(KeyAction::ZoomAllHeld);
    command.zoomFactor = factor;
    return command;
}

// Returns a copy of the first match, so callers can change it without touching the table, and a
// second entry for the same code would never be reached. A code with no entry gives a default
// KeyCommand, whose action is Unbound.
KeyCommand find(const std::vector<KeyBinding>& bindings, int code) {
    for (const KeyBinding& binding : bindings) {
        if (binding.code == code) return binding.command;
    }
    return {};
}

constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

}  // namespace

const std::vector<KeyBinding>& virtualKeyBindings() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<KeyBinding> bindings = {
        {kKeyBackspace, act(KeyAction::Attract)},
        {kKeyShift, act(KeyAction::FreeResize)},
        {kKeySpace, act(KeyAction::Repel)},
        {kKeyPageUp, act(KeyAction::CollectHeld)},
        {kKeyPageDown, act(KeyAction::DistributeHeld)},
        {kKeyEnd, act(KeyAction::CornerHeld)},
        {kKeyHome, act(KeyAction::CenterHeld)},
        {kKeyLeft, nudge(NudgeDirection::Left)},
        {kKeyUp, nudge(NudgeDirection::Up)},
        {kKeyRight, nudge(NudgeDirection::Right)},
        {kKeyDown, nudge(NudgeDirection::Down)},
        {kKeyC, act(KeyAction::CopyImage)},
        {kKeyP, act(KeyAction::ListPaths)},
        {kKeyV, act(KeyAction::PasteImage)},
        {kKeyPadPlus, act(KeyAction::Repel)},
        {kKeyPadMinus, act(KeyAction::Attract)},
        {kKeyPadPoint, act(KeyAction::Sink)},
        {kKeyF1, act(KeyAction::ShowHelp)},
    };
    return bindings;
}

const std::vector<KeyBinding>& characterBindings() {
    // Codes are matched exactly, so a letter needs one entry for each of its cases.
    static const std::vector<KeyBinding> bindings = {
        {kTab, act(KeyAction::NextImage)},
        {kEnter, act(KeyAction::NextImage)},
        {kEscape, act(KeyAction::Close)},
        {'*', act(KeyAction::ScreenPatch)},
        {'0', act(KeyAction::ToggleTransparency)},
        {'T', act(KeyAction::ToggleTransparency)},
        {'t', act(KeyAction::ToggleTransparency)},
        {'1', act(KeyAction::ActualSizeAll)},
        {'2', zoomAll(2)},
        {'3', zoomAll(3)},
        {'4', zoomAll(4)},
        {'5', zoomAll(5)},
        {'6', zoomAll(6)},
        {'7', zoomAll(7)},
        {'8', zoomAll(8)},
        {'9', zoomAll(9)},
        {'?', act(KeyAction::ShowHelpOnTop)},
        {'H', act(KeyAction::ShowHelpOnTop)},
        {'h', act(KeyAction::ShowHelpOnTop)},
        {'D', act(KeyAction::DistributeAll)},
        {'d', act(KeyAction::DistributeAll)},
        {'F', act(KeyAction::ToggleSlideShow)},
        {'f', act(KeyAction::ToggleSlideShow)},
        {'L', act(KeyAction::RotateLeft)},
        {'l', act(KeyAction::RotateLeft)},
        {'Q', act(KeyAction::Dissolve)},
        {'q', act(KeyAction::Dissolve)},
        {'R', act(KeyAction::RotateRight)},
        {'r', act(KeyAction::RotateRight)},
        {'S', act(KeyAction::Sink)},
        {'s', act(KeyAction::Sink)},
        {'X', act(KeyAction::FitExactly)},
        {'x', act(KeyAction::FitExactly)},
        {'Z', act(KeyAction::ZoomClick)},
        {'z', act(KeyAction::ZoomClick)},
        {'[', act(KeyAction::LowerOpacity)},
        {']', act(KeyAction::RaiseOpacity)},
        {'O', act(KeyAction::ClickThrough)},
        {'o', act(KeyAction::ClickThrough)},
    };
    return bindings;
}

KeyCommand keyDownCommand(int virtualKey, KeyModifiers modifiers) {
    KeyCommand command = find(virtualKeyBindings(), virtualKey);
    // With Ctrl the table's answer stands as it is, Ctrl+Left still nudging left, so the lines
    // below see only presses without it.
    if (modifiers.isControlDown) return command;
    // P without Ctrl still counts as handled, unlike C and V below, which go back to Unbound.
    if (command.action == KeyAction::ListPaths) command.action = KeyAction::Nothing;
    // Plain C and V are letters, which their characters may yet bind.
    if (command.action == KeyAction::CopyImage || command.action == KeyAction::PasteImage) command.action = KeyAction::Unbound;
    return command;
}

KeyCommand characterCommand(int character, KeyModifiers modifiers) {
    KeyCommand command = find(characterBindings(), character);
    // Only NextImage heeds Shift: Tab and Enter turn backward, while 'T' typed with Shift still
    // toggles transparency. Ctrl is not looked at.
    if (command.action == KeyAction::NextImage && modifiers.isShiftDown) command.action = KeyAction::PreviousImage;
    return command;
}
