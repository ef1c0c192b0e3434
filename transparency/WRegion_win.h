#pragma once
#include <windows.h>

#include "transparency/WRegion.h"

// Makes the window region from the computation's polygons into its `region`:
// from an empty region, each polygon (alternate fill) is added or toggled in
// order. Returns false, with no region, when a region cannot be made.
bool buildRegion(WRegion& computation);

// Gives the region to the window, which owns it from then on; does nothing
// without a region.
void applyTo(WRegion& computation, HWND window);
