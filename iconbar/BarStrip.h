#pragma once
#include <vector>

#include "iconbar/BarButton.h"

// The bar's artwork: a strip of 19 buttons, 528 pixels wide and 16 high, the
// same in all four looks. Each button is named after the glyph it shows; the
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

// The strip's buttons for a strip of this height, in StripButton order: each
// spans rows 0 to height - 1 of its columns, with command 0 and no flags
// until the owner binds it.
std::vector<BarButton> stripButtons(int stripHeight);
