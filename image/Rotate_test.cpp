/*
 * Checks quarter turns of 8-, 24- and 32-bit images against answers worked out apart from the
 * tested routines: small tables written by hand, a plain pixel-by-pixel turn, and the rule that
 * turns which cancel out give the image back. Source pictures come from the shared builders, go
 * through the public routines or rotatePixels, and are compared by pixel or as visible bytes, so
 * row padding does not count. Where rotatePixels is called directly it runs with both kernels,
 * which must agree byte for byte. Further tests cover refusals, a used destination and the bytes
 * after the last row. Seeds are fixed, so a failure repeats.
 */
#include "image/Rotate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testsupport/ImageBuilders.h"

namespace {

using Rotation = int (*)(const ImageData&, ImageData&);

// Any depth but 8 gets the 24-bit routine, which refuses a 32-bit source; 32-bit tests have to go
// through turnedImage instead.
Rotation rotateRight(int bitCount) { return bitCount == 8 ? rotateRight8 : rotateRight24; }
Rotation rotateLeft(int bitCount) { return bitCount == 8 ? rotateLeft8 : rotateLeft24; }

ImagePtr distinctPixels(int width, int height, int bitCount) {
    return bitCount == 8 ? distinctPixels8(width, height) : distinctPixels24(width, height);
}

// Turns `image` in place by applying `rotation` into a fresh record.
void turn(ImagePtr& image, Rotation rotation) {
    ImagePtr turned(newImageData());
    // A failed ASSERT leaves only this helper, not the calling test: `image` then keeps its old
    // picture and the caller goes on with it.
    ASSERT_EQ(rotation(*image, *turned), 0);
    image = std::move(turned);
}

// The turned image laid out from the source's side: every source pixel is
// carried to where it lands, rather than every destination pixel fetched.
std::vector<uint8_t> naiveTurn(const ImageData& source, Turn direction) {
    const int width = imageWidth(source), height = source.height;
    const int bytesPerPixel = imageBitCount(source) / 8;
    // The turned image is `height` pixels wide and `width` high.
    std::vector<uint8_t> turned(size_t(width) * size_t(height) * size_t(bytesPerPixel));
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            // In a 3 x 2 source the pixel at i = 1, j = 0 lands clockwise on row 0, column 2 - 1 -
            // 1 = 0, and counter-clockwise on row 3 - 1 - 0 = 2, column 1.
            const int row = direction == Turn::Clockwise ? j : width - 1 - j;
            const int column = direction == Turn::Clockwise ? height - 1 - i : i;
            // A turned row is `height` pixels long, hence the factor on `row`. The source is
            // reached through its row pointers, because its rows may carry padding.
            std::memcpy(&turned[(size_t(row) * size_t(height) + size_t(column)) * size_t(bytesPerPixel)],
                        source.rows[i] + j * bytesPerPixel, size_t(bytesPerPixel));
        }
    }
    // The rows follow each other without padding, which is the layout visibleBytes gives, so the
    // two vectors can be compared directly.
    return turned;
}

