// The mask made from a picture's alpha rather than from a seed colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/MaskFixtures.h"
#include "transparency/Mask.h"
#include "transparency/WRegion.h"

namespace {

// A 32-bit picture whose alpha is `alphas` (one row per string of values),
// every colour channel the largest it may be under its alpha.
ImagePtr pictureWithAlpha(const std::vector<std::vector<uint8_t>>& alphas) {
    ImagePtr picture(newImageData());
    // The first row sets the width, so the list needs at least one row and every row at least that
    // many values.
    const int width = static_cast<int>(alphas[0].size());
    const int height = static_cast<int>(alphas.size());
    if (!picture || !allocatePixels(*picture, width, height, 32)) return nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture->rows[y] + 4 * x;
            const uint8_t alpha = alphas[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // All four bytes get the alpha, so a clear pixel starts with zero colour, and byte 3,
            // the one classifyAlpha reads, decides the mask.
            p[0] = p[1] = p[2] = p[3] = alpha;
        }
    }
    return picture;
}

// The same from a 0/1 mask: foreground at alphas from 1 to 255, background clear.
ImagePtr pictureFromMask(const ImageData& mask) {
    std::vector<std::vector<uint8_t>> alphas(static_cast<size_t>(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < imageWidth(mask); ++x) {
            // The remainder is at most 254, so the alpha runs from 1 to 255 and a foreground pixel
            // can't turn clear by accident: (0, 0) gives 1, and (1, 19) gives 1 + 254 = 255.
            const uint8_t alpha = static_cast<uint8_t>(1 + (x * 7 + y * 13) % 255);
            alphas[static_cast<size_t>(y)].push_back(mask.rows[y][x] ? alpha : 0);
        }
    }
    return pictureWithAlpha(alphas);
}

TEST(AlphaMask, ForegroundWhereAnyAlphaShows) {
    struct Case {
        const char* name;
        std::vector<uint8_t> alphas;
        const char* expected;
    };
    const Case cases[] = {
        {"clear and opaque", {0, 255, 0}, ".#.\n"},
        {"the faintest alpha counts", {1, 0, 254}, "#.#\n"},
        {"half alpha counts", {128, 128, 0}, "##.\n"},
        {"all clear", {0, 0, 0, 0}, "....\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr picture = pictureWithAlpha({c.alphas});
        ASSERT_TRUE(picture);
        // A clear pixel whose colour bytes are not zero still reads as clear.
        picture->rows[0][0] |= 0x80;
        // newMask leaves the pixels unset, so classifyAlpha has to write each one, the zeros
        // included.
        ImagePtr mask = newMask(imageWidth(*picture), 1);
        classifyAlpha(*picture, *mask);
        EXPECT_EQ(maskToText(*mask), c.expected);
    }
}

TEST(AlphaMask, OneSweepEqualsClassifyingAndTheCleanUpPassesInTurn) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ImagePtr shape = randomStructuredMask(seed, 70);
        ImagePtr picture = pictureFromMask(*shape);
        ASSERT_TRUE(picture);
        const int width = imageWidth(*picture), height = picture->height;
        ImagePtr inTurn = newMask(width, height);
        classifyAlpha(*picture, *inTurn);
        // The sweep and classifyAlpha share one classifier, so comparing their results with each
        // other could not show an error in it. Checking against the shape first pins the
        // classification down on its own.
        ASSERT_EQ(maskToText(*inTurn), maskToText(*shape));
        // buildCleanAlphaMask asks for no thinning, so this mask goes straight from classification
        // to the four passes, in the order in which the sweep chains them.
        removeSpecks(*inTurn);
        fillPinholes(*inTurn);
        closeDiagonalGaps(*inTurn);
        cutDiagonalBridges(*inTurn);
        ImagePtr swept = newMask(width, height);
        ASSERT_TRUE(buildCleanAlphaMask(*picture, *swept));
        ASSERT_EQ(maskToText(*swept), maskToText(*inTurn));
    }
}

TEST(AlphaMask, OnlyPicturesWithAlphaGiveOne) {
    ImagePtr palette = uniformMask(4, 4, 1);
    ImagePtr trueColour = trueColourImageFromMask(*palette, {1, 2, 3}, {1, 2, 3});
    ImagePtr withAlpha = pictureFromMask(*palette);
    ImagePtr tall(newImageData());
    // One row more than kMaxMaskSide allows; a single column keeps the picture small.
    ASSERT_TRUE(allocatePixels(*tall, 1, 65536, 32));
    struct Case {
        const char* name;
        // A borrowed pointer: the images above own the pixels and must outlive the table.
        const ImageData* image;
        MaskResult expected;
    };
    const Case cases[] = {
        {"no image", nullptr, MaskResult::NoImage},
        {"8 bits per pixel", palette.get(), MaskResult::NoImage},
        {"24 bits per pixel", trueColour.get(), MaskResult::NoImage},
        {"taller than 65535", tall.get(), MaskResult::TooLarge},
        {"32 bits per pixel", withAlpha.get(), MaskResult::Built},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WRegion work;
        work.mask = uniformMask(2, 2, 1);  // an old mask goes in every case
        EXPECT_EQ(work.buildAlphaMask(c.image), c.expected);
        // A refusal must also drop the 2 x 2 mask put in above, so that a caller can't take it for
        // the mask of the new picture.
        EXPECT_EQ(work.mask != nullptr, c.expected == MaskResult::Built);
    }
}

}  // namespace
