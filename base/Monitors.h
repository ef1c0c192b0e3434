#pragma once
#include <cstddef>
#include <vector>

#include "base/Geometry.h"

// The desktop's monitors as plain rectangles, and the placement rules that
// pick one. Screen coordinates: the primary monitor starts at 0, 0, and a
// monitor left of or above it has a negative origin.
struct Monitor {
    Rect bounds;    // the whole screen of the monitor
    Rect workArea;  // its bounds less the taskbar and docked bars
};

// The index of the monitor nearest `place`: the one it overlaps most, or,
// when it overlaps none, the one at the least distance from it; the first
// of equals. `monitors` is not empty.
std::size_t nearestMonitor(const std::vector<Monitor>& monitors, const Rect& place);

// Where a window saved at `place` reopens: where it was when it overlaps
// any monitor; otherwise moved, keeping its size, into the work area of
// the nearest monitor (its top-left corner inside when it is larger).
// `monitors` is not empty.
Rect placeOnSomeMonitor(const std::vector<Monitor>& monitors, const Rect& place);
