/*
 * Checks the command table against the things that depend on it: the strip's buttons, the key
 * table, the menu ids and the shared settings. The central test reads the key names out of each
 * tooltip, looks up what those keys do in an image window, and compares that with the action
 * expected for the command. The helpers form that chain: keysOfTooltip parses the text, keyRunning
 * gives the expected action and keyCommandsNamed the actual one. The other tests pin names,
 * bindings, flags and the results of the small decision functions.
 */
#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/resource.h"
#include "view/KeyTable.h"

namespace {

// Gives -1 for a command that no button is bound to; the tests below use this to pick out the
// commands that exist only in the table.
int buttonOf(const std::string& name) {
    for (const ButtonBinding& binding : kButtonBindings) {
        if (name == binding.commandName) return binding.button;
    }
    return -1;
}

// The key names the tooltips use, as the system numbers the keys: a virtual
// key, or a character (a letter stands for both of its cases).
struct NamedKey {
    const char* name;
    // Chooses the lookup: keyDownCommand for a virtual key, characterCommand for a character.
    bool isVirtualKey;
    int code;
};
const NamedKey kNamedKeys[] = {
    {"Space", true, 0x20},    {"Back Space", true, 0x08}, {"Page Up", true, 0x21},
    {"Page Down", true, 0x22}, {"Home", true, 0x24},      {"End", true, 0x23},
    {"Tab", false, '\t'},
};

// What an image window does for each key of this name, unmodified, or
// with Ctrl for "Ctrl+" and a letter.
std::vector<KeyCommand> keyCommandsNamed(const std::string& name) {
    const std::string control = "Ctrl+";
    // Exactly one character must follow the prefix. In "Ctrl+V" that is 'V', which can be passed
    // on as it is because the virtual-key code of a letter equals its capital's character code.
    if (name.size() == control.size() + 1 && name.compare(0, control.size(), control) == 0) {
        KeyModifiers modifiers;
        modifiers.isControlDown = true;
        return {keyDownCommand(name.back(), modifiers)};
    }
    for (const NamedKey& key : kNamedKeys) {
        if (name == key.name) {
            return {key.isVirtualKey ? keyDownCommand(key.code, {}) : characterCommand(key.code, {})};
        }
    }
    // A longer name that is not in the list is a spelling the test does not know. It is recorded
    // as a failure here, and the empty result then stops the calling test.
    if (name.size() != 1) {
        ADD_FAILURE() << "no key is called " << name;
        return {};
    }
    const char c = name[0];
    // Both cases are returned and the caller checks each, so "S" passes only if 'S' and 's' run
    // the same command.
    if (c >= 'A' && c <= 'Z') return {characterCommand(c, {}), characterCommand(c - 'A' + 'a', {})};
    return {characterCommand(c, {})};
}

// A key named in a tooltip, with the click it stands for: "[L:R]" names the
// key of the left click, then that of the right; "[2-9]" names a range.
struct TooltipKey {
    std::string name;
    ButtonMode mode;
};

std::vector<TooltipKey> keysOfTooltip(const std::string& tooltip) {
    const size_t open = tooltip.rfind('[');
    // The search for the bracket comes first, so back() is not called on an empty string. A
    // tooltip without a closing bracket at its very end names no key.
    if (open == std::string::npos || tooltip.back() != ']') return {};
    // The 2 takes off both brackets: "Copy Image [Ctrl+C]" has 19 characters and its bracket at
    // index 11, which leaves 19 - 11 - 2 = 6 characters, "Ctrl+C".
    const std::string inside = tooltip.substr(open + 1, tooltip.size() - open - 2);
    // Length alone would not do, since "Tab" and "End" also have three characters; the middle one
    // tells a pair or a range from a plain name.
    if (inside.size() == 3 && inside[1] == ':') {
        return {{inside.substr(0, 1), kLeftClick}, {inside.substr(2, 1), kRightClick}};
    }
    if (inside.size() == 3 && inside[1] == '-') {
        std::vector<TooltipKey> range;
        // Both ends are included, so "[2-9]" gives eight keys, each of which is checked on its
        // own.
        for (char c = inside[0]; c <= inside[2]; ++c) range.push_back({std::string(1, c), kLeftClick});
        return range;
    }
    return {{inside, kLeftClick}};
}

// What a key must do to run the command as its button does in this mode.
// The held variants are the same operations: from the bar, nothing is held.
KeyCommand keyRunning(int command, ButtonMode mode, const std::string& keyName) {
    struct Same {
        int command;
        KeyAction action;
    };
    const Same same[] = {
        {kCommandPushApart, KeyAction::Repel},          {kCommandPullTogether, KeyAction::Attract},
        {kCommandCollect, KeyAction::CollectHeld},      {kCommandDistribute, KeyAction::DistributeHeld},
        {kCommandCenter, KeyAction::CenterHeld},        {kCommandCorner, KeyAction::CornerHeld},
        {kCommandSink, KeyAction::Sink},                {kCommandTransparent, KeyAction::ToggleTransparency},
        {kCommandActualSize, KeyAction::ActualSizeAll}, {kCommandTab, KeyAction::NextImage},
        {kCommandPaste, KeyAction::PasteImage},         {kCommandCopy, KeyAction::CopyImage},
    };
    // A command that none of the branches below covers keeps the default action, which the tooltip
    // test then rejects if it is Unbound.
    KeyCommand wanted;
    for (const Same& s : same) {
        if (s.command == command) wanted.action = s.action;
    }
    // "size-1:4" expects ZoomAllHeld with divisor 4. "size-1:1" has factor 0 and so keeps
    // ActualSizeAll from the list above.
    if (zoomAllFactorOf(command) > 0) {
        wanted.action = KeyAction::ZoomAllHeld;
        wanted.zoomFactor = zoomAllFactorOf(command);
    } else if (command == kCommandSizeBigger || command == kCommandSizeSmaller) {
        // The digits choose the divisor that these two step.
        wanted.action = KeyAction::ZoomAllHeld;
        // keysOfTooltip has already split the range into single digits, so the key "7" gives '7' -
        // '0' = 7.
        wanted.zoomFactor = keyName[0] - '0';
    } else if (command == kCommandRotate) {
        // For "[L:R]" the left click has rotation 0 and must match what L does; the right click
        // has rotation 1 and must match R.
        wanted.action = rotationForMode(mode) == 0 ? KeyAction::RotateLeft : KeyAction::RotateRight;
    }
    return wanted;
}

// Empty callbacks for building a SharedSettings in the menu test: changes are reported to nobody,
// and the version structure is left as it was passed in.
void noChange(void*, int32_t, int32_t) {}
void noVersion(OsVersionInfo&) {}

}  // namespace

