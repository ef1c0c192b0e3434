#pragma once
#include "base/Geometry.h"

// Where a press lands in an image window and how far the pointer must
// travel before a press becomes a drag. Client coordinates for zones,
// screen coordinates for distances.

enum class MouseZone {
    ResizeCorner,  // the bottom-right 11 x 11 pixels
    RotateStrip,   // the top 11 rows of the middle third
    Move,          // everywhere else
};

MouseZone zoneAt(Point client, Size clientSize);

// Over the splash image, the inner part shows the pointing hand: a click
// there opens the help.
bool isSplashHotSpot(Point client, Size clientSize);

// A left press in the move zone becomes a move, and its release no click.
bool hasLeftClickDistance(Point press, Point now);
// A press in the rotate strip turns the image; only sideways travel counts.
bool hasRotateDistance(Point press, Point now);
// A right press becomes a drag of the file out of the program.
bool hasRightDragDistance(Point press, Point now);
