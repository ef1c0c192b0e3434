/*
 * Checks the tiling in two ways: a table compares whole results with cells worked out by hand, and
 * a sweep over many window counts checks rules that hold for any grid. The table pins the exact
 * rounding, the choice of columns and the empty results; the sweep catches cells that overlap or
 * leave the area.
 */
#include "arrange/Tiling.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "testsupport/GeometryPrinting.h"

namespace {

Rect square(int left, int top, int side) { return {left, top, left + side, top + side}; }

}  // namespace

TEST(Tiling, WorkedGridsGiveTheirExactCells) {
    struct Case {
        const char* name;
        Rect area;
        std::size_t count;
        bool keepAspect;
        std::vector<Rect> expected;
    };
    // In the 110 x 100 case, q is about 2.1: 3 columns give a side of min(36, 50) = 36 and 2 give
    // min(55, 50) = 50, so 2 win, with gaps of (110 - 100) / 3 = 3.
    const Case cases[] = {
        {"five inside a 401 x 301 image: 3 + 2, the short row spread",
         {100, 100, 500, 400}, 5, false,
         {square(100, 111, 133), square(233, 111, 133), square(366, 111, 133), square(145, 255, 133),
          square(323, 255, 133)}},
        {"three across the screen count as six",
         screenTileArea({0, 0, 1024, 768}), 3, true,
         {square(16, 41, 331), square(347, 41, 331), square(678, 41, 331)}},
        {"one inside a square: the whole of it", {0, 0, 99, 99}, 1, false, {square(0, 0, 100)}},
        {"the lower column count wins when its cells are larger",
         {0, 0, 109, 99}, 4, false, {square(3, 0, 50), square(56, 0, 50), square(3, 50, 50), square(56, 50, 50)}},
        {"the upper column count wins a tie", {0, 0, 299, 99}, 2, false, {square(33, 0, 100), square(166, 0, 100)}},
        {"cells under 8 pixels: nothing", {0, 0, 99, 99}, 170, false, {}},
        {"no windows: nothing", {0, 0, 99, 99}, 0, true, {}},
        {"an empty area: nothing", {10, 10, 5, 50}, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tileCells(c.area, c.count, c.keepAspect), c.expected);
    }
}

TEST(Tiling, CellsAreSquaresInsideTheAreaWithoutOverlap) {
    for (std::size_t count = 1; count <= 160; ++count) {
        for (bool keepAspect : {false, true}) {
            // A negative left edge checks that positions start from the area's corner and not from
            // 0.
            const Rect area{-30, 20, 1250, 700};
            const std::vector<Rect> cells = tileCells(area, count, keepAspect);
            SCOPED_TRACE(std::to_string(count) + (keepAspect ? " keeping aspect" : ""));
            // Stops the test on a wrong count; an empty result would otherwise pass the loops
            // below unchecked.
            ASSERT_EQ(cells.size(), count);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Rect& a = cells[i];
                EXPECT_EQ(a.width(), a.height());
                EXPECT_GE(a.width(), 8);
                // One pixel past right and bottom is allowed because tileCells counts those edges
                // in the width and height.
                EXPECT_TRUE(a.left >= area.left && a.top >= area.top && a.right <= area.right + 1 &&
                            a.bottom <= area.bottom + 1)
                    << i;
                for (std::size_t j = 0; j < i; ++j) {
                    const Rect& b = cells[j];
                    // Two cells are apart if one ends at or before the other's start on either
                    // axis, so touching edges pass.
                    EXPECT_TRUE(a.left >= b.right || b.left >= a.right || a.top >= b.bottom || b.top >= a.bottom)
                        << i << " overlaps " << j;
                }
            }
        }
    }
}
