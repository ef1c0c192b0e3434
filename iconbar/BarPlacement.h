#pragma once
#include "base/Geometry.h"
#include "base/Monitors.h"

// Where the icon bar goes, in screen coordinates.

// At start: at the top edge of its monitor, centred across the monitor's
// work area.
Point initialBarPosition(const Monitor& monitor, Size strip);

// While the bar is dragged: the pointer keeps the client point it grabbed,
// and a top edge that would come within 5 pixels of the top of the monitor
// under the pointer (`monitorTop`), or above it, snaps to that top.
Point draggedBarPosition(Point pointerOnScreen, Point grabPoint, int monitorTop);
