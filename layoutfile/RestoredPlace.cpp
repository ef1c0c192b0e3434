/*
 * Fits a record into the restore bounds in a fixed order: each side first, then the area, then the
 * corner, from which the rectangle is built.
 */
#include "layoutfile/RestoredPlace.h"

#include <algorithm>
#include <cmath>

namespace {

int clampSide(int side) { return std::clamp(side, 1, kMaxRestoredSide); }

}  // namespace

Rect restoredPlace(const LayoutRecord& record) {
    Size size{clampSide(record.width), clampSide(record.height)};
    const long long area = static_cast<long long>(size.width) * size.height;
    if (area > kMaxRestoredPixels) {
        // Flooring both sides keeps the product under the bound.
        const double scale = std::sqrt(static_cast<double>(kMaxRestoredPixels) / static_cast<double>(area));
        // For 16384 by 16384 the area is four times the bound, so the scale is 0.5 and both sides
        // become 8192.
        size.width = std::max(1, static_cast<int>(size.width * scale));
        size.height = std::max(1, static_cast<int>(size.height * scale));
    }
    const Point corner{std::clamp(record.left, -kMaxRestoredCoordinate, kMaxRestoredCoordinate),
                       std::clamp(record.top, -kMaxRestoredCoordinate, kMaxRestoredCoordinate)};
    return rectAt(corner, size);
}
