/*
 * Checks the bounds from both sides: records within them must come back exactly as written, and
 * records beyond them must satisfy every bound, whatever the numbers.
 */
#include "layoutfile/RestoredPlace.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// Sets a path and the four numbers that restoredPlace reads; the other fields keep their defaults.
LayoutRecord placedRecord(int left, int top, int width, int height) {
    LayoutRecord record;
    record.path = "C:\\a.gif";
    record.left = left;
    record.top = top;
    record.width = width;
    record.height = height;
    return record;
}

TEST(RestoredPlace, KeepsOrdinaryRecordsAsWritten) {
    struct Case {
        const char* name;
        int left, top, width, height;
    };
    // The last row is exactly at the bound: 8192 * 8192 = 67108864 = 64 * 1024 * 1024. Only a
    // larger area is shrunk, so it stays.
    const Case cases[] = {
        {"on screen", 412, 96, 640, 480},
        {"left of and above the screen", -300, -20, 186, 173},
        {"single pixel", 0, 0, 1, 1},
        {"longest side", 10, 10, kMaxRestoredSide, 100},
        {"largest area", 5, 5, 8192, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Right and bottom are sums, as in -300 + 186 = -114 for the second row.
        const Rect wanted{c.left, c.top, c.left + c.width, c.top + c.height};
        EXPECT_EQ(restoredPlace(placedRecord(c.left, c.top, c.width, c.height)), wanted);
    }
}

TEST(RestoredPlace, BoundsWhatNoWindowCouldShow) {
    struct Case {
        const char* name;
        int left, top, width, height;
    };
    // The last row has sides within bounds but 16384 * 9000 = 147456000 pixels. The scale is about
    // 0.6746, which gives 11052 by 6071.
    const Case cases[] = {
        {"zero size", 0, 0, 0, 0},
        {"negative size", 0, 0, -5, -7},
        {"one side far too long", 0, 0, INT_MAX, 10},
        {"both sides at the limit", 0, 0, kMaxRestoredSide, kMaxRestoredSide},
        {"huge square", 0, 0, 1000000, 1000000},
        {"corner at the end of int", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"corner at the other end", INT_MIN, INT_MIN, 100, 100},
        {"wide strip over the area", 0, 0, kMaxRestoredSide, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect place = restoredPlace(placedRecord(c.left, c.top, c.width, c.height));
        EXPECT_GE(place.width(), 1);
        EXPECT_GE(place.height(), 1);
        EXPECT_LE(place.width(), kMaxRestoredSide);
        EXPECT_LE(place.height(), kMaxRestoredSide);
        EXPECT_LE(static_cast<long long>(place.width()) * place.height(), kMaxRestoredPixels);
        EXPECT_LE(std::abs(place.left), kMaxRestoredCoordinate);
        EXPECT_LE(std::abs(place.top), kMaxRestoredCoordinate);
        // Sides outside the range are clamped one by one, which changes the shape: INT_MAX by 10
        // becomes 16384 by 10. The ratio is therefore compared only when both sides were in range.
        if (c.width > 0 && c.height > 0 && c.width <= kMaxRestoredSide && c.height <= kMaxRestoredSide) {
            // Shrunk for its area only: the shape stays within a pixel's rounding.
            const double wanted = static_cast<double>(c.width) / c.height;
            const double got = static_cast<double>(place.width()) / place.height();
            // Flooring takes less than a pixel off each side. The height's loss can shift the
            // ratio by up to wanted / height, the width's by up to 1 / height, and the tolerance
            // is their sum.
            EXPECT_NEAR(got, wanted, wanted / place.height() + 1.0 / place.height());
        }
    }
}

}  // namespace
