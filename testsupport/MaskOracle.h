#pragma once
#include <cstdint>
#include <vector>

#include "image/ImageData.h"

// What the window region of a cleaned mask should be, worked out by plain
// flood fills, without outlines or scan lines.
//
// Foreground regions are 8-connected, background regions 4-connected (a
// cleaned mask has no pixels touching only at a corner, where the two would
// differ). The first level is every foreground region with a pixel in rows
// 0 .. H-2 and columns 0 .. W-2 (the last row and column start no outline).
// A region "fills" itself and every pixel it cuts off from the outside of the
// image; the pieces of its fill that are not the region are the next level,
// each a region of the other value with the pieces it encloses. A pixel's
// level is the number of fills around it; with a nesting depth D it belongs
// to the window region when min(level, D) is odd. There is no region when the
// outlines down to D number kMaxEdgeTreeCalls or more, or when the first
// level fails the size test (union of boxes under 16 both ways, or boxes
// covering under a tenth of the image).
struct ExpectedRegion {
    std::vector<uint8_t> pixels;  // width x height, 1 inside the region (all 0 without a region)
    std::vector<int> levels;      // width x height, the level of every pixel
    bool hasRegion = false;
    int outlineCount = 0;         // outlines down to the nesting depth
    int firstLevelCount = 0;
};

ExpectedRegion expectedRegion(const ImageData& cleanedMask, int nestingDepth);
