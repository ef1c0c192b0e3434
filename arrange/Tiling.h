#pragma once
#include <cstddef>
#include <vector>

#include "base/Geometry.h"

// Square cells for tiling image windows inside a rectangle: inside the
// topmost image ("Tile Inside") or across the screen ("tile" and "Replace
// Tile").

// The cell of each of `count` windows, by list index, inside `area` (right
// and bottom exclusive, yet counted in the width and height as the grid has
// always done). With `keepAspect` the grid has at least six cells. Empty
// when there are no windows or the cells would be under 8 pixels: then
// nothing changes. Each window is resized into its cell and raised, in list
// order.
std::vector<Rect> tileCells(const Rect& area, std::size_t count, bool keepAspect);

// The area the screen tiling fills: the work area less 16 pixels each side.
Rect screenTileArea(const Rect& workArea);
