#pragma once
#include <cstdint>
#include <memory>

#include "transparency/EdgeTree.h"

// How one polygon joins the region built so far.
enum class RegionCombine : uint8_t {
    Or,   // a foreground outline: added
    Xor,  // a hole: toggled out of the outline around it
};

// A polygon corner laid out like the system's POINT (two 32-bit coordinates),
// so the points go to the polygon-region call as they are. Corner (x, y) is
// the top-left corner of pixel (x, y).
struct RegionPoint {
    int32_t x;
    int32_t y;
};

struct RegionPolygon {
    std::unique_ptr<RegionPoint[]> points;  // closed: the last point joins the first
    int count = 0;
    RegionCombine combine = RegionCombine::Or;
    int level = 1;  // 1 for an outermost outline, 2 for a hole in one, and so on
    RegionPoint least{0, 0};     // the smallest x and y of the points
    RegionPoint greatest{0, 0};  // the largest x and y
};

// The window region as a list of polygons: starting from an empty region,
// each polygon, filled with the alternate (even-odd) rule, is combined in
// with its operation, in order. The order is the tree's: an outline before
// the outlines inside it, siblings in the order found. A pixel belongs to a
// polygon when its centre lies inside it, as in the system's polygon regions,
// so the polygon (0,0) (10,0) (10,10) (0,10) covers pixels 0 to 9 each way.
class RegionPolygons {
public:
    // Replaces the list by the outlines of the tree under `root`. Returns
    // false, leaving the list empty, when memory is exhausted.
    bool buildFrom(const EdgeTreeNode& root);
    void clear();
    int size() const { return count; }
    const RegionPolygon& operator[](int i) const { return polygons[static_cast<size_t>(i)]; }

private:
    std::unique_ptr<RegionPolygon[]> polygons;
    int count = 0;
};

// The pixels the region covers, width x height bytes row by row, 1 inside:
// the region drawn without the system, for pictures of it. Null when memory
// is exhausted or a side is not positive.
std::unique_ptr<uint8_t[]> regionCoverage(const RegionPolygons& polygons, int width, int height);
