/*
 * Fits square cells into a rectangle. tileCells measures the area, tries two column counts through
 * gridWith, keeps the better grid and places the cells row by row, sharing the leftover pixels out
 * as gaps. Divisions round down to whole pixels, so the cells of a row or column never need more
 * than the area has. If the margins of screenTileArea turn a tiny work area inside out, tileCells
 * returns no cells for it.
 */
#include "arrange/Tiling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t kSmallestSide = 8;
constexpr std::size_t kFewestScreenCells = 6;
constexpr int kScreenMargin = 16;

struct Grid {
    int64_t columns = 0;
    int64_t side = 0;
};

int64_t ceilDivide(int64_t a, int64_t b) { return (a + b - 1) / b; }

Grid gridWith(int64_t columns, int64_t count, int64_t width, int64_t height) {
    // The lower count is 0 when n × W < H, as for one window in a tall narrow area; its side of 0
    // then loses to the upper count.
    if (columns <= 0) return {};
    // The side must fit both ways: five cells in 401 x 301 give min(133, 150) = 133 with 3
    // columns, but min(200, 100) = 100 with 2.
    return {columns, std::min(width / columns, height / ceilDivide(count, columns))};
}

}  // namespace

// Columns near sqrt(n × W / H) make cells closest to square; of the two
// whole counts around it, the one giving the larger side wins, the upper
// one on a tie.
std::vector<Rect> tileCells(const Rect& area, std::size_t count, bool keepAspect) {
    // Widened before subtracting, so that far-apart edges cannot overflow int.
    const int64_t width = int64_t(area.right) - area.left + 1;
    const int64_t height = int64_t(area.bottom) - area.top + 1;
    if (count == 0 || width <= 0 || height <= 0) return {};
    const int64_t n = int64_t(keepAspect ? std::max(count, kFewestScreenCells) : count);
    const double q = std::sqrt(double(n) * double(width) / double(height));
    const Grid above = gridWith(int64_t(std::ceil(q)), n, width, height);
    const Grid below = gridWith(int64_t(std::floor(q)), n, width, height);
    const Grid grid = below.side > above.side ? below : above;
    if (grid.side < kSmallestSide) return {};

    const int64_t rows = ceilDivide(n, grid.columns);
    const int64_t gapY = (height - rows * grid.side) / (rows + 1);
    const int64_t lastRowCount = n % grid.columns;
    std::vector<Rect> cells;
    for (std::size_t i = 0; i < count; ++i) {
        const int64_t column = int64_t(i) % grid.columns, row = int64_t(i) / grid.columns;
        // An incomplete last row spreads its cells evenly.
        const int64_t cellsInRow = row == rows - 1 && lastRowCount != 0 ? lastRowCount : grid.columns;
        // Not negative, as cellsInRow is at most the column count the side was fitted to. Two
        // cells of 133 in 401 leave (401 - 266) / 3 = 45.
        const int64_t gapX = (width - cellsInRow * grid.side) / (cellsInRow + 1);
        const int64_t left = area.left + gapX + column * (grid.side + gapX);
        const int64_t top = area.top + gapY + row * (grid.side + gapY);
        cells.push_back({static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + grid.side),
                         static_cast<int>(top + grid.side)});
    }
    return cells;
}

Rect screenTileArea(const Rect& workArea) {
    return {workArea.left + kScreenMargin, workArea.top + kScreenMargin, workArea.right - kScreenMargin,
            workArea.bottom - kScreenMargin};
}
