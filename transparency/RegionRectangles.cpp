#include "transparency/RegionRectangles.h"

#include <algorithm>
#include <utility>

namespace {

// A vertical edge of an outline: it flips the pixels from x on, in the rows
// from top to bottom - 1.
struct VerticalEdge {
    int32_t x;
    int32_t top;
    int32_t bottom;
    int polygon;  // its index in the list, which is the order of combining
};

// Where a row's coverage goes in or out, left to right, starting outside. The
// same x twice is no change at all: the even-odd rule.
using Boundaries = NothrowArray<int32_t>;

// `out` = `covered` combined with the even-odd inside of `flips` (sorted).
bool combineRow(const Boundaries& covered, const VerticalEdge* flips, size_t flipCount, RegionCombine combine,
                Boundaries& out) {
    out.clear();
    size_t i = 0, j = 0;
    bool inCovered = false, inPolygon = false, inside = false;
    while (i < covered.size() || j < flipCount) {
        const int32_t x = std::min(i < covered.size() ? covered[i] : INT32_MAX, j < flipCount ? flips[j].x : INT32_MAX);
        for (; i < covered.size() && covered[i] == x; ++i) inCovered = !inCovered;
        for (; j < flipCount && flips[j].x == x; ++j) inPolygon = !inPolygon;
        const bool now = combine == RegionCombine::Or ? (inCovered || inPolygon) : (inCovered != inPolygon);
        if (now != inside) {
            if (!out.push(x)) return false;
            inside = now;
        }
    }
    return true;
}

bool sameBoundaries(const Boundaries& a, const Boundaries& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// Adds the rectangles of the polygons to `rects`; false when memory runs out.
bool appendRectangles(const RegionPolygons& polygons, NothrowArray<RegionRect>& rects) {
    NothrowArray<VerticalEdge> edges;
    NothrowArray<int32_t> eventRows;  // the rows where an edge begins or ends
    for (int n = 0; n < polygons.size(); ++n) {
        const RegionPolygon& polygon = polygons[n];
        for (int i = 0; i < polygon.count; ++i) {
            const RegionPoint& a = polygon.points[i];
            const RegionPoint& b = polygon.points[i + 1 < polygon.count ? i + 1 : 0];
            if (a.x != b.x || a.y == b.y) continue;
            const VerticalEdge edge{a.x, std::min(a.y, b.y), std::max(a.y, b.y), n};
            if (!edges.push(edge) || !eventRows.push(edge.top) || !eventRows.push(edge.bottom)) return false;
        }
    }
    std::sort(edges.begin(), edges.end(), [](const VerticalEdge& a, const VerticalEdge& b) { return a.top < b.top; });
    std::sort(eventRows.begin(), eventRows.end());
    eventRows.truncate(static_cast<size_t>(std::unique(eventRows.begin(), eventRows.end()) - eventRows.begin()));

    // Between two event rows every row crosses the same edges, so it is
    // covered the same way: one band, worked out once.
    NothrowArray<VerticalEdge> active;
    Boundaries band, row, combined;
    int32_t bandTop = 0;
    size_t nextEdge = 0;
    for (const int32_t y : eventRows) {
        size_t kept = 0;
        for (const VerticalEdge& edge : active) {
            if (edge.bottom > y) active[kept++] = edge;
        }
        active.truncate(kept);
        for (; nextEdge < edges.size() && edges[nextEdge].top == y; ++nextEdge) {
            if (!active.push(edges[nextEdge])) return false;
        }
        std::sort(active.begin(), active.end(), [](const VerticalEdge& a, const VerticalEdge& b) {
            return a.polygon != b.polygon ? a.polygon < b.polygon : a.x < b.x;
        });
        row.clear();
        for (size_t first = 0; first < active.size();) {
            size_t last = first;
            while (last < active.size() && active[last].polygon == active[first].polygon) ++last;
            const RegionCombine combine = polygons[active[first].polygon].combine;
            if (!combineRow(row, &active[first], last - first, combine, combined)) return false;
            std::swap(row, combined);
            first = last;
        }
        if (sameBoundaries(row, band)) continue;
        for (size_t i = 0; i + 1 < band.size(); i += 2) {
            if (!rects.push({band[i], bandTop, band[i + 1], y})) return false;
        }
        std::swap(band, row);
        bandTop = y;
    }
    return true;
}

}  // namespace

bool RegionRectangles::buildFrom(const RegionPolygons& polygons) {
    rects.clear();
    if (appendRectangles(polygons, rects)) return true;
    rects.clear();
    return false;
}
