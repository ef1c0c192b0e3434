#pragma once
#include <windows.h>

#include <vector>

#include "base/Geometry.h"
#include "base/Monitors.h"

// The one reader of the monitors' work areas: every placement asks here for
// the work area of the monitor it concerns. Read afresh every time: the
// taskbar may have moved, and a monitor may have come or gone, since.

// The work area of the monitor nearest the window: its own operations.
Rect readWorkArea(HWND window);
// The monitor nearest a screen rectangle.
Monitor readMonitorNear(const Rect& place);
// Every monitor of the desktop, the primary first.
std::vector<Monitor> readMonitors();

// Moves the window to the centre of the work area of its monitor, keeping
// its size; its top stays inside, so a window taller than the area can
// still be reached by its top edge. `insertAfter` as SetWindowPos takes it;
// null keeps the z-order.
void centreInWorkArea(HWND window, HWND insertAfter = nullptr);
