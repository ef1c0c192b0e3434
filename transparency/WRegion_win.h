#pragma once
#include <windows.h>

#include "transparency/WRegion.h"

// Makes the window region from the computation's polygons into its `region`:
// the region of the polygons (alternate fill) added or toggled in order, the
// same as one polygon region per outline combined one by one. Returns null, or the name of the Win32 call that failed (with no
// region made and the last error still set) for the caller to report.
const char* buildRegion(WRegion& computation);

// Gives the region to the window, which owns it from then on; does nothing
// without a region. Returns null, or the name of the call that failed.
const char* applyTo(WRegion& computation, HWND window);
