#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "arrange/RandomOrder.h"
#include "base/Geometry.h"

// Collect, distribute, center and corner: new places for whole window sets.
// Each takes the windows' rectangles in list order and leaves `exclude`
// (the window held with the mouse) where it is. The work area may lie
// anywhere on the desktop, at negative coordinates too.

// A window's new top-left; its size stays.
struct Placement {
    std::size_t index = 0;
    Point origin;
};

// Placements are applied in the order given, each raising its window to the
// top and activating it, so the last one ends on top.
using Placements = std::vector<Placement>;

// The square the collected windows gather in: side height / 4 − 16, its
// right edge 16 pixels inside the work area's right, its top 16 below the
// work area's top.
Rect collectBox(const Rect& workArea);

// Shuffled, each window centred on a random point of `box` (collectBox, or
// the topmost image's rectangle when Shift is held).
Placements collect(const std::vector<Rect>& windows, const Rect& box, std::optional<std::size_t> exclude,
                   const RandomSource& random);

// Shuffled, each centred on a random point at least 16 pixels inside the
// work area, then moved back so no more than an eighth of it lies beyond
// any of its edges.
Placements distribute(const std::vector<Rect>& windows, const Rect& workArea, std::optional<std::size_t> exclude,
                      const RandomSource& random);

// Shuffled, all centred on the work area's centre.
Placements center(const std::vector<Rect>& windows, const Rect& workArea, std::optional<std::size_t> exclude,
                  const RandomSource& random);

// In list order, every window in the work area's top-right corner. The caller zooms
// all but `exclude` to 1/8 first and passes the rectangles they then have.
Placements corner(const std::vector<Rect>& windows, const Rect& workArea, std::optional<std::size_t> exclude);