// Clockwise, the first turned row is the source's left column read from the bottom, d a, or
// indices 3 0. Counter-clockwise it is the right column read from the top, c f, or 2 5.
TEST(Rotate, ThreeByTwoTurnsBothWays) {
    // Indices 0 .. 5 stand for a b c / d e f.
    const std::vector<uint8_t> abcdef = {0, 1, 2, 3, 4, 5};
    // All 18 channel values differ, so a swapped channel or a pixel cut at the wrong byte cannot
    // pass for another pixel.
    const std::vector<Bgr> colours = {Bgr{1, 2, 3}, Bgr{4, 5, 6}, Bgr{7, 8, 9}, Bgr{10, 11, 12}, Bgr{13, 14, 15},
                                      Bgr{16, 17, 18}};
    struct Case {
        const char* name;
        Rotation rotation;
        bool isIndexed;
        std::vector<uint8_t> expected;  // as indices into abcdef, row by row
    };
    const Case cases[] = {
        {"8-bit clockwise", rotateRight8, true, {3, 0, 4, 1, 5, 2}},
        {"8-bit counter-clockwise", rotateLeft8, true, {2, 5, 1, 4, 0, 3}},
        {"24-bit clockwise", rotateRight24, false, {3, 0, 4, 1, 5, 2}},
        {"24-bit counter-clockwise", rotateLeft24, false, {2, 5, 1, 4, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr source = image8(3, 2, abcdef, colours);
        // The 24-bit source shows the same colours as the indexed one, looked up beforehand, so
        // one table of expected indices serves both depths.
        if (!c.isIndexed) {
            std::vector<Bgr> pixels;
            for (uint8_t index : abcdef) pixels.push_back(colours[index]);
            source = image24(3, 2, pixels);
        }
        ImageData out;
        ASSERT_EQ(c.rotation(*source, out), 0);
        // The size is asserted, not just expected: the loops below would read past the rows of a
        // smaller image.
        ASSERT_EQ(imageWidth(out), 2);
        ASSERT_EQ(out.height, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 2; ++x) {
                // Only an indexed image holds one index per byte. The colour comparison after it
                // runs for both depths and, for 8 bits, also fails if the colour table did not
                // come along.
                if (c.isIndexed) {
                    EXPECT_EQ(out.rows[y][x], c.expected[size_t(y) * 2 + size_t(x)]) << y << "," << x;
                }
                EXPECT_EQ(colourAt(out, x, y), colours[c.expected[size_t(y) * 2 + size_t(x)]]) << y << "," << x;
            }
        }
    }
}

TEST(Rotate, TurnedRecordHasTheExchangedSizeAndTheColourTable) {
    struct Case {
        const char* name;
        Rotation rotation;
        int bitCount;
        int width, height;
        size_t expectedStride;
    };
    const Case cases[] = {
        {"8-bit, 5 x 2: rows of 2 pixels and 2 padding bytes", rotateRight8, 8, 5, 2, 4},
        {"8-bit left", rotateLeft8, 8, 5, 2, 4},
        {"24-bit, 2 x 5: rows of 15 bytes padded to 16", rotateRight24, 24, 2, 5, 16},
        {"24-bit left, 7 x 4: rows of 12 bytes", rotateLeft24, 24, 7, 4, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr source = distinctPixels(c.width, c.height, c.bitCount);
        // The turned record must report 0, so neither this 3 from the source nor the 5 left in the
        // used destination may survive.
        source->reductionFactor = 3;
        ImagePtr out = distinctPixels8(3, 3);  // a used record: its past must not show
        out->reductionFactor = 5;
        for (RgbQuad& colour : out->bmiColors) colour.rgbRed = 9;
        ASSERT_EQ(c.rotation(*source, *out), 0);
        EXPECT_EQ(imageBitCount(*out), c.bitCount);
        EXPECT_EQ(imageWidth(*out), c.height);
        EXPECT_EQ(out->height, c.width);
        // A negative height in the header marks a top-down bitmap, which agrees with the positive
        // distance between rows 0 and 1 expected below.
        EXPECT_EQ(out->bmiHeader.biHeight, -c.width);
        EXPECT_EQ(out->reductionFactor, 0);
        EXPECT_EQ(out->rows[1] - out->rows[0], ptrdiff_t(c.expectedStride));
        // For 24 bits the expected table stays all zero, which proves that the 9s written into the
        // used record were cleared. For 8 bits it is the source's whole table, not just the
        // entries in use.
        RgbQuad expectedColours[kColourTableSize] = {};
        if (c.bitCount == 8) std::memcpy(expectedColours, source->bmiColors, sizeof expectedColours);
        EXPECT_EQ(std::memcmp(out->bmiColors, expectedColours, sizeof expectedColours), 0);
    }
}

// Exchanging left and right everywhere would still pass here, since each sequence would cancel out
// all the same. The direction itself is pinned down by ThreeByTwoTurnsBothWays and the naive turn.
TEST(Rotate, TurningBackRestoresTheImage) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"single pixel", 1, 1},      {"one row", 7, 1},          {"one column", 1, 7},
        {"rows need padding", 3, 2}, {"odd square", 5, 5},       {"one whole block", 16, 16},
        {"past a block", 17, 33},    {"rows without padding", 8, 4}, {"past a tile", 131, 77},
    };
    struct Turns {
        const char* name;
        std::vector<bool> clockwise;
    };
    const Turns sequences[] = {
        {"four right", {true, true, true, true}},
        {"four left", {false, false, false, false}},
        {"right then left", {true, false}},
        {"left then right", {false, true}},
        {"two right, two left", {true, true, false, false}},
    };
    for (const Case& c : cases) {
        for (int bitCount : {8, 24}) {
            for (const Turns& sequence : sequences) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << bitCount << "-bit, " << sequence.name);
                // Built twice from the same arguments because turn() replaces `image`; `start`
                // stays as the untouched twin to compare with.
                ImagePtr start = distinctPixels(c.width, c.height, bitCount);
                ImagePtr image = distinctPixels(c.width, c.height, bitCount);
                for (bool clockwise : sequence.clockwise) {
                    turn(image, clockwise ? rotateRight(bitCount) : rotateLeft(bitCount));
                }
                // The width needs its own check: visible bytes are one flat run, so a 7 x 1 and a
                // 1 x 7 image could hold the same bytes.
                EXPECT_EQ(imageWidth(*image), c.width);
                EXPECT_EQ(visibleBytes(*image), visibleBytes(*start));  // padding excluded
            }
        }
    }
}

