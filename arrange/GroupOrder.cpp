/*
 * Selects list indices and measures rectangles by arithmetic alone, without calling the window
 * system.
 */
#include "arrange/GroupOrder.h"

std::vector<std::size_t> windowsExcept(std::size_t count, std::optional<std::size_t> exclude) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < count; ++i) {
        // An empty `exclude` equals no index, so every window stays.
        if (i != exclude) indices.push_back(i);
    }
    return indices;
}

// In 64 bits: two far-off edges would overflow their sum.
Point centreOf(const Rect& window) {
    return {static_cast<int>((int64_t(window.left) + window.right) / 2),
            static_cast<int>((int64_t(window.top) + window.bottom) / 2)};
}

// Widening one factor first makes the multiplication 64-bit.
int64_t areaOf(const Rect& window) { return int64_t(window.width()) * window.height(); }
