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

// One button of the bar, in client pixels of the strip.
struct BarButton {
    // Right and bottom name the last column and row drawn for the button, and
    // the hit test leaves them out: the column at each button's right edge and
    // the strip's bottom row belong to no button.
    Rect area;
    int command = 0;  // the number the button reports in its events
    int flags = 0;    // ButtonFlag bits
    bool isActive = true;
};

// The first button, in index order, whose area holds the point, left and
// top inclusive, right and bottom exclusive; -1 for none.
int buttonAt(const std::vector<BarButton>& buttons, Point client);

// The pixels drawn for a button: its area with the last column and row in.
Rect drawnArea(const Rect& area);
