#pragma once
#include <vector>

#include "base/Geometry.h"
#include "iconbar/BarButton.h"

// The bar's artwork: a strip of 19 buttons, 528 pixels wide and 16 high, the
// same in all four looks, shown larger on monitors of a higher DPI. Each button is named after the glyph it shows; the
// owner decides what pressing it does.
constexpr int kStripWidth = 528;
constexpr int kStripHeight = 16;

enum StripButton : int {
    kTabButton,
    kTileButton,
    kFitScreenButton,
    kActualSizeButton,
    kBiggerButton,
    kSmallerButton,
    kEighthButton,
    kPushApartButton,
    kPullTogetherButton,
    kDistributeButton,
    kCollectButton,
    kCenterButton,
    kCornerButton,
    kRotateButton,
    kTransparentButton,
    kMenuButton,
    kGripButton,
    kMinimizeButton,
    kCloseButton,
    kStripButtonCount
};

// The inclusive pixel columns of one button.
struct StripColumns {
    int left;
    int right;
};

// Left to right, indexed by StripButton.
extern const StripColumns kStripColumns[kStripButtonCount];

// The strip as shown on a monitor of `dpi`: 528 x 16 at 96 DPI, each
// strip pixel growing to dpi / 96 shown pixels a side.
Size stripSizeAt(int dpi);

// The strip's buttons at `dpi`, in StripButton order, each drawn over its
// scaled columns and the strip's full height; the last of its columns and
// the bottom row, scaled, belong to no button. Command 0 and no flags until
// the owner binds them.
std::vector<BarButton> stripButtons(int dpi);

// Moves bound buttons, in StripButton order, to their places at `dpi`,
// keeping their commands, flags and states.
void placeStripButtons(std::vector<BarButton>& buttons, int dpi);