// The first turn makes 19 x 6 into 6 x 19, so each routine meets a wide and a tall source. Both
// shapes have padded rows at either depth, for example 19 pixels of 3 bytes are 57, padded to 60.
TEST(Rotate, TwoTurnsRightEqualTwoTurnsLeft) {
    for (int bitCount : {8, 24}) {
        SCOPED_TRACE(bitCount);
        ImagePtr right = distinctPixels(19, 6, bitCount), left = distinctPixels(19, 6, bitCount);
        turn(right, rotateRight(bitCount));
        turn(right, rotateRight(bitCount));
        turn(left, rotateLeft(bitCount));
        turn(left, rotateLeft(bitCount));
        EXPECT_EQ(visibleBytes(*right), visibleBytes(*left));
    }
}

TEST(Rotate, BothKernelsMatchANaiveTurnOfRandomImages) {
    struct Case {
        int width, height;
    };
    // Sides of 16, 32, 48 and 64 are whole multiples of 16, while 17, 33, 65 and 129 go one past,
    // leaving a remainder of a single pixel; the smallest images are under four pixels a side.
    const Case cases[] = {{1, 1},  {2, 3},   {16, 16},  {32, 16}, {16, 48}, {33, 17},
                          {4, 3},  {64, 64}, {65, 129}, {200, 70}, {70, 200}, {257, 31},
                          {41, 300}};  // turned rows cross a tile boundary
    uint32_t seed = 100;
    for (const Case& c : cases) {
        for (int bitCount : {8, 24}) {
            // Each size and depth gets its own seed, which the trace prints, so a failing picture
            // can be rebuilt alone. Both directions and both kernels share that one source.
            ++seed;
            ImagePtr source = bitCount == 8 ? random8(c.width, c.height, seed) : random24(c.width, c.height, seed);
            for (Turn direction : {Turn::Clockwise, Turn::CounterClockwise}) {
                for (PixelKernel kernel : {PixelKernel::Best, PixelKernel::Scalar}) {
                    SCOPED_TRACE(testing::Message()
                                 << bitCount << "-bit " << c.width << "x" << c.height << ", seed " << seed
                                 << (direction == Turn::Clockwise ? ", clockwise" : ", counter-clockwise")
                                 << (kernel == PixelKernel::Best ? ", best kernel" : ", scalar kernel"));
                    // The output starts out filled with random bytes, so a pixel the kernel skips
                    // shows up as a difference instead of passing as a plausible zero.
                    ImagePtr out = randomBytes(c.height, c.width, bitCount, seed);
                    rotatePixels(*source, direction, *out, kernel);
                    EXPECT_EQ(visibleBytes(*out), naiveTurn(*source, direction));
                }
            }
        }
    }
}

