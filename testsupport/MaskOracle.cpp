/*
 * Works out the expected window region of a mask by flood fills alone. A raster scan finds the
 * first-level foreground regions and makes each a Piece, holding the region and the fill it closes
 * off. A work stack then splits each fill into the pieces its region leaves over, which become the
 * next level, until nothing is enclosed. Each fill raises the level of its pixels, and at the end
 * the outline count and the box sizes gathered on the way decide whether those levels become a
 * region.
 */
#include "testsupport/MaskOracle.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "transparency/EdgeTree.h"

namespace {

// Pixels are numbered row by row, y * width + x; at() checks nothing, so neighbours go through
// inside() first.
struct Grid {
    int width, height;
    size_t at(int x, int y) const { return static_cast<size_t>(y) * width + x; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Every pixel connected to `start` through pixels for which `member` holds,
// with 4 or 8 neighbours.
template <typename Member>
std::vector<size_t> floodFill(const Grid& grid, size_t start, bool eightWay, Member member) {
    std::vector<uint8_t> seen(static_cast<size_t>(grid.width) * grid.height, 0);
    std::vector<size_t> found{start}, work{start};
    // Marked when queued, not when taken off, so a pixel enters the list once. The start itself is
    // not tested against member.
    seen[start] = 1;
    while (!work.empty()) {
        const size_t p = work.back();
        work.pop_back();
        const int x = static_cast<int>(p % grid.width), y = static_cast<int>(p / grid.width);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (!eightWay && dx != 0 && dy != 0)) continue;
                if (!grid.inside(x + dx, y + dy)) continue;
                const size_t q = grid.at(x + dx, y + dy);
                if (seen[q] || !member(q)) continue;
                seen[q] = 1;
                found.push_back(q);
                work.push_back(q);
            }
        }
    }
    // The order is that of the search, not raster order; a caller that needs raster order has to
    // sort.
    return found;
}

// The fill is kept in raster order, which the split into inner pieces relies on. Values alternate
// with the level: 1 on odd levels, 0 on even ones.
struct Piece {
    std::vector<size_t> fill;  // the region and all it encloses
    std::vector<uint8_t> isRegion;  // per pixel of the image: in the region itself
    int level;
    uint8_t value;
};

}  // namespace

