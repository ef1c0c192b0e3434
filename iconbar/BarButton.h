#pragma once
#include <vector>

#include "base/Geometry.h"

// What a button of the icon bar does when pressed: bit values that combine.
enum ButtonFlag : int {
    kRepeats = 1,      // fires on the press and again on every repeat tick while held
    kActsOnPress = 2,  // fires on the press; the release does nothing
    kDragHandle = 4,   // a left press moves the bar instead
};

// The mode a button event carries: bit 1 is the right button, bit 2 Shift.
// Presses and repetitions always report a plain left click.
enum ButtonMode : int {
    kLeftClick = 0,
    kRightClick = 1,
    kShiftLeftClick = 2,
    kShiftRightClick = 3,
};

// One button of the bar, in client pixels of the strip as shown.
struct BarButton {
    // What the hit test takes, right and bottom exclusive: the drawn pixels
    // less the last column and row, which belong to no button (at a higher
    // DPI, the columns and rows they grow into).
    Rect area;
    Rect drawn;  // the pixels drawn for the button, right and bottom exclusive
    int command = 0;  // the number the button reports in its events
    int flags = 0;    // ButtonFlag bits
    bool isActive = true;
};

// The first button, in index order, whose area holds the point, left and
// top inclusive, right and bottom exclusive; -1 for none.
int buttonAt(const std::vector<BarButton>& buttons, Point client);
