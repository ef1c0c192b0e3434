#include "image/ResizeGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The quotient as the vector loops form it: a single-precision product,
// truncated.
int64_t floatQuotient(int64_t x, float scale) {
    return static_cast<int64_t>(static_cast<float>(x) * scale);
}

}  // namespace

TEST(ResizeGrid, ShrinkBoundaries) {
    ShrinkPlan plan;
    ASSERT_TRUE(buildShrinkPlan(10, 4, plan));  // cells of two pixels
    const int32_t pixels[] = {2, 4, 6, 8};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(plan.boundaries[k].pixel, pixels[k]);
        EXPECT_EQ(plan.boundaries[k].into, 0);
    }
    ASSERT_TRUE(buildShrinkPlan(5, 2, plan));  // cells of 5 units, pixels of 3
    EXPECT_EQ(plan.boundaries[0].pixel, 1);
    EXPECT_EQ(plan.boundaries[0].into, 2);
    EXPECT_EQ(plan.boundaries[1].pixel, 3);
    EXPECT_EQ(plan.boundaries[1].into, 1);
}

TEST(ResizeGrid, GrowCells) {
    struct Case {
        const char* name;
        int size, target;
        std::vector<GrowCell> cells;
    };
    const Case cases[] = {
        {"2 to 5", 2, 5, {{0, 2}, {0, 2}, {0, 2}, {1, 2}, {1, 2}}},
        {"3 to 4", 3, 4, {{0, 3}, {0, 2}, {1, 3}, {1, 1}}},
        {"3 to 2: whole pixels", 3, 2, {{0, 3}, {1, 3}}},
        {"1 to 3", 1, 3, {{0, 1}, {0, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrowPlan plan;
        ASSERT_TRUE(buildGrowPlan(c.size, c.target, plan));
        for (size_t k = 0; k < c.cells.size(); ++k) {
            EXPECT_EQ(plan.cells[k].pixel, c.cells[k].pixel) << "cell " << k;
            EXPECT_EQ(plan.cells[k].weight, c.cells[k].weight) << "cell " << k;
        }
    }
}

// Every part multiplier gives v x into / A for every byte, over every
// boundary of every axis up to 200 units and of some larger ones.
TEST(ResizeGrid, PartMultipliersAreExact) {
    std::vector<std::pair<int, int>> axes;
    for (int target = 1; target < 200; ++target) axes.push_back({target + 2 + target % 7, target});
    std::mt19937 random(42);
    for (int i = 0; i < 8; ++i) {
        const int target = 200 + static_cast<int>(random() % 16000);
        axes.push_back({std::min<int>(16384, target + 2 + static_cast<int>(random() % 5000)), target});
    }
    for (const auto& axis : axes) {
        if (axis.second + 1 >= axis.first) continue;
        ShrinkPlan plan;
        ASSERT_TRUE(buildShrinkPlan(axis.first, axis.second, plan));
        ASSERT_TRUE(plan.isFast) << axis.first << " to " << axis.second;
        for (int k = 0; k < axis.second; ++k) {
            const ShrinkBoundary& b = plan.boundaries[k];
            for (int64_t v = 0; v < 256; ++v) {
                ASSERT_EQ((v * b.partMultiplier) >> 16, v * b.into / plan.units)
                    << axis.first << " to " << axis.second << ", boundary " << k << ", v " << v;
            }
        }
    }
}

// The single-precision divisions equal the integer ones over every value a
// cell or a blend can take, for sources up to the largest the fast loops
// take; one pixel more and the plans leave the work to the plain loops.
TEST(ResizeGrid, FastDivisionsAreExact) {
    for (const int size : {2, 3, 7, 640, 4000, 9999, 12345, 16383, 16384}) {
        GrowPlan grow;
        ASSERT_TRUE(buildGrowPlan(size, size, grow));
        ASSERT_TRUE(grow.isFast);
        for (int64_t y = 0; y <= 255 * int64_t(size); ++y) {
            ASSERT_EQ(floatQuotient(y, grow.inverseSize), y / size) << "size " << size << ", y " << y;
        }
        for (const int target : {1, size / 255, size / 3, size / 2 + 1, size - 2}) {
            if (target < 1 || target + 1 >= size) continue;
            ShrinkPlan shrink;
            ASSERT_TRUE(buildShrinkPlan(size, target, shrink));
            ASSERT_EQ(shrink.isFast, size < 256 * (target + 1));
            if (!shrink.isFast) continue;
            const int64_t units = target + 1;
            for (int64_t x = 0; x <= 255 * size / units + 1; ++x) {
                ASSERT_EQ(floatQuotient(x, shrink.cellScale), x * units / size)
                    << "size " << size << ", target " << target << ", x " << x;
            }
        }
    }
    GrowPlan grow;
    ASSERT_TRUE(buildGrowPlan(16385, 20000, grow));
    EXPECT_FALSE(grow.isFast);
    ShrinkPlan shrink;
    ASSERT_TRUE(buildShrinkPlan(16385, 100, shrink));
    EXPECT_FALSE(shrink.isFast);
}
