/*
 * Runs small images through cmykToRgb24 and checks the colours, the refused inputs and the zeroed
 * row padding. The colour cases lie side by side in one row, so a single conversion covers them
 * and a pixel's column is its case's index.
 */
#include "image/CmykToRgb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testsupport/ImageBuilders.h"

namespace {

// cmykRow copies these straight into a pixel row, so the member order and the size of four bytes
// must stay.
struct Ink {
    uint8_t cyan, magenta, yellow, black;  // as stored: 255 is no ink
};

ImagePtr cmykRow(const std::vector<Ink>& pixels) {
    ImagePtr image(newImageData());
    if (!image || !allocatePixels(*image, static_cast<int64_t>(pixels.size()), 1, 32)) return nullptr;
    std::memcpy(image->rows[0], pixels.data(), 4 * pixels.size());
    return image;
}

}  // namespace

TEST(CmykToRgb, InvertedInkBecomesItsColour) {
    struct Case {
        const char* name;
        Ink ink;
        Bgr expected;
    };
    // In the last case red is 255 x 128 / 255 = 128, green 128 x 128 / 255 = 64.25, cut to 64, and
    // blue 0.
    const Case cases[] = {
        {"no ink is white", {255, 255, 255, 255}, kWhite},
        {"full black", {255, 255, 255, 0}, kBlack},
        {"full magenta and yellow is red", {255, 0, 0, 255}, kRed},
        {"full cyan and magenta is blue", {0, 0, 255, 255}, kBlue},
        {"half black darkens every channel", {255, 128, 0, 128}, {0, 64, 128}},
    };
    std::vector<Ink> row;
    for (const Case& c : cases) row.push_back(c.ink);
    ImagePtr source = cmykRow(row);
    ASSERT_NE(source, nullptr);
    ImagePtr rgb(cmykToRgb24(*source));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(imageBitCount(*rgb), 24);
    EXPECT_EQ(imageWidth(*rgb), static_cast<int>(row.size()));
    EXPECT_EQ(rgb->height, 1);
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(colourAt(*rgb, static_cast<int>(i), 0), cases[i].expected);
    }
}

TEST(CmykToRgb, OnlyFourByteImagesConvert) {
    ImagePtr grey = uniform24(3, 2, kWhite);
    EXPECT_EQ(cmykToRgb24(*grey), nullptr);
    ImagePtr empty(newImageData());
    // With the depth right, only the lack of pixels is left to refuse the image.
    empty->bmiHeader.biBitCount = 32;
    EXPECT_EQ(cmykToRgb24(*empty), nullptr);
}

TEST(CmykToRgb, PaddingIsCleared) {
    ImagePtr source = randomBytes(5, 3, 32, 7);
    ImagePtr rgb(cmykToRgb24(*source));
    ASSERT_NE(rgb, nullptr);
    const size_t stride = imageStride(*rgb);
    // 5 pixels take 15 bytes, rounded up to a multiple of 4, so byte 15 is the only padding in a
    // row.
    ASSERT_EQ(stride, 16u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rgb->rows[i][15], 0) << "row " << i;
}
