#pragma once
#include <windows.h>

#include "base/Geometry.h"

// The one reader of the desktop's work area: every placement asks here.
// Read afresh every time: the taskbar may have moved since.
Rect readWorkArea();

// Moves the window to the centre of the work area, keeping its size; its top
// stays inside, so a window taller than the area can still be reached by its
// top edge. `insertAfter` as SetWindowPos takes it; null keeps the z-order.
void centreInWorkArea(HWND window, HWND insertAfter = nullptr);
