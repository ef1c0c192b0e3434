/*
 * Flattens a tree of outlines into a list of polygons and paints such a list as one byte per
 * pixel. Building walks the tree twice, first to count the outlines and then to copy them, and the
 * finished list is installed only when complete. Painting applies the polygons in list order,
 * since a hole can only be toggled out of an outline already painted.
 */
#include "transparency/RegionPolygons.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "transparency/Mask.h"

bool RegionPolygons::buildFrom(const EdgeTreeNode& root) {
    // Emptied first, so every early return below leaves an empty list.
    clear();
    size_t outlineCount = 0;
    for (const EdgeTreeNode* node = &root; node; node = nextInTreeOrder(node)) {
        if (!node->contour.empty()) ++outlineCount;
    }
    if (outlineCount == 0) return true;
    std::unique_ptr<RegionPolygon[]> built(new (std::nothrow) RegionPolygon[outlineCount]);
    if (!built) return false;
    size_t index = 0;
    for (const EdgeTreeNode* node = &root; node; node = nextInTreeOrder(node)) {
        // The same test as in the counting pass; if the two differed, index could run past the
        // array.
        if (node->contour.empty()) continue;
        RegionPolygon& polygon = built[index++];
        polygon.points.reset(new (std::nothrow) RegionPoint[node->contour.size()]);
        if (!polygon.points) return false;
        RegionPoint* out = polygon.points.get();
        // Starting the greatest at 0 relies on coordinates never being negative.
        int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = 0, maxY = 0;
        for (const OutlinePoint& p : node->contour) {
            *out++ = {p.x, p.y};
            minX = std::min<int32_t>(minX, p.x);
            minY = std::min<int32_t>(minY, p.y);
            maxX = std::max<int32_t>(maxX, p.x);
            maxY = std::max<int32_t>(maxY, p.y);
        }
        polygon.count = static_cast<int>(node->contour.size());
        polygon.combine = node->value == kMaskForeground ? RegionCombine::Or : RegionCombine::Xor;
        polygon.level = levelOf(*node);
        polygon.least = {minX, minY};
        polygon.greatest = {maxX, maxY};
    }
    polygons = std::move(built);
    count = static_cast<int>(outlineCount);
    return true;
}

void RegionPolygons::clear() {
    polygons.reset();
    count = 0;
}

std::unique_ptr<uint8_t[]> regionCoverage(const RegionPolygons& polygons, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The trailing () zeroes the coverage, the empty region to start from; flips is cleared for
    // each polygon instead.
    std::unique_ptr<uint8_t[]> covered(new (std::nothrow) uint8_t[size]());
    std::unique_ptr<uint8_t[]> flips(new (std::nothrow) uint8_t[size]);
    if (!covered || !flips) return nullptr;
    for (int n = 0; n < polygons.size(); ++n) {
        const RegionPolygon& polygon = polygons[n];
        // A vertical edge at x flips every pixel centre from x on in the rows
        // it spans; marking the flip at x and running along each row gives the
        // even-odd inside.
        std::fill(flips.get(), flips.get() + size, uint8_t{0});
        for (int i = 0; i < polygon.count; ++i) {
            const RegionPoint& a = polygon.points[i];
            const RegionPoint& b = polygon.points[(i + 1) % polygon.count];
            if (a.x != b.x || a.x >= width) continue;
            // An edge left of the picture still flips the whole visible row, so it is moved to
            // column 0 rather than dropped.
            const int x = std::max(a.x, 0);
            // The lower end is excluded, so edges that meet at a corner do not both flip its row.
            for (int y = std::max(std::min(a.y, b.y), 0); y < std::min(std::max(a.y, b.y), height); ++y) {
                flips[static_cast<size_t>(y) * width + x] ^= 1;
            }
        }
        for (int y = 0; y < height; ++y) {
            const uint8_t* flip = flips.get() + static_cast<size_t>(y) * width;
            uint8_t* out = covered.get() + static_cast<size_t>(y) * width;
            uint8_t parity = 0;
            for (int x = 0; x < width; ++x) {
                parity ^= flip[x];
                // With an outline from x 0 to 10 and a hole from 3 to 5, the hole's parity is 1 at
                // pixels 3 and 4, where 1 ^ 1 leaves 0.
                out[x] = polygon.combine == RegionCombine::Or ? (out[x] | parity) : (out[x] ^ parity);
            }
        }
    }
    return covered;
}
