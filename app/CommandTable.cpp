/*
 * Holds the tables of commands, button bindings and menu toggles, with the lookups and small
 * decisions built on them. Bindings refer to commands by name; barButtons resolves each name
 * through findCommand to an index into kCommands and copies the flags found there. The same index
 * serves as the CommandIndex value, so table and enum must keep the same order. The zoom, key and
 * rotation functions keep no state and work only from their arguments.
 */
#include "app/CommandTable.h"

#include <cstring>

#include "resources/resource.h"

// Rows stand in CommandIndex order. A missing row would still compile and leave a null name at the
// end, which findCommand would hand to strcmp.
const CommandInfo kCommands[kCommandCount] = {
    {"push-apart", "Push Images Apart [Space]", kRepeats},
    {"pull-together", "Pull Images Together [Back Space]", kRepeats},
    {"collect", "Collect Images Top-Right [Page Up]", 0},
    {"distribute", "Distribute Images Across Screen [Page Down]", 0},
    {"center", "Center Images [Home]", 0},
    {"corner", "Snug Images Top-Right, 1/8 [End]", 0},
    {"sink", "Sink Image to Bottom of Stack [S]", 0},
    {"transparent", "Make Image Transparent [T]", 0},
    {"size-1:1", "Actual Pixels [1]", 0},
    {"size-1:2", "Zoom All 1/2 [2]", 0},
    {"size-1:3", "Zoom All 1/3 [3]", 0},
    {"size-1:4", "Zoom All 1/4 [4]", 0},
    {"size-1:5", "Zoom All 1/5 [5]", 0},
    {"size-1:6", "Zoom All 1/6 [6]", 0},
    {"size-1:7", "Zoom All 1/7 [7]", 0},
    {"size-1:8", "Zoom All 1/8 [8]", 0},
    {"size-1:9", "Zoom All 1/9 [9]", 0},
    {"menu", "Menu", kActsOnPress},
    {"minimize", "Minimize", 0},
    {"close", "Close and Quit", 0},
    {"size-screen", "Fit Top Image To Screen", 0},
    {"size-bigger", "Make Default Thumbnail Bigger [2-9]", 0},
    {"size-smaller", "Make Default Thumbnail Smaller [2-9]", 0},
    {"tile", "Tile Images Across Screen", 0},
    {"rotate", "Rotate Image [L:R]", 0},
    {"tab", "Select Next Image [Tab]", 0},
    {"drag", "Move Iconbar", kDragHandle},
    {"paste", "Paste Image or Files [Ctrl+V]", 0},
    {"copy", "Copy Image [Ctrl+C]", 0},
};

const ButtonBinding kButtonBindings[kStripButtonCount] = {
    {kTabButton, "tab"},
    {kTileButton, "tile"},
    {kFitScreenButton, "size-screen"},
    {kActualSizeButton, "size-1:1"},
    {kBiggerButton, "size-bigger"},
    {kSmallerButton, "size-smaller"},
    {kEighthButton, "size-1:8"},
    {kPushApartButton, "push-apart"},
    {kPullTogetherButton, "pull-together"},
    {kDistributeButton, "distribute"},
    {kCollectButton, "collect"},
    {kCenterButton, "center"},
    {kCornerButton, "corner"},
    {kRotateButton, "rotate"},
    {kTransparentButton, "transparent"},
    {kMenuButton, "menu"},
    {kGripButton, "drag"},
    {kMinimizeButton, "minimize"},
    {kCloseButton, "close"},
};

// Pointers to members, not to values, so one constant table serves whichever SharedSettings object
// the caller applies them to.
const MenuToggle kMenuToggles[kMenuToggleCount] = {
    {IDM_SUPPRESS_ZOOM, &SharedSettings::suppressZoom},
    {IDM_STAY_OPEN, &SharedSettings::stayOpen},
    {IDM_STAY_ON_TOP, &SharedSettings::stayOnTop},
    {IDM_RIGHT_CLICK_CLOSES, &SharedSettings::rightClickCloses},
};

namespace {

constexpr int kSmallestZoomFactor = 2;
constexpr int kLargestZoomFactor = 10;

}  // namespace

int findCommand(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < kCommandCount; ++i) {
        if (std::strcmp(kCommands[i].name, name) == 0) return i;
    }
    return -1;
}

int zoomAllFactorOf(int command) {
    // "size-1:2" to "size-1:9" follow each other in the table.
    if (command < kCommandZoomAllHalf || command > kCommandZoomAllNinth) return 0;
    // "size-1:8" lies six places after "size-1:2", so it gives 6 + 2 = 8.
    return command - kCommandZoomAllHalf + 2;
}

std::vector<BarButton> barButtons(int dpi) {
    std::vector<BarButton> buttons = stripButtons(dpi);
    for (const ButtonBinding& binding : kButtonBindings) {
        const int command = findCommand(binding.commandName);
        if (command < 0) continue;
        // The binding's button number indexes the strip directly, so the order of the rows in
        // kButtonBindings does not matter here, but stripButtons must return its buttons in
        // StripButton order.
        buttons[binding.button].command = command;
        buttons[binding.button].flags = kCommands[command].buttonFlags;
    }
    return buttons;
}

bool needsTwoImages(int command) { return command == kCommandPullTogether || command == kCommandTile || command == kCommandTab; }

int menuButtonLeft() {
    for (const ButtonBinding& binding : kButtonBindings) {
        if (findCommand(binding.commandName) == kCommandMenu) return kStripColumns[binding.button].left;
    }
    return 0;
}

ZoomStep biggerThumbnails(int zoomFactor) {
    // The divisor stays as it was, so a later step to smaller thumbnails goes on from 2 to 3.
    if (zoomFactor <= kSmallestZoomFactor) return {true, zoomFactor};
    return {false, zoomFactor - 1};
}

ZoomStep smallerThumbnails(int zoomFactor) {
    return {false, zoomFactor < kLargestZoomFactor ? zoomFactor + 1 : zoomFactor};
}

BarKeyAction barKeyAction(int virtualKey, KeyModifiers modifiers, bool isOpening) {
    constexpr int kEscapeKey = 0x1B;
    // Tested before the key table, so Escape does not reach the top image while pictures are
    // opening; otherwise it takes the same path as other keys.
    if (virtualKey == kEscapeKey && isOpening) return BarKeyAction::CancelOpening;
    // Asking the image windows' own key table keeps the paste key the same in both places.
    if (keyDownCommand(virtualKey, modifiers).action == KeyAction::PasteImage) return BarKeyAction::Paste;
    return BarKeyAction::ToTopImage;
}

int rotationForMode(ButtonMode mode) {
    switch (mode) {
    case kLeftClick: return 0;
    case kRightClick:
    case kShiftLeftClick: return 1;
    default: return -1;
    }
}

const MenuToggle* findMenuToggle(int menuId) {
    for (const MenuToggle& toggle : kMenuToggles) {
        if (toggle.menuId == menuId) return &toggle;
    }
    return nullptr;
}
