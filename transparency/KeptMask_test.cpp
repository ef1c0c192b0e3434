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
        const size_t firstBytes = kept.heldBytes();
        kept.keep(std::move(first));
        ImagePtr next = kept.take(c.nextWidth, c.nextHeight);
        ASSERT_TRUE(next);
        // A buffer freed first may come back from the allocator at the same
        // address: a new one shows in the bytes held.
        if (c.isReused) {
            EXPECT_EQ(next->bits.get(), firstBits);
        }
        EXPECT_EQ(kept.heldBytes() == firstBytes, c.isReused);
        EXPECT_TRUE(hasShape(*next, c.nextWidth, c.nextHeight, 8));
        EXPECT_EQ(next->bmiColors[1].rgbRed, 0);  // the mask colours: 0 white, 1 black
        EXPECT_EQ(next->bmiColors[0].rgbRed, 255);
        // Every row lies inside the buffer, one stride after the other.
        const size_t stride = strideFor(c.nextWidth, 8);
        EXPECT_EQ(next->rows[c.nextHeight - 1], next->bits.get() + (c.nextHeight - 1) * stride);
        EXPECT_LE(stride * c.nextHeight, kept.heldBytes());
    }
}

TEST(KeptMask, RefusesSidesNoMaskTakes) {
    KeptMask kept;
    EXPECT_FALSE(kept.take(0, 10));
    EXPECT_FALSE(kept.take(kMaxMaskSide + 1, 10));
}

// Windows come and go, grow and shrink; after each step the program holds one
// buffer for the largest picture shown, made ahead when it is worth it, and
// frees it once every picture needs under a quarter of it.
TEST(KeptMask, HoldsOneBufferForTheLargestClaim) {
    const int a = 0, b = 0, c = 0;  // three windows
    struct Step {
        const char* name;
        const int* user;
        int width, height;  // 0 x 0: the window closes
        size_t heldBytes;
    };
    const Step steps[] = {
        {"a small picture: a fresh mask is cheap", &a, 200, 100, 0},
        {"a large picture: its mask made ahead", &b, 2000, 1000, 2000000},
        {"a smaller one beside it", &c, 1200, 1000, 2000000},
        {"the small one grows, not past the buffer", &a, 700, 1000, 2000000},
        {"the largest closes: the buffer still serves", &b, 0, 0, 2000000},
        {"one grows past it: a larger buffer", &c, 3000, 1000, 3000000},
        {"it shrinks to a third", &c, 1000, 1000, 3000000},
        {"it closes: the rest need under a quarter", &c, 0, 0, 0},
        {"a claim past the buffer made again", &a, 1500, 1000, 1500000},
        {"the last window closes", &a, 0, 0, 0},
    };
    KeptMask kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.width == 0) {
            kept.release(step.user);
        } else {
            kept.claim(step.user, step.width, step.height);
        }
        EXPECT_EQ(kept.heldBytes(), step.heldBytes);
    }
}

// A cut right after its picture opened waits for the buffer being made for
// it and gets that buffer, whole and written; a cut of a smaller picture
// meanwhile reuses it.
TEST(KeptMask, CutsTakeTheBufferMadeAhead) {
    const int large = 0, small = 0;
    KeptMask kept;
    kept.claim(&large, 2000, 1000);
    kept.claim(&small, 600, 400);
    ImagePtr mask = kept.take(2000, 1000);
    ASSERT_TRUE(mask);
    EXPECT_TRUE(hasShape(*mask, 2000, 1000, 8));
    EXPECT_EQ(kept.heldBytes(), 2000000u);
    EXPECT_EQ(mask->rows[999][1999], 0);  // the page written ahead
    const uint8_t* made = mask->bits.get();
    kept.keep(std::move(mask));

    ImagePtr smaller = kept.take(600, 400);
    ASSERT_TRUE(smaller);
    EXPECT_EQ(smaller->bits.get(), made);
    kept.keep(std::move(smaller));
    kept.release(&large);  // the small one alone: far less than the buffer
    EXPECT_EQ(kept.heldBytes(), 0u);
    kept.release(&small);
}

// Claims that change while a buffer is being made, then the owner gone with
// one in flight: every thread is joined, nothing leaks (the sanitizers tell).
TEST(KeptMask, ClaimsChangingWhileABufferIsMade) {
    const int users[4] = {};
    for (int round = 0; round < 8; ++round) {
        KeptMask kept;
        for (int i = 0; i < 4; ++i) kept.claim(&users[i], 1100 + 300 * ((round + i) % 4), 1000);
        kept.release(&users[round % 4]);
        if (round % 2) kept.keep(kept.take(1200, 1000));
        kept.claim(&users[0], 2500, 1000);
    }
}
}  // namespace
