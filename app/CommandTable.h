#pragma once
#include <cstdint>
#include <vector>

#include "base/SharedSettings.h"
#include "iconbar/BarButton.h"
#include "iconbar/BarStrip.h"
#include "view/KeyTable.h"

// The commands that the icon bar's buttons and the view manager's dispatch
// know by number, with the bar's tooltip and button flags for each.

enum CommandIndex : int {
    kCommandPushApart,
    kCommandPullTogether,
    kCommandCollect,
    kCommandDistribute,
    kCommandCenter,
    kCommandCorner,
    kCommandSink,
    kCommandTransparent,
    kCommandActualSize,
    kCommandZoomAllHalf,  // "size-1:2"; the next seven continue up to 1/9
    kCommandZoomAllThird,
    kCommandZoomAllQuarter,
    kCommandZoomAllFifth,
    kCommandZoomAllSixth,
    kCommandZoomAllSeventh,
    kCommandZoomAllEighth,
    kCommandZoomAllNinth,
    kCommandMenu,
    kCommandMinimize,
    kCommandClose,
    kCommandSizeScreen,
    kCommandSizeBigger,
    kCommandSizeSmaller,
    kCommandTile,
    kCommandRotate,
    kCommandTab,
    kCommandDrag,
    kCommandPaste,
    kCommandCopy,
    kCommandCount
};

struct CommandInfo {
    const char* name;     // the key by which a button is bound
    const char* tooltip;
    int buttonFlags;      // ButtonFlag bits for a button bound to it
};

extern const CommandInfo kCommands[kCommandCount];

// The index of the command of exactly this name, case counting; -1 for none.
int findCommand(const char* name);

// The zoom divisor that a "size-1:N" command sets; 0 for other commands.
int zoomAllFactorOf(int command);

// The bar's buttons bound to commands by name, one row for each button of
// the strip.
struct ButtonBinding {
    StripButton button;
    const char* commandName;
};

extern const ButtonBinding kButtonBindings[kStripButtonCount];

// Shown when a button's command name is missing from the table.
constexpr const char* kNoSuchCommandCaption = "No such command";

// The strip's buttons at `dpi` (stripButtons), each carrying its
// command's number and flags. A name missing from the table leaves command 0
// and no flags.
std::vector<BarButton> barButtons(int dpi);

// Buttons whose commands need at least two images ("pull-together", "tile",
// "tab"): inactive while fewer are open.
bool needsTwoImages(int command);

// The left column of the button bound to "menu" in the strip at 96 DPI,
// under which the main menu opens (scaled with the bar's DPI).
int menuButtonLeft();

// "size-bigger" and "size-smaller" step the group zoom divisor, kept
// within 2 to 10. Bigger at 2 shows every image at actual size instead.
struct ZoomStep {
    bool showsActualSize;
    int zoomFactor;  // the group divisor afterwards
};
ZoomStep biggerThumbnails(int zoomFactor);
ZoomStep smallerThumbnails(int zoomFactor);

// What a key typed while the bar has the focus does: Escape stops the
// pictures still opening while some are; Ctrl+V pastes, with or without
// images; otherwise every key goes on to the top image, as if typed there.
enum class BarKeyAction { ToTopImage, CancelOpening, Paste };
BarKeyAction barKeyAction(int virtualKey, KeyModifiers modifiers, bool isOpening);

// The quarter turn of "rotate" for a button mode: 0 counter-clockwise (left
// click), 1 clockwise (right click or Shift-click), -1 none (Shift with
// the right button).
int rotationForMode(ButtonMode mode);

// Main menu items that flip an option of the shared settings. Each carries
// a check mark that follows its option; at set-up an item is checked when
// its option is on. "Slide Show" (IDM_SLIDE_SHOW) is checked by the slide
// show itself while it runs; the other items carry no mark.
struct MenuToggle {
    int menuId;
    int32_t SharedSettings::*option;
};
constexpr int kMenuToggleCount = 4;
extern const MenuToggle kMenuToggles[kMenuToggleCount];

// The toggle of a menu id, or null when the item is no toggle.
const MenuToggle* findMenuToggle(int menuId);

// The icon bar's background while "Stay Open" is on.
struct BarColour {
    int red, green, blue;
};
constexpr BarColour kStayOpenBarColour = {140, 122, 70};
