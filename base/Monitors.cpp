/*
 * Picks the monitor a rectangle belongs to and brings a rectangle that lies on none back into
 * view. nearestMonitor compares shared area first and squared distance second; placeOnSomeMonitor
 * takes its choice and moves the place only when the two share nothing.
 */
#include "base/Monitors.h"

#include <algorithm>
#include <cstdint>

namespace {

int64_t overlapArea(const Rect& a, const Rect& b) {
    const int64_t width = int64_t(std::min(a.right, b.right)) - std::max(a.left, b.left);
    const int64_t height = int64_t(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
    // Both must be positive: rectangles apart on both axes give two negative numbers, whose
    // product would look like an overlap.
    return width > 0 && height > 0 ? width * height : 0;
}

// The gap between two spans on one axis; 0 when they touch or overlap.
int64_t gapBetween(int startA, int endA, int startB, int endB) {
    if (int64_t(endA) <= startB) return int64_t(startB) - endA;
    if (int64_t(endB) <= startA) return int64_t(startA) - endB;
    return 0;
}

int64_t squaredDistance(const Rect& a, const Rect& b) {
    const int64_t dx = gapBetween(a.left, a.right, b.left, b.right);
    const int64_t dy = gapBetween(a.top, a.bottom, b.top, b.bottom);
    return dx * dx + dy * dy;
}

// The start of a span of `length` kept inside [start, end); a span longer
// than that keeps its start at `start`.
int keptInside(int position, int length, int start, int end) {
    // The outer max lets `start` win: a length of 3000 in 0 to 1920 gives -1080, then 0.
    return std::max(start, std::min(position, end - length));
}

}  // namespace

std::size_t nearestMonitor(const std::vector<Monitor>& monitors, const Rect& place) {
    std::size_t best = 0;
    // Below any real overlap, so the first monitor is taken even when it shares nothing.
    int64_t bestOverlap = -1;
    int64_t bestDistance = INT64_MAX;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const int64_t overlap = overlapArea(monitors[i].bounds, place);
        const int64_t distance = squaredDistance(monitors[i].bounds, place);
        // Strict comparisons keep the first of equals; distance counts only while no monitor
        // overlaps.
        if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
            best = i;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best;
}

Rect placeOnSomeMonitor(const std::vector<Monitor>& monitors, const Rect& place) {
    const Monitor& nearest = monitors[nearestMonitor(monitors, place)];
    if (overlapArea(nearest.bounds, place) > 0) return place;
    const Rect& area = nearest.workArea;
    return rectAt({keptInside(place.left, place.width(), area.left, area.right),
                   keptInside(place.top, place.height(), area.top, area.bottom)},
                  place.size());
}