// Four-byte moves of 24-bit pixels spill one byte past the pixel: at the end
// of the last row that byte lies past the image when rows have no padding.
TEST(Rotate, WritesNothingPastTheLastRow) {
    struct Case {
        int width, height;
    };
    // Heights divisible by four become widths whose 24-bit rows need no padding: 4 pixels make 12
    // bytes, and the last pixel ends exactly where the image does. The 9 x 7 case is the contrast,
    // with rows of 21 bytes padded to 24.
    const Case cases[] = {{3, 4}, {5, 8}, {16, 16}, {33, 40}, {9, 7}, {40, 300}};
    for (const Case& c : cases) {
        for (int bitCount : {8, 24}) {
            ImagePtr source = bitCount == 8 ? random8(c.width, c.height, 9) : random24(c.width, c.height, 9);
            for (Turn direction : {Turn::Clockwise, Turn::CounterClockwise}) {
                for (PixelKernel kernel : {PixelKernel::Best, PixelKernel::Scalar}) {
                    SCOPED_TRACE(testing::Message()
                                 << bitCount << "-bit " << c.width << "x" << c.height
                                 << (direction == Turn::Clockwise ? ", clockwise" : ", counter-clockwise")
                                 << (kernel == PixelKernel::Best ? ", best kernel" : ", scalar kernel"));
                    ImagePtr out = guardedImage(c.height, c.width, bitCount, 10);
                    rotatePixels(*source, direction, *out, kernel);
                    EXPECT_TRUE(isGuardIntact(*out));
                    // Comparing the pixels too keeps a kernel from passing by leaving out the last
                    // pixel to spare the guard.
                    EXPECT_EQ(visibleBytes(*out), naiveTurn(*source, direction));
                }
            }
        }
    }
}

TEST(Rotate, RefusesWithoutTouchingTheDestination) {
    ImageData empty;
    ImagePtr eight = distinctPixels8(4, 3), twentyFour = distinctPixels24(4, 3);
    // turnedImage accepts four-byte pixels, but the 24-bit routines must not.
    ImagePtr thirtyTwo = randomBytes(4, 3, 32, 7);
    struct Case {
        const char* name;
        Rotation rotation;
        const ImageData* source;
    };
    const Case cases[] = {
        {"24-bit source, 8-bit right", rotateRight8, twentyFour.get()},
        {"24-bit source, 8-bit left", rotateLeft8, twentyFour.get()},
        {"8-bit source, 24-bit right", rotateRight24, eight.get()},
        {"8-bit source, 24-bit left", rotateLeft24, eight.get()},
        {"32-bit source", rotateRight24, thirtyTwo.get()},
        {"no pixels", rotateLeft8, &empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 5 x 2 destination matches neither the 4 x 3 sources nor their 3 x 4 turns, so even a
        // mere resize would be noticed.
        ImagePtr destination = distinctPixels24(5, 2);
        const std::vector<uint8_t> before = visibleBytes(*destination);
        EXPECT_EQ(c.rotation(*c.source, *destination), -1);
        EXPECT_EQ(imageWidth(*destination), 5);
        EXPECT_EQ(visibleBytes(*destination), before);
    }
}

// A column of 800 million pixels turns into one row of 2.4 GB, past the
// pixel-buffer limit. The record only claims those rows: the turn must refuse
// before reading any of them.
TEST(Rotate, RefusesATurnPastTheBufferLimit) {
    ImagePtr source = distinctPixels24(1, 1);
    source->height = 800000000;
    source->bmiHeader.biHeight = -source->height;
    ImagePtr destination = distinctPixels24(2, 2);
    EXPECT_EQ(rotateRight24(*source, *destination), -1);
    // Unlike a refusal over depth, this failure leaves the destination emptied: its 2 x 2 picture
    // is gone.
    EXPECT_FALSE(hasPixels(*destination));
    source->height = 1;  // what the record really holds, for its release
}

}  // namespace

// A 32-bit pixel moves whole, alpha with its colours; turning back
// restores the picture.
TEST(Rotate, TurnsFourBytePixelsWhole) {
    uint32_t seed = 300;
    for (const Size& size : {Size{1, 1}, Size{3, 2}, Size{17, 33}, Size{131, 77}}) {
        ImagePtr source = random32(size.width, size.height, ++seed);
        for (Turn direction : {Turn::Clockwise, Turn::CounterClockwise}) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height
                                            << (direction == Turn::Clockwise ? ", clockwise" : ", counter-clockwise"));
            ImagePtr turned(turnedImage(*source, direction));
            ASSERT_TRUE(turned);
            ASSERT_TRUE(hasShape(*turned, size.height, size.width, 32));
            // Both sides hold four bytes per pixel, so a lost or altered fourth byte fails here
            // just as a wrong colour does.
            EXPECT_EQ(visibleBytes(*turned), naiveTurn(*source, direction));
            const Turn back = direction == Turn::Clockwise ? Turn::CounterClockwise : Turn::Clockwise;
            ImagePtr restored(turnedImage(*turned, back));
            ASSERT_TRUE(restored);
            EXPECT_EQ(visibleBytes(*restored), visibleBytes(*source));
        }
    }
}
