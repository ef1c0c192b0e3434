#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/resource.h"

namespace {

constexpr int kStripWidth = 528;
constexpr int kStripHeight = 16;

int buttonOf(const std::string& name) {
    for (int i = 0; i < kBarButtonCount; ++i) {
        if (name == kButtonBindings[i].commandName) return i;
    }
    return -1;
}

void noChange(void*, int32_t, int32_t) {}
void noVersion(OsVersionInfo&) {}

}  // namespace

TEST(CommandTable, EveryNameIsFoundAtItsOwnIndexAndOnlyExactly) {
    std::set<std::string> names;
    for (int i = 0; i < kCommandCount; ++i) {
        SCOPED_TRACE(kCommands[i].name);
        EXPECT_TRUE(names.insert(kCommands[i].name).second) << "named twice";
        EXPECT_EQ(findCommand(kCommands[i].name), i);
    }
    struct Case {
        const char* name;
        int expected;
    };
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
    };
    for (int i = 0; i < kCommandCount; ++i) {
        SCOPED_TRACE(kCommands[i].name);
        EXPECT_STREQ(kCommands[i].tooltip, expected[i]);
    }
}

TEST(CommandTable, EachButtonIsBoundOnceAndTheRestHaveNoButton) {
    const std::set<std::string> withoutButton = {"sink",     "size-1:2", "size-1:3", "size-1:4",
                                                 "size-1:5", "size-1:6", "size-1:7", "size-1:9"};
    std::set<int> bound;
    for (const ButtonBinding& binding : kButtonBindings) {
        SCOPED_TRACE(binding.commandName);
        const int command = findCommand(binding.commandName);
        ASSERT_GE(command, 0) << "no such command";
        EXPECT_TRUE(bound.insert(command).second) << "bound twice";
    }
    for (int i = 0; i < kCommandCount; ++i) {
        SCOPED_TRACE(kCommands[i].name);
        EXPECT_EQ(bound.count(i) == 0, withoutButton.count(kCommands[i].name) == 1);
    }
    const std::vector<BarButton> buttons = barButtons(kStripHeight);
    ASSERT_EQ(buttons.size(), static_cast<size_t>(kBarButtonCount));
    for (int i = 0; i < kBarButtonCount; ++i) {
        SCOPED_TRACE(kButtonBindings[i].commandName);
        EXPECT_EQ(buttons[i].command, findCommand(kButtonBindings[i].commandName));
        EXPECT_TRUE(buttons[i].isActive);
    }
}

TEST(CommandTable, OnlyThePushesRepeatOnlyTheMenuActsOnPressOnlyTheGripDrags) {
    const std::vector<BarButton> buttons = barButtons(kStripHeight);
    ASSERT_EQ(buttons.size(), static_cast<size_t>(kBarButtonCount));
    struct Case {
        const char* name;
        int flags;
    };
    const Case flagged[] = {
        {"push-apart", kRepeats}, {"pull-together", kRepeats}, {"menu", kActsOnPress}, {"drag", kDragHandle}};
    for (int i = 0; i < kBarButtonCount; ++i) {
        SCOPED_TRACE(kButtonBindings[i].commandName);
        int expected = 0;
        for (const Case& c : flagged) {
            if (std::string(c.name) == kButtonBindings[i].commandName) expected = c.flags;
        }
        EXPECT_EQ(buttons[i].flags, expected);
    }
    for (int i = 0; i < kCommandCount; ++i) {
        if (buttonOf(kCommands[i].name) < 0) {
            EXPECT_EQ(kCommands[i].buttonFlags, 0) << kCommands[i].name;
        }
    }
}

// Hit-testing every pixel of the strip against the left columns of the
// buttons: the last column of each button and the bottom row hit nothing.
TEST(CommandTable, ButtonsTileTheStripLeavingEachLastColumnAndTheBottomRowToNone) {
    const int lefts[kBarButtonCount] = {0,   24,  52,  84,  108, 132, 156, 186, 216, 240,
                                        264, 288, 312, 347, 372, 396, 437, 477, 504};
    const std::vector<BarButton> buttons = barButtons(kStripHeight);
    int noButtonColumns = 0;
    for (int x = -1; x <= kStripWidth; ++x) {
        int owner = -1;
        for (int i = 0; i < kBarButtonCount; ++i) {
            if (x >= lefts[i]) owner = i;
        }
        const int nextLeft = owner + 1 < kBarButtonCount ? lefts[owner + 1] : kStripWidth;
        if (x < 0 || x >= kStripWidth || x == nextLeft - 1) owner = -1;
        if (owner < 0 && x >= 0 && x < kStripWidth) ++noButtonColumns;
        for (int y = -1; y <= kStripHeight; ++y) {
            const int expected = y >= 0 && y < kStripHeight - 1 ? owner : -1;
            ASSERT_EQ(buttonAt(buttons, {x, y}), expected) << "at " << x << ", " << y;
        }
    }
    EXPECT_EQ(noButtonColumns, kBarButtonCount);
    EXPECT_EQ(drawnArea(buttons.back().area), (Rect{504, 0, kStripWidth, kStripHeight}));
}

TEST(CommandTable, TheTwoImageButtonsAreTabTileAndPullTogether) {
    std::set<int> twoImageButtons;
    for (int i = 0; i < kBarButtonCount; ++i) {
        if (needsTwoImages(findCommand(kButtonBindings[i].commandName))) twoImageButtons.insert(i);
    }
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
        ASSERT_EQ(toggle != nullptr, c.option != nullptr);
        if (toggle) {
            EXPECT_TRUE(toggle->option == c.option);
        }
    }
    std::set<int> checkedAtSetUp;
    for (const MenuToggle& toggle : kMenuToggles) {
        if (settings.*toggle.option) checkedAtSetUp.insert(toggle.menuId);
    }
    EXPECT_EQ(checkedAtSetUp, std::set<int>{IDM_STAY_ON_TOP});
}