// With a nesting depth of 0 or less the levels are still worked out, but hasRegion stays false and
// the pixels stay 0.
ExpectedRegion expectedRegion(const ImageData& mask, int nestingDepth) {
    const Grid grid{imageWidth(mask), mask.height};
    const size_t pixelCount = static_cast<size_t>(grid.width) * grid.height;
    const auto value = [&](size_t p) { return mask.rows[p / grid.width][p % grid.width]; };
    ExpectedRegion expected;
    expected.pixels.assign(pixelCount, 0);
    expected.levels.assign(pixelCount, 0);

    std::vector<Piece> work;
    std::vector<uint8_t> claimed(pixelCount, 0);
    // First level: foreground regions reaching into the scanned area, with
    // their boxes for the size test.
    int64_t boxArea = 0;
    int unionLeft = INT_MAX, unionTop = INT_MAX, unionRight = -1, unionBottom = -1;
    for (int y = 0; y + 1 < grid.height; ++y) {
        for (int x = 0; x + 1 < grid.width; ++x) {
            const size_t start = grid.at(x, y);
            // An enclosing region has a pixel above whatever it encloses, so the scan meets it
            // first and its fill has claimed the inner regions by the time they are reached.
            if (value(start) != 1 || claimed[start]) continue;
            Piece piece{{}, std::vector<uint8_t>(pixelCount, 0), 1, 1};
            int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
            // The fill is not held to the scanned area: a region found there is followed into the
            // last row and column, and its box grows with it.
            for (size_t p : floodFill(grid, start, true, [&](size_t q) { return value(q) == 1; })) {
                piece.isRegion[p] = 1;
                claimed[p] = 1;
                const int px = static_cast<int>(p % grid.width), py = static_cast<int>(p / grid.width);
                left = std::min(left, px);
                // Right and bottom are exclusive: a lone pixel at x = 5 gives 5 and 6, a width of
                // 1.
                right = std::max(right, px + 1);
                top = std::min(top, py);
                bottom = std::max(bottom, py + 1);
            }
            boxArea += static_cast<int64_t>(right - left) * (bottom - top);
            unionLeft = std::min(unionLeft, left);
            unionRight = std::max(unionRight, right);
            unionTop = std::min(unionTop, top);
            unionBottom = std::max(unionBottom, bottom);
            // The fill: everything the outside cannot reach around the region.
            std::vector<uint8_t> outside(pixelCount, 0);
            for (int by = 0; by < grid.height; ++by) {
                for (int bx = 0; bx < grid.width; ++bx) {
                    const bool border = bx == 0 || by == 0 || bx == grid.width - 1 || by == grid.height - 1;
                    const size_t b = grid.at(bx, by);
                    if (!border || outside[b] || piece.isRegion[b]) continue;
                    // Four neighbours only: with eight, the outside would slip in between two
                    // region pixels that join at a corner.
                    for (size_t p : floodFill(grid, b, false, [&](size_t q) { return !piece.isRegion[q]; })) outside[p] = 1;
                }
            }
            for (size_t p = 0; p < pixelCount; ++p) {
                if (!outside[p]) {
                    piece.fill.push_back(p);
                    claimed[p] = 1;  // whatever lies inside is found from this region, not from the root
                }
            }
            ++expected.firstLevelCount;
            work.push_back(std::move(piece));
        }
    }

    while (!work.empty()) {
        Piece piece = std::move(work.back());
        work.pop_back();
        // Deeper pieces are not counted but are still split, so the levels are complete whatever
        // the depth.
        if (piece.level <= nestingDepth) ++expected.outlineCount;
        std::vector<uint8_t> inFill(pixelCount, 0);
        for (size_t p : piece.fill) {
            inFill[p] = 1;
            // A pixel lies in the fill of every piece around it, and the stack does not run in
            // level order; the maximum keeps the deepest level in any order.
            expected.levels[p] = std::max(expected.levels[p], piece.level);
        }
        // Each 4-connected piece of the fill outside the region is one region
        // of the other value with what it encloses.
        std::vector<uint8_t> taken(pixelCount, 0);
        for (size_t start : piece.fill) {  // in raster order
            if (piece.isRegion[start] || taken[start]) continue;
            Piece inner{{}, std::vector<uint8_t>(pixelCount, 0), piece.level + 1,
                        static_cast<uint8_t>(1 - piece.value)};
            // The test is membership of the outer region, not the pixel's value, so the fill runs
            // on through everything the inner region encloses.
            inner.fill = floodFill(grid, start, false, [&](size_t q) { return inFill[q] && !piece.isRegion[q]; });
            std::vector<uint8_t> inPiece(pixelCount, 0);
            for (size_t p : inner.fill) taken[p] = inPiece[p] = 1;
            // Sorting puts the topmost, then leftmost pixel in front. It borders the outer region,
            // so it belongs to the inner region itself and not to something enclosed, and can
            // start the next fill.
            std::sort(inner.fill.begin(), inner.fill.end());
            const bool eightWay = inner.value == 1;
            for (size_t p : floodFill(grid, inner.fill.front(), eightWay, [&](size_t q) {
                     return inPiece[q] && value(q) == inner.value;
                 })) {
                inner.isRegion[p] = 1;
            }
            work.push_back(std::move(inner));
        }
    }

    const bool tooComplex = expected.outlineCount >= kMaxEdgeTreeCalls;
    // The first test also guards the others: without a region the union is still at its starting
    // values, and an image without pixels would divide by zero. A union of 15 x 15 is too small,
    // 16 x 3 is not. The percentage is cut to a whole number: in a 40 x 40 image boxes of 160
    // pixels give 10 and pass, 159 give 9 and fail. Overlapping boxes count in full each.
    const bool tooSmall = expected.firstLevelCount == 0 ||
                          (unionRight - unionLeft < 16 && unionBottom - unionTop < 16) ||
                          100 * boxArea / (static_cast<int64_t>(grid.width) * grid.height) < 10;
    expected.hasRegion = nestingDepth > 0 && !tooComplex && !tooSmall;
    if (expected.hasRegion) {
        for (size_t p = 0; p < pixelCount; ++p) {
            // At depth 2 an island in a hole has level 3, is capped to 2 and so stays out like the
            // hole; at depth 3 it is in.
            expected.pixels[p] = static_cast<uint8_t>(std::min(expected.levels[p], nestingDepth) % 2);
        }
    }
    return expected;
}
