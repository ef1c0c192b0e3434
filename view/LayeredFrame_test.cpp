/*
 * Checks fillLayeredFrame by filling small frames from generated pictures and comparing the bytes.
 * Each test goes through filled, which prefills the buffer with a nonzero byte, so a pixel the
 * function failed to write cannot pass for a clear one. The cases cover 32-bit pictures copied
 * unchanged, 24- and 8-bit ones made opaque, scaling up and down, and a depth that yields an empty
 * frame.
 */
#include "view/LayeredFrame.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/ImageBuilders.h"

namespace {

using Frame = std::vector<uint8_t>;

Frame filled(const ImageData& picture, bool stretch, int width, int height) {
    Frame frame(4 * static_cast<size_t>(width) * height, 0x5A);  // not clear, so that clearing shows
    fillLayeredFrame(picture, stretch, frame.data(), width, height);
    return frame;
}

// The frame pixel at (x, y) as blue, green, red, alpha.
std::vector<uint8_t> pixel(const Frame& frame, int width, int x, int y) {
    // Rows follow each other without padding, so in a frame 3 wide, pixel (2, 1) starts at byte 4
    // * (1 * 3 + 2) = 20.
    const auto at = frame.begin() + 4 * (static_cast<ptrdiff_t>(y) * width + x);
    return {at, at + 4};
}

std::vector<uint8_t> opaque(Bgr colour) { return {colour.blue, colour.green, colour.red, 255}; }

const std::vector<uint8_t> kClear{0, 0, 0, 0};

TEST(LayeredFrame, APictureWithAlphaOfTheFramesSizeIsCopiedByteForByte) {
    // The odd, unequal sides would expose swapped width and height.
    const ImagePtr picture = random32(7, 5, 11);
    EXPECT_EQ(filled(*picture, false, 7, 5), visibleBytes(*picture));
    EXPECT_EQ(filled(*picture, true, 7, 5), visibleBytes(*picture)) << "stretched to its own size";
}

TEST(LayeredFrame, PicturesWithoutAlphaAreOpaqueAndTheUncoveredRestIsClear) {
    const Bgr green{0, 255, 0};
    const ImagePtr truecolour = image24(2, 2, {kRed, kBlue, kWhite, green});
    // The first list holds palette indices, so 0, 1, 1, 0 reads red, blue, blue, red.
    const ImagePtr palette = image8(2, 2, {0, 1, 1, 0}, {kRed, kBlue});
    struct Case {
        const char* name;
        const ImageData& picture;
        std::vector<std::vector<uint8_t>> topLeftFour;  // (0,0), (1,0), (0,1), (1,1)
    };
    const Case cases[] = {
        {"24-bit", *truecolour, {opaque(kRed), opaque(kBlue), opaque(kWhite), opaque(green)}},
        {"8-bit", *palette, {opaque(kRed), opaque(kBlue), opaque(kBlue), opaque(kRed)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One pixel larger than the picture each way, so column 2 and row 2 stay uncovered.
        const Frame frame = filled(c.picture, false, 3, 3);
        EXPECT_EQ(pixel(frame, 3, 0, 0), c.topLeftFour[0]);
        EXPECT_EQ(pixel(frame, 3, 1, 0), c.topLeftFour[1]);
        EXPECT_EQ(pixel(frame, 3, 0, 1), c.topLeftFour[2]);
        EXPECT_EQ(pixel(frame, 3, 1, 1), c.topLeftFour[3]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pixel(frame, 3, 2, i), kClear) << "right column, row " << i;
            EXPECT_EQ(pixel(frame, 3, i, 2), kClear) << "bottom row, column " << i;
        }
    }
}

TEST(LayeredFrame, StretchingTakesTheNearestPixel) {
    // Red at half opacity, already premultiplied: red 128 may not exceed alpha 128.
    const uint8_t half[4] = {0, 0, 128, 128};
    const ImagePtr halfRed = uniform32(1, 1, half);
    const ImagePtr halves = image24(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
    // Doubled, each pixel becomes a 2 x 2 block.
    const ImagePtr four = image24(2, 2, {kRed, kBlue, kWhite, kBlack});
    const Frame doubled = filled(*four, true, 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Bgr expected = y < 2 ? (x < 2 ? kRed : kBlue) : (x < 2 ? kWhite : kBlack);
            EXPECT_EQ(pixel(doubled, 4, x, y), opaque(expected)) << x << ", " << y;
        }
    }
    // Both source pixels of each pair share a colour and both rows are alike, so the test holds
    // whichever of them counts as nearest.
    const Frame halved = filled(*halves, true, 2, 1);
    EXPECT_EQ(pixel(halved, 2, 0, 0), opaque(kRed));
    EXPECT_EQ(pixel(halved, 2, 1, 0), opaque(kBlue));
    const Frame spread = filled(*halfRed, true, 3, 2);
    // Counts through the 3 x 2 frame row by row: i = 4 is pixel (1, 1).
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pixel(spread, 3, i % 3, i / 3), (std::vector<uint8_t>{0, 0, 128, 128}));
}

TEST(LayeredFrame, ADepthItCannotReadLeavesTheFrameClear) {
    const ImagePtr sixteen = randomBytes(3, 3, 16, 5);
    // The picture is larger than the frame, so the 16 zero bytes come from its depth and not from
    // uncovered space.
    EXPECT_EQ(filled(*sixteen, false, 2, 2), Frame(16, 0));
}

}  // namespace
