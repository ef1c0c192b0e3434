#include "app/CommandTable.h"

#include <cstring>

#include "resources/resource.h"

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
};

const ButtonBinding kButtonBindings[kBarButtonCount] = {
    {"tab", 0, 23},            {"tile", 24, 51},          {"size-screen", 52, 83},  {"size-1:1", 84, 107},
    {"size-bigger", 108, 131}, {"size-smaller", 132, 155}, {"size-1:8", 156, 185},  {"push-apart", 186, 215},
    {"pull-together", 216, 239}, {"distribute", 240, 263}, {"collect", 264, 287},   {"center", 288, 311},
    {"corner", 312, 346},      {"rotate", 347, 371},      {"transparent", 372, 395}, {"menu", 396, 436},
    {"drag", 437, 476},        {"minimize", 477, 503},    {"close", 504, 527},
};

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
    return command - kCommandZoomAllHalf + 2;
}

std::vector<BarButton> barButtons(int stripHeight) {
    std::vector<BarButton> buttons;
    for (const ButtonBinding& binding : kButtonBindings) {
        BarButton button;
        button.area = {binding.left, 0, binding.right, stripHeight - 1};
        const int command = findCommand(binding.commandName);
        if (command >= 0) {
            button.command = command;
            button.flags = kCommands[command].buttonFlags;
        }
        buttons.push_back(button);
    }
    return buttons;
}

bool needsTwoImages(int command) { return command == kCommandPullTogether || command == kCommandTile || command == kCommandTab; }

int menuButtonLeft() {
    for (const ButtonBinding& binding : kButtonBindings) {
        if (findCommand(binding.commandName) == kCommandMenu) return binding.left;
    }
    return 0;
}

ZoomStep biggerThumbnails(int zoomFactor) {
    if (zoomFactor <= kSmallestZoomFactor) return {true, zoomFactor};
    return {false, zoomFactor - 1};
}

ZoomStep smallerThumbnails(int zoomFactor) {
    return {false, zoomFactor < kLargestZoomFactor ? zoomFactor + 1 : zoomFactor};
}

int rotationForMode(int mode) {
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
