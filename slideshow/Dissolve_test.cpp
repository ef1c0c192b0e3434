/*
 * Checks the dissolve blend first on rows of bytes, then on whole pictures. Rows are held against
 * values worked by hand and against a floating-point floor that shares no code with the blend. The
 * picture tests then cover what the frame function adds: the area common to all three pictures,
 * untouched padding, four-byte pixels and the refusal of unsuitable formats.
 */
#include "slideshow/Dissolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testsupport/ImageBuilders.h"

namespace {

// One channel through every frame of a dissolve, frames 1 to the last.
std::vector<int> channelFrames(uint8_t from, uint8_t to, int framesLog2) {
    std::vector<int> values;
    // A row of one byte never fills a 16-byte vector, so these values come from the scalar loop,
    // and the last one from the plain copy of the end picture. Step 0 is left out, so 3 gives
    // eight values.
    for (int step = 1; step <= (1 << framesLog2); ++step) {
        uint8_t out = 0;
        blendDissolveRow(&from, &to, &out, 1, step, framesLog2);
        values.push_back(out);
    }
    return values;
}

TEST(Dissolve, OneChannelTakesTheWorkedValues) {
    // A difference of 200 over 8 frames moves exactly 25 a step, so no rounding enters in either
    // direction.
    EXPECT_EQ(channelFrames(200, 0, 3), (std::vector<int>{175, 150, 125, 100, 75, 50, 25, 0}));
    EXPECT_EQ(channelFrames(0, 200, 3), (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200}));
    // The shift rounds toward minus infinity: 10 - 10/64 is shown as 9.
    EXPECT_EQ(channelFrames(10, 0, 6).front(), 9);
    EXPECT_EQ(channelFrames(10, 0, 6).back(), 0);
}

// The reference in floating point, written apart from the blend: the floor
// of the exact fraction of the way from one value to the other.
int referenceBlend(int from, int to, int step, int framesLog2) {
    // The largest product, 255 * 32768, is exact in a double and so is dividing it by a power of
    // two, so floor sees the true fraction. From 255 to 0 at step 1 of 8 that is -31.875, floored
    // to -32, which gives 223.
    return from + static_cast<int>(std::floor(double(to - from) * step / std::ldexp(1.0, framesLog2)));
}

TEST(Dissolve, EveryPairOfValuesMatchesTheExactFloorAtEveryFrameCount) {
    // A row long enough for the vector path and a scalar tail: all 256 x 256
    // pairs, 65536 bytes plus 5 more.
    std::vector<uint8_t> from, to;
    // The pairs come to 4096 whole vectors of 16 bytes, so where SSE2 is used they all take the
    // vector path and leave the scalar loop only the bytes added below.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            from.push_back(static_cast<uint8_t>(a));
            to.push_back(static_cast<uint8_t>(b));
        }
    }
    // The tail runs from 255 to 0 down to 251 to 4. All five differences are negative, where a
    // floor and a cut toward zero part ways.
    for (int t = 0; t < 5; ++t) {
        from.push_back(static_cast<uint8_t>(255 - t));
        to.push_back(static_cast<uint8_t>(t));
    }
    std::vector<uint8_t> out(from.size());
    // 0 has only the two end frames, which are copied. At the maximum, step count - 1 gives the
    // vector weight 32767, the largest a signed 16-bit lane holds.
    for (int framesLog2 : {0, 1, 3, 6, 9, kMaxDissolveFramesLog2}) {
        const int count = 1 << framesLog2;
        for (int step : {0, 1, 2, count / 2, count - 1, count}) {
            if (step > count) continue;  // a frame count of 1 has no step 2
            SCOPED_TRACE("frames 2^" + std::to_string(framesLog2) + ", step " + std::to_string(step));
            blendDissolveRow(from.data(), to.data(), out.data(), out.size(), step, framesLog2);
            // Counting stops at five for each step, so a broken formula does not print a failure
            // for every one of the 65541 bytes.
            int mismatches = 0;
            for (size_t i = 0; i < out.size() && mismatches < 5; ++i) {
                const int wanted = referenceBlend(from[i], to[i], step, framesLog2);
                if (out[i] != wanted) {
                    ++mismatches;
                    ADD_FAILURE() << "from " << int(from[i]) << " to " << int(to[i]) << ": got " << int(out[i])
                                  << ", wanted " << wanted;
                }
            }
        }
    }
}