TEST(CommandTable, EveryNameIsFoundAtItsOwnIndexAndOnlyExactly) {
    std::set<std::string> names;
    for (int i = 0; i < kCommandCount; ++i) {
        SCOPED_TRACE(kCommands[i].name);
        // Names must be unique because findCommand returns the first match; a second row of the
        // same name could not be reached.
        EXPECT_TRUE(names.insert(kCommands[i].name).second) << "named twice";
        EXPECT_EQ(findCommand(kCommands[i].name), i);
    }
    struct Case {
        const char* name;
        int expected;
    };
    // Near misses show that the whole name must match: other case, a trailing space, a shortened
    // name, and "size-1:10", which merely begins with the valid "size-1:1".
    const Case cases[] = {
        {"tab", kCommandTab},     {"Tab", -1},          {"tab ", -1},       {"ta", -1},       {"", -1},
        {nullptr, -1},     {"size-1:1", kCommandActualSize}, {"size-1:10", -1}, {"drag", kCommandDrag}, {"MENU", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        EXPECT_EQ(findCommand(c.name), c.expected);
    }
}

TEST(CommandTable, TooltipsReadAsTheBarShowsThem) {
    // Listed in CommandIndex order and compared by index, so two swapped rows fail here even if
    // every text is still present.
    const char* const expected[kCommandCount] = {
        "Push Images Apart [Space]",
        "Pull Images Together [Back Space]",
        "Collect Images Top-Right [Page Up]",
        "Distribute Images Across Screen [Page Down]",
        "Center Images [Home]",
        "Snug Images Top-Right, 1/8 [End]",
        "Sink Image to Bottom of Stack [S]",
        "Make Image Transparent [T]",
        "Actual Pixels [1]",
        "Zoom All 1/2 [2]",
        "Zoom All 1/3 [3]",
        "Zoom All 1/4 [4]",
        "Zoom All 1/5 [5]",
        "Zoom All 1/6 [6]",
        "Zoom All 1/7 [7]",
        "Zoom All 1/8 [8]",
        "Zoom All 1/9 [9]",
        "Menu",
        "Minimize",
        "Close and Quit",
        "Fit Top Image To Screen",
        "Make Default Thumbnail Bigger [2-9]",
        "Make Default Thumbnail Smaller [2-9]",
        "Tile Images Across Screen",
        "Rotate Image [L:R]",
        "Select Next Image [Tab]",
        "Move Iconbar",
        "Paste Image or Files [Ctrl+V]",
        "Copy Image [Ctrl+C]",
    };
    for (int i = 0; i < kCommandCount; ++i) {
        SCOPED_TRACE(kCommands[i].name);
        EXPECT_STREQ(kCommands[i].tooltip, expected[i]);
    }
}

TEST(CommandTable, TheKeyEveryTooltipNamesRunsItsCommandInAnImageWindow) {
    int tooltipsWithKeys = 0;
    for (int command = 0; command < kCommandCount; ++command) {
        SCOPED_TRACE(kCommands[command].tooltip);
        const std::vector<TooltipKey> keys = keysOfTooltip(kCommands[command].tooltip);
        if (!keys.empty()) ++tooltipsWithKeys;
        for (const TooltipKey& key : keys) {
            SCOPED_TRACE("key " + key.name);
            const KeyCommand wanted = keyRunning(command, key.mode, key.name);
            // Stops before the comparison, because an unbound expectation would agree with a key
            // that does nothing and let the test pass.
            ASSERT_NE(wanted.action, KeyAction::Unbound) << "no key runs this command";
            const std::vector<KeyCommand> found = keyCommandsNamed(key.name);
            ASSERT_FALSE(found.empty());
            for (const KeyCommand& k : found) {
                EXPECT_EQ(k.action, wanted.action);
                EXPECT_EQ(k.zoomFactor, wanted.zoomFactor);
            }
        }
    }
    // Every command but the six that only the bar or the menu offers.
    EXPECT_EQ(tooltipsWithKeys, kCommandCount - 6);
}

TEST(CommandTable, EachButtonIsBoundOnceAndTheRestHaveNoButton) {
    // These ten and the strip's 19 buttons together make up the 29 commands. A new command must
    // get either a button or an entry here.
    const std::set<std::string> withoutButton = {"sink",     "size-1:2", "size-1:3", "size-1:4", "size-1:5",
                                                 "size-1:6", "size-1:7", "size-1:9", "paste",    "copy"};
    std::set<int> bound;
    std::set<int> boundButtons;
    for (const ButtonBinding& binding : kButtonBindings) {
        SCOPED_TRACE(binding.commandName);
        const int command = findCommand(binding.commandName);
        ASSERT_GE(command, 0) << "no such command";
        EXPECT_TRUE(bound.insert(command).second) << "bound twice";
        EXPECT_TRUE(boundButtons.insert(binding.button).second) << "a button bound twice";
    }
    EXPECT_EQ(boundButtons.size(), static_cast<size_t>(kStripButtonCount)) << "every button is bound";
    for (int i = 0; i < kCommandCount; ++i) {
        SCOPED_TRACE(kCommands[i].name);
        // Compares two truth values, so it fails both for a listed command that has a button and
        // for an unlisted one that has none.
        EXPECT_EQ(bound.count(i) == 0, withoutButton.count(kCommands[i].name) == 1);
    }
    const std::vector<BarButton> buttons = barButtons(96);
    // Must hold before the loop, which indexes the vector by button number without a further
    // check.
    ASSERT_EQ(buttons.size(), static_cast<size_t>(kStripButtonCount));
    for (const ButtonBinding& binding : kButtonBindings) {
        SCOPED_TRACE(binding.commandName);
        EXPECT_EQ(buttons[binding.button].command, findCommand(binding.commandName));
        EXPECT_TRUE(buttons[binding.button].isActive);
    }
}

TEST(CommandTable, OnlyThePushesRepeatOnlyTheMenuActsOnPressOnlyTheGripDrags) {
    const std::vector<BarButton> buttons = barButtons(96);
    ASSERT_EQ(buttons.size(), static_cast<size_t>(kStripButtonCount));
    struct Case {
        const char* name;
        int flags;
    };
    const Case flagged[] = {
        {"push-apart", kRepeats}, {"pull-together", kRepeats}, {"menu", kActsOnPress}, {"drag", kDragHandle}};
    for (const ButtonBinding& binding : kButtonBindings) {
        SCOPED_TRACE(binding.commandName);
        // Buttons not listed above must have no flags at all, so a flag added to another command
        // by mistake fails too.
        int expected = 0;
        for (const Case& c : flagged) {
            if (std::string(c.name) == binding.commandName) expected = c.flags;
        }
        EXPECT_EQ(buttons[binding.button].flags, expected);
    }
    for (int i = 0; i < kCommandCount; ++i) {
        if (buttonOf(kCommands[i].name) < 0) {
            // barButtons copies flags only through a binding, so a flag on a command without a
            // button would have no effect on the strip.
            EXPECT_EQ(kCommands[i].buttonFlags, 0) << kCommands[i].name;
        }
    }
}

TEST(CommandTable, TheTwoImageButtonsAreTabTileAndPullTogether) {
    std::set<int> twoImageButtons;
    for (const ButtonBinding& binding : kButtonBindings) {
        if (needsTwoImages(findCommand(binding.commandName))) twoImageButtons.insert(binding.button);
    }
    // The numbers are the StripButton values of "tab", "tile" and "pull-together".
    EXPECT_EQ(twoImageButtons, (std::set<int>{0, 1, 8}));
    for (int i = 0; i < kCommandCount; ++i) {
        if (buttonOf(kCommands[i].name) < 0) {
            EXPECT_FALSE(needsTwoImages(i)) << kCommands[i].name;
        }
    }
}

TEST(CommandTable, TheMenuOpensUnderTheMenuButtonsLeftEdge) { EXPECT_EQ(menuButtonLeft(), 396); }

TEST(CommandTable, ZoomCommandsStepTheGroupDivisorWithinTwoToTen) {
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "size-1:" + std::to_string(n);
        SCOPED_TRACE(name);
        // Both ends of the loop give 0 for different reasons: "size-1:1" exists but is no group
        // zoom, while "size-1:10" is not found, and its index of -1 lies below the zoom commands.
        EXPECT_EQ(zoomAllFactorOf(findCommand(name.c_str())), n >= 2 && n <= 9 ? n : 0);
    }
    EXPECT_EQ(zoomAllFactorOf(kCommandSizeBigger), 0);

    struct Case {
        const char* name;
        int from;
        bool isBigger;
        bool showsActualSize;
        int to;
    };
    const Case cases[] = {
        {"bigger from 3 zooms all at 1/2", 3, true, false, 2},
        {"bigger from 2 shows actual size and keeps 2", 2, true, true, 2},
        {"bigger from 10", 10, true, false, 9},
        {"smaller from 9 reaches 10", 9, false, false, 10},
        {"smaller from 10 zooms at 1/10 again", 10, false, false, 10},
        {"smaller from 2", 2, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoomStep step = c.isBigger ? biggerThumbnails(c.from) : smallerThumbnails(c.from);
        EXPECT_EQ(step.showsActualSize, c.showsActualSize);
        EXPECT_EQ(step.zoomFactor, c.to);
    }
}

TEST(CommandTable, RotateTurnsLeftOnALeftClickRightOnRightOrShiftClickAndNotOnBoth) {
    EXPECT_EQ(rotationForMode(kLeftClick), 0);
    EXPECT_EQ(rotationForMode(kRightClick), 1);
    EXPECT_EQ(rotationForMode(kShiftLeftClick), 1);
    EXPECT_EQ(rotationForMode(kShiftRightClick), -1);
}

TEST(CommandTable, EscapeOnTheBarStopsWhatIsOpeningCtrlVPastesAndOtherwiseGoesToTheTopImage) {
    struct Case {
        const char* name;
        int virtualKey;
        bool isControlDown;
        bool isOpening;
        BarKeyAction wanted;
    };
    // The first two rows differ only in whether pictures are opening, and the V rows show that
    // Ctrl is needed. Ctrl+C shows that Ctrl with another letter is still passed to the top image.
    const Case cases[] = {
        {"Escape while opening", 0x1B, false, true, BarKeyAction::CancelOpening},
        {"Escape with nothing opening", 0x1B, false, false, BarKeyAction::ToTopImage},
        {"another key while opening", 0x20, false, true, BarKeyAction::ToTopImage},
        {"Ctrl+V", 'V', true, false, BarKeyAction::Paste},
        {"Ctrl+V while opening", 'V', true, true, BarKeyAction::Paste},
        {"V alone", 'V', false, false, BarKeyAction::ToTopImage},
        {"Ctrl+C copies the top image there", 'C', true, false, BarKeyAction::ToTopImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyModifiers modifiers;
        modifiers.isControlDown = c.isControlDown;
        EXPECT_EQ(barKeyAction(c.virtualKey, modifiers, c.isOpening), c.wanted);
    }
}

TEST(CommandTable, MenuTogglesFlipTheirOwnOptionAndStartCheckedWhenOn) {
    SharedSettings settings({noChange, noVersion});
    struct Case {
        int menuId;
        int32_t SharedSettings::*option;  // null: the item is no toggle
    };
    const Case cases[] = {
        {IDM_SUPPRESS_ZOOM, &SharedSettings::suppressZoom},
        {IDM_STAY_OPEN, &SharedSettings::stayOpen},
        {IDM_STAY_ON_TOP, &SharedSettings::stayOnTop},
        {IDM_RIGHT_CLICK_CLOSES, &SharedSettings::rightClickCloses},
        {IDM_SLIDE_SHOW, nullptr},
        {IDM_HELP, nullptr},
        {IDM_FIT_INSIDE, nullptr},
        {IDM_CLOSE, nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuId);
        const MenuToggle* toggle = findMenuToggle(c.menuId);
        // Stops on a mismatch either way: a toggle that is missing, or one found for an ordinary
        // item.
        ASSERT_EQ(toggle != nullptr, c.option != nullptr);
        if (toggle) {
            EXPECT_TRUE(toggle->option == c.option);
        }
    }
    std::set<int> checkedAtSetUp;
    for (const MenuToggle& toggle : kMenuToggles) {
        // The settings are freshly constructed and untouched, so this reads the default of each
        // option through its member pointer; stay-on-top is the one expected to be on.
        if (settings.*toggle.option) checkedAtSetUp.insert(toggle.menuId);
    }
    EXPECT_EQ(checkedAtSetUp, std::set<int>{IDM_STAY_ON_TOP});
}
