/*
 * Checks the key tables from two sides. The first test walks the codes 0 to 255 and compares both
 * tables with lists written out by hand, so a missing, doubled or stray binding shows up. The
 * other two go through the lookup functions with chosen modifiers and check which action comes
 * back, along with the nudge direction or zoom factor where there is one. A new binding therefore
 * has to be added to the hand-written lists as well.
 */
#include "view/KeyTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Counts all the entries for a code, because the lookup functions stop at the first match and
// would hide a duplicate.
int countCode(const std::vector<KeyBinding>& bindings, int code) {
    int count = 0;
    for (const KeyBinding& binding : bindings) count += binding.code == code ? 1 : 0;
    return count;
}

}  // namespace

// The system's codes written out by number: every key the window answers to
// is bound once, and no other code of the byte range is. C and V act only
// with Ctrl.
TEST(KeyTable, EachKeyIsBoundOnceAndNoOtherIs) {
    const std::set<int> virtualKeys = {8, 16, 32, 33, 34, 35, 36, 37, 38, 39, 40, 0x43, 0x50, 0x56, 107, 109, 110, 112};
    // P is left out although it lists paths only with Ctrl: alone it gives Nothing, which still
    // differs from Unbound.
    const std::set<int> onlyWithControl = {0x43, 0x56};
    const std::string letters = "*0Tt123456789?HhDdFfLlQqRrSsXxZz[]Oo";
    // The letters become their integer codes, so Tab, Enter and Escape can join the same set by
    // number.
    std::set<int> characters(letters.begin(), letters.end());
    characters.insert({9, 13, 27});
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const bool isVirtualKey = virtualKeys.count(code) == 1;
        const bool isCharacter = characters.count(code) == 1;
        EXPECT_EQ(countCode(virtualKeyBindings(), code), isVirtualKey ? 1 : 0);
        EXPECT_EQ(countCode(characterBindings(), code), isCharacter ? 1 : 0);
        // Being in the table is not enough here: 0x43 has one entry, yet without modifiers it must
        // come back Unbound.
        EXPECT_EQ(keyDownCommand(code, {}).action != KeyAction::Unbound,
                  isVirtualKey && onlyWithControl.count(code) == 0);
        EXPECT_EQ(characterCommand(code, {}).action != KeyAction::Unbound, isCharacter);
    }
}

TEST(KeyTable, VirtualKeysNameTheirOperations) {
    struct Case {
        const char* name;
        int code;
        KeyModifiers modifiers;
        KeyAction action;
    };
    // The values go by position, Shift first and then Ctrl; swapping them would make the Ctrl+C
    // case test Shift+C.
    const KeyModifiers none{false, false}, ctrl{false, true}, shift{true, false};
    const Case cases[] = {
        {"Backspace", 8, none, KeyAction::Attract},
        {"keypad minus", 109, none, KeyAction::Attract},
        {"Space", 32, none, KeyAction::Repel},
        {"keypad plus", 107, none, KeyAction::Repel},
        {"Shift", 16, shift, KeyAction::FreeResize},
        {"Page Up", 33, none, KeyAction::CollectHeld},
        {"Page Down", 34, none, KeyAction::DistributeHeld},
        {"End", 35, none, KeyAction::CornerHeld},
        {"Home", 36, none, KeyAction::CenterHeld},
        {"keypad point", 110, none, KeyAction::Sink},
        {"F1", 112, none, KeyAction::ShowHelp},
        {"Ctrl+P", 0x50, ctrl, KeyAction::ListPaths},
        {"P alone is handled and does nothing", 0x50, none, KeyAction::Nothing},
        {"Shift+P likewise", 0x50, shift, KeyAction::Nothing},
        {"Escape comes as a character", 27, none, KeyAction::Unbound},
        {"Ctrl+C", 0x43, ctrl, KeyAction::CopyImage},
        {"Ctrl+V", 0x56, ctrl, KeyAction::PasteImage},
        {"C alone is a letter", 0x43, none, KeyAction::Unbound},
        {"Shift+V is a letter", 0x56, shift, KeyAction::Unbound},
    };
    // Only the action is compared, so the arrows, which also carry a direction, have their own
    // loop below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyDownCommand(c.code, c.modifiers).action, c.action);
    }
    struct Arrow {
        int code;
        NudgeDirection direction;
    };
    const Arrow arrows[] = {
        {37, NudgeDirection::Left}, {38, NudgeDirection::Up}, {39, NudgeDirection::Right}, {40, NudgeDirection::Down}};
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.code);
        // Ctrl is held to show that it neither blocks the nudge nor loses its direction.
        const KeyCommand command = keyDownCommand(a.code, ctrl);
        EXPECT_EQ(command.action, KeyAction::Nudge);
        EXPECT_EQ(command.direction, a.direction);
    }
}

TEST(KeyTable, CharactersActAlikeInBothCasesAndShiftTurnsTheCycleBack) {
    struct Case {
        // Each character of the string is tried by itself and must give the same action, so "Dd"
        // covers both cases of the letter.
        std::string characters;
        KeyModifiers modifiers;
        KeyAction action;
    };
    const KeyModifiers none{false, false}, shift{true, false}, ctrl{false, true};
    // Some cases hold a modifier that should change nothing, such as Shift with T or Ctrl with R.
    // The last one lists characters that must stay unbound; '+', '-' and 'p' belong to keys
    // already handled as virtual keys.
    const Case cases[] = {
        {"\t\r", none, KeyAction::NextImage},
        {"\t\r", shift, KeyAction::PreviousImage},
        {"\x1b", none, KeyAction::Close},
        {"*", none, KeyAction::ScreenPatch},
        {"0Tt", none, KeyAction::ToggleTransparency},
        {"Tt", shift, KeyAction::ToggleTransparency},
        {"1", none, KeyAction::ActualSizeAll},
        {"?Hh", none, KeyAction::ShowHelpOnTop},
        {"Dd", none, KeyAction::DistributeAll},
        {"Ff", none, KeyAction::ToggleSlideShow},
        {"Ll", none, KeyAction::RotateLeft},
        {"Qq", none, KeyAction::Dissolve},
        {"Rr", ctrl, KeyAction::RotateRight},
        {"Ss", none, KeyAction::Sink},
        {"Xx", none, KeyAction::FitExactly},
        {"Zz", none, KeyAction::ZoomClick},
        {"[", none, KeyAction::LowerOpacity},
        {"]", none, KeyAction::RaiseOpacity},
        {"Oo", none, KeyAction::ClickThrough},
        {"pPaA+-", none, KeyAction::Unbound},
    };
    for (const Case& c : cases) {
        for (char ch : c.characters) {
            // Shown as a number because Tab, Enter and Escape have no visible form.
            SCOPED_TRACE(std::string("character ") + std::to_string(static_cast<int>(ch)));
            EXPECT_EQ(characterCommand(ch, c.modifiers).action, c.action);
        }
    }
    // Starts at 2 because '1' means actual size. Digit characters have consecutive codes, so '0' +
    // 7 is '7' and must carry a zoom factor of 7.
    for (int digit = 2; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        const KeyCommand command = characterCommand('0' + digit, none);
        EXPECT_EQ(command.action, KeyAction::ZoomAllHeld);
        EXPECT_EQ(command.zoomFactor, digit);
    }
}