TEST(Dissolve, StepsAndFrameCountsOutsideTheRangeStayBetweenThePictures) {
    struct Case {
        const char* name;
        int step, framesLog2;
        uint8_t wanted;  // from 200 to 0
    };
    // A frame count of -4 becomes 0, one single frame, so step 1 is already its end. 40 becomes
    // 15, where step 16384 is half of 32768 and 200 falls to 100.
    const Case cases[] = {
        {"negative step shows the first picture", -5, 3, 200},
        {"step past the count shows the last picture", 100, 3, 0},
        {"negative frame count is one frame", 1, -4, 0},
        {"huge frame count is clamped, not shifted past the int", 1 << 14, 40, 100},
        {"one frame: step 1 is the end", 1, 0, 0},
        {"one frame: step 0 is the start", 0, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t from = 200, to = 0;
        // 77 is none of the wanted values, so a byte left unwritten fails too.
        uint8_t out = 77;
        blendDissolveRow(&from, &to, &out, 1, c.step, c.framesLog2);
        EXPECT_EQ(int(out), int(c.wanted));
    }
}

TEST(Dissolve, FrameCountIsAPowerOfTwoWithinTheBlendsReach) {
    struct Case {
        const char* name;
        int framesLog2, wanted;
    };
    // 31 is brought down to 15 before the shift, so the count stops at 32768.
    const Case cases[] = {
        {"default 64", 6, 64}, {"fewest offered", 3, 8},   {"most offered", 9, 512}, {"one frame", 0, 1},
        {"negative", -1, 1},   {"past the int", 31, 1 << kMaxDissolveFramesLog2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dissolveFrameCount(c.framesLog2), c.wanted);
    }
}

TEST(Dissolve, EndFramesAreTheExactPicturesAndPaddingIsUntouched) {
    struct Case {
        const char* name;
        int width, height;
    };
    // The widths give rows of 3, 21, 69 and 24 bytes: too short for a vector, one vector and a
    // tail, four vectors and a tail, and one vector and a tail.
    const Case cases[] = {
        {"one pixel, three bytes of padding", 1, 1},
        {"odd width", 7, 3},
        {"wider than a vector", 23, 2},
        {"no padding", 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr from = random24(c.width, c.height, 11);
        ImagePtr to = random24(c.width, c.height, 12);
        ImagePtr frame = uniform24(c.width, c.height, kWhite);  // padding holds kPaddingMark
        for (int framesLog2 : {0, 3, 6}) {
            ASSERT_TRUE(blendDissolveFrame(*from, *to, 0, framesLog2, *frame));
            EXPECT_EQ(visibleBytes(*frame), visibleBytes(*from));
            ASSERT_TRUE(blendDissolveFrame(*from, *to, 1 << framesLog2, framesLog2, *frame));
            EXPECT_EQ(visibleBytes(*frame), visibleBytes(*to));
        }
        // The end frames above were only copied. Step 3 of 8 goes through the arithmetic, where a
        // vector store of 16 bytes could spill past the last pixel if the loop's bound were wrong.
        ASSERT_TRUE(blendDissolveFrame(*from, *to, 3, 3, *frame));
        const size_t stride = imageStride(*frame);
        for (int y = 0; y < c.height; ++y) {
            // Starts at the first byte after the last pixel; a row without padding has nothing to
            // check here.
            for (size_t x = 3 * size_t(c.width); x < stride; ++x) {
                ASSERT_EQ(frame->rows[y][x], kPaddingMark) << "row " << y << " byte " << x;
            }
        }
    }
}

TEST(Dissolve, PicturesOfDifferentSizesBlendOnlyWhereAllThreeMeet) {
    // The capture (from) is wider and shorter than the window's picture.
    ImagePtr from = uniform24(5, 2, Bgr{200, 200, 200});
    ImagePtr to = uniform24(3, 4, kBlack);
    ImagePtr frame = uniform24(3, 4, kRed);
    // Step 4 of 8 is halfway, so 200 toward black gives 100. The common area is 3 columns by 2
    // rows, and the two rows below it keep the frame's red.
    ASSERT_TRUE(blendDissolveFrame(*from, *to, 4, 3, *frame));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(colourAt(*frame, x, y), y < 2 ? (Bgr{100, 100, 100}) : kRed);
        }
    }
}

// Premultiplied pictures blend all four bytes of a pixel alike.
TEST(Dissolve, TranslucentPicturesBlendTheirAlphaToo) {
    ImagePtr from = random32(9, 3, 21);
    ImagePtr to = random32(9, 3, 22);
    const uint8_t clear[4] = {0, 0, 0, 0};
    ImagePtr frame = uniform32(9, 3, clear);
    ASSERT_TRUE(blendDissolveFrame(*from, *to, 0, 3, *frame));
    EXPECT_EQ(visibleBytes(*frame), visibleBytes(*from));
    ASSERT_TRUE(blendDissolveFrame(*from, *to, 8, 3, *frame));
    EXPECT_EQ(visibleBytes(*frame), visibleBytes(*to));
    ASSERT_TRUE(blendDissolveFrame(*from, *to, 3, 3, *frame));
    for (int y = 0; y < 3; ++y) {
        // Nine pixels of four bytes make 36. The row function is checked against the reference
        // above, so here it can supply the expected bytes. Were only three bytes a pixel blended,
        // the last nine of each row would stay zero.
        std::vector<uint8_t> expected(36);
        blendDissolveRow(from->rows[y], to->rows[y], expected.data(), expected.size(), 3, 3);
        EXPECT_EQ(std::vector<uint8_t>(frame->rows[y], frame->rows[y] + 36), expected) << "row " << y;
    }
}

TEST(Dissolve, RefusesAnythingButThreeTrueColourPictures) {
    ImagePtr colour = uniform24(2, 2, kWhite);
    const uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    ImagePtr translucent = uniform32(2, 2, opaqueWhite);
    ImagePtr indexed = image8(2, 2, {0, 1, 1, 0}, {kBlack, kWhite});
    ImagePtr empty(newImageData());
    struct Case {
        const char* name;
        // References, not copies: the pictures above must outlive the table, and one picture may
        // fill several roles in a case.
        const ImageData &from, &to;
        ImageData& frame;
    };
    const Case cases[] = {
        {"8-bit first picture", *indexed, *colour, *colour},
        {"8-bit last picture", *colour, *indexed, *colour},
        {"8-bit frame", *colour, *colour, *indexed},
        {"no pixels", *colour, *empty, *colour},
        {"32-bit first picture, 24-bit frame", *translucent, *colour, *colour},
        {"32-bit frame, 24-bit pictures", *colour, *colour, *translucent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> before = visibleBytes(c.frame);
        // Step 1 of 2 is an ordinary middle frame, so only the formats can cause the refusal. The
        // frame's own bit count is the one the others must match, and all three pictures are
        // checked before the first row is blended.
        EXPECT_FALSE(blendDissolveFrame(c.from, c.to, 1, 1, c.frame));
        EXPECT_EQ(visibleBytes(c.frame), before);
    }
}

}  // namespace
