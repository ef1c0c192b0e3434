#pragma once
#include "base/Geometry.h"

// Where the icon bar goes, in screen coordinates.

// At start: centred under the top edge by the work area's right edge.
Point initialBarPosition(const Rect& workArea, Size strip);

// While the bar is dragged: the pointer keeps the client point it grabbed,
// and a top edge that would come within 5 pixels of the screen's top, or
// above it, snaps to the top.
Point draggedBarPosition(Point pointerOnScreen, Point grabPoint);
