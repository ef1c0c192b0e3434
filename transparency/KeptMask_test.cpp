#include "transparency/KeptMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/MaskFixtures.h"
#include "transparency/Mask.h"
#include "transparency/WRegion.h"

namespace {

// A 24-bit picture of a random mask: light grey where the mask is 0; where it
// is 1, greys that step 20 darker along each diagonal, so the tolerance
// decides which of them join the backdrop.
ImagePtr steppedPicture(uint32_t seed, int maxSide) {
    ImagePtr shape = randomStructuredMask(seed, maxSide);
    ImagePtr picture(newImageData());
    const int width = imageWidth(*shape);
    allocatePixels(*picture, width, shape->height, 24);
    for (int y = 0; y < shape->height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto grey = static_cast<uint8_t>(shape->rows[y][x] ? 200 - 20 * ((x + y) % 5) : 200);
            for (int c = 0; c < 3; ++c) picture->rows[y][3 * x + c] = grey;
        }
    }
    return picture;
}

// Everything a cut leaves behind that the window or its failure picture reads.
std::string cutText(WRegion& work, const ImageData& picture, int tolerance, int thinPasses, int nestingDepth) {
    const MaskResult mask = work.buildMask(&picture, 0, 0, tolerance, thinPasses);
    std::string text = "mask " + std::to_string(static_cast<int>(mask)) + "\n";
    if (mask != MaskResult::Built) return text;
    text += "outcome " + std::to_string(static_cast<int>(work.buildEdgeTree(nestingDepth))) + " outlines " +
            std::to_string(work.contourCount) + "\n";
    for (int i = 0; i < work.polygons.size(); ++i) {
        const RegionPolygon& polygon = work.polygons[i];
        text += std::to_string(polygon.level) + (polygon.combine == RegionCombine::Or ? " or" : " xor");
        for (int p = 0; p < polygon.count; ++p) {
            text += " " + std::to_string(polygon.points[p].x) + "," + std::to_string(polygon.points[p].y);
        }
        text += "\n";
    }
    work.paintTrace();  // leaves trace values in the buffer the next cut reuses
    return text + maskToText(*work.mask);
}

TEST(KeptMask, CutsInARowMatchFreshCuts) {
    struct Cut {
        uint32_t pictureSeed;
        int maxSide;
        int tolerance, thinPasses, nestingDepth;
    };
    // One window's cuts in order: the settings change, the picture grows,
    // shrinks a little (the buffer reused with another stride) and a lot
    // (the buffer replaced).
    const Cut cuts[] = {
        {1, 60, 15, 1, 2},  {1, 60, 45, 0, 3},  {1, 60, 85, 2, 1},  {2, 90, 15, 1, 2},
        {3, 61, 25, 1, 4},  {4, 77, 0, 0, 2},   {5, 20, 15, 1, 2},  {5, 20, 100, 0, 2},
        {6, 64, -1, 1, 2},  {7, 63, 35, 3, 5},
    };
    KeptMask kept;
    int step = 0;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE("cut " + std::to_string(step++));
        const ImagePtr picture = steppedPicture(cut.pictureSeed, cut.maxSide);
        WRegion fresh;
        WRegion reusing(&kept);
        EXPECT_EQ(cutText(reusing, *picture, cut.tolerance, cut.thinPasses, cut.nestingDepth),
                  cutText(fresh, *picture, cut.tolerance, cut.thinPasses, cut.nestingDepth));
    }
}

TEST(KeptMask, ReusesTheBufferUnlessItIsTooSmallOrFarTooLarge) {
    struct Case {
        const char* name;
        int firstWidth, firstHeight, nextWidth, nextHeight;
        bool isReused;
    };
    const Case cases[] = {
        {"the same size", 400, 300, 400, 300, true},
        {"a little smaller", 400, 300, 300, 300, true},
        {"a quarter of it", 400, 300, 200, 150, true},
        {"less than a quarter", 400, 300, 196, 150, false},
        {"taller, fewer bytes", 400, 300, 100, 1000, true},
        {"larger", 400, 300, 401, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptMask kept;
        ImagePtr first = kept.take(c.firstWidth, c.firstHeight);
        ASSERT_TRUE(first);
        const uint8_t* firstBits = first->bits.get();
        kept.keep(std::move(first));
        ImagePtr next = kept.take(c.nextWidth, c.nextHeight);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->bits.get() == firstBits, c.isReused);
        EXPECT_TRUE(hasShape(*next, c.nextWidth, c.nextHeight, 8));
        EXPECT_EQ(next->bmiColors[1].rgbRed, 0);  // the mask colours: 0 white, 1 black
        EXPECT_EQ(next->bmiColors[0].rgbRed, 255);
        // Every row lies inside the buffer, one stride after the other.
        const size_t stride = strideFor(c.nextWidth, 8);
        EXPECT_EQ(next->rows[c.nextHeight - 1], next->bits.get() + (c.nextHeight - 1) * stride);
        EXPECT_LE(stride * c.nextHeight, kept.heldBytes());
    }
}

TEST(KeptMask, FitToFreesAFarLargerBuffer) {
    KeptMask kept;
    kept.keep(kept.take(400, 300));
    kept.fitTo(200, 150);  // a quarter: kept
    EXPECT_EQ(kept.heldBytes(), 400u * 300u);
    kept.fitTo(100, 100);
    EXPECT_EQ(kept.heldBytes(), 0u);
    EXPECT_FALSE(kept.take(0, 10));
    EXPECT_FALSE(kept.take(kMaxMaskSide + 1, 10));
}

}  // namespace
