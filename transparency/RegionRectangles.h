#pragma once
#include <cstdint>

#include "transparency/NothrowArray.h"
#include "transparency/RegionPolygons.h"

// A rectangle laid out like the system's RECT: right and bottom exclusive.
struct RegionRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The region of a list of polygons as rectangles, the form the system makes
// a region from in one call: bands of rows, top to bottom, each band's
// rectangles left to right, apart from one another and all of the band's
// height. Two bands that meet differ in their columns (else they would be
// one).
class RegionRectangles {
public:
    // Replaces the rectangles by those of the polygons combined in order, as
    // RegionPolygons describes. Outlines run along pixel edges, so only
    // their vertical edges decide which pixels they cover. Returns false,
    // leaving no rectangles, when memory is exhausted.
    bool buildFrom(const RegionPolygons& polygons);
    int size() const { return static_cast<int>(rects.size()); }
    const RegionRect* data() const { return rects.begin(); }
    const RegionRect& operator[](int i) const { return rects[static_cast<size_t>(i)]; }

private:
    NothrowArray<RegionRect> rects;
};
