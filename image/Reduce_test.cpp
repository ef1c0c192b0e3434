/*
 * Checks box-averaging reduction of 8-, 24- and 32-bit images against hand-worked pixels, a slow
 * reference and the behaviour of uniform input. The plain routines are driven for sizes, the
 * recorded factor and refusals. Where a test has to choose the kernel, planReduction first fixes
 * the output size and reducePixels then fills a destination allocated to that size. Several
 * destinations start with old or guarded contents, so that a value left unwritten, or one written
 * outside the image, shows up.
 */
#include "image/Reduce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "testsupport/ImageBuilders.h"

namespace {

// Picks the routine by bit count so one table of cases can serve both depths. Anything but 8 bits
// goes to the 24-bit routine, and its return code is passed on unchanged.
int reduce(const ImageData& source, int factor, ImageData& destination) {
    return imageBitCount(source) == 8 ? reduceImage8(source, factor, destination)
                                      : reduceImage24(source, factor, destination);
}

// Lists colours row by row from rows[0], the order in which the expected vectors are written.
// Reading through colourAt resolves colour tables and leaves row padding out of the comparison.
std::vector<Bgr> pixelsOf(const ImageData& image) {
    std::vector<Bgr> pixels;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < imageWidth(image); ++x) pixels.push_back(colourAt(image, x, y));
    }
    return pixels;
}

// The reduction worked out box by box, straight from the colours: each output
// pixel adds up its box afresh and divides with the hardware division.
std::vector<Bgr> naiveReduction(const ImageData& source, int factor, int& width, int& height) {
    const int sourceWidth = imageWidth(source);
    // A factor larger than a side clamps the box to that side, each axis on its own: 8 x 1 by 4
    // uses boxes of 4 x 1, while 3 x 4 by 4 uses a single box of 3 x 4.
    const int boxWidth = factor > sourceWidth ? sourceWidth : factor;
    const int boxHeight = factor > source.height ? source.height : factor;
    // The quotient is 0 when the factor exceeds the side, yet one clamped box remains, hence the
    // minimum of 1. Otherwise the remainder is left unread: 100 columns by 8 give 12 boxes ending
    // at column 96.
    width = std::max(1, sourceWidth / factor);
    height = std::max(1, source.height / factor);
    std::vector<Bgr> pixels;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Sums are 64-bit so that the reference itself cannot overflow on a large box.
            uint64_t blue = 0, green = 0, red = 0;
            for (int y = row * boxHeight; y < (row + 1) * boxHeight; ++y) {
                for (int x = column * boxWidth; x < (column + 1) * boxWidth; ++x) {
                    const Bgr c = colourAt(source, x, y);
                    blue += c.blue;
                    green += c.green;
                    red += c.red;
                }
            }
            const uint64_t area = uint64_t(boxWidth) * uint64_t(boxHeight);
            pixels.push_back(Bgr{uint8_t(blue / area), uint8_t(green / area), uint8_t(red / area)});
        }
    }
    return pixels;
}

// The ASSERT in here only leaves this helper, not the calling test; it keeps the row pointers from
// being used when there are no pixels.
void expectWellFormed24(const ImageData& image, int width, int height) {
    EXPECT_EQ(imageBitCount(image), 24);
    EXPECT_EQ(imageWidth(image), width);
    EXPECT_EQ(image.height, height);
    // A negative biHeight marks a top-down bitmap, which agrees with the positive step between
    // successive row pointers checked below.
    EXPECT_EQ(image.bmiHeader.biHeight, -height);
    EXPECT_EQ(image.bmiHeader.biSize, 40u);
    EXPECT_EQ(image.bmiHeader.biPlanes, 1);
    ASSERT_TRUE(hasPixels(image));
    for (int y = 1; y < height; ++y) {
        // Rows are padded to a multiple of four bytes: a width of 5 takes 15 bytes, and (15 + 3) /
        // 4 * 4 gives 16.
        EXPECT_EQ(image.rows[y] - image.rows[y - 1], ptrdiff_t((3 * width + 3) / 4 * 4)) << "row " << y;
    }
}

TEST(Reduce, WorkedExamples) {
    const Bgr r = kRed, b = kBlue, k = kBlack, w = kWhite;
    struct Case {
        const char* name;
        ImagePtr source;
        int factor;
        int width, height;
        std::vector<Bgr> expected;
    };
    // Truncation shows in the expected values: two blues of 255 over four pixels are 510 / 4 =
    // 127. In the box of nine, blue is 36 / 9 = 4, green 91 / 9 = 10 and red 2294 / 9 = 254, where
    // rounding would have given 255. Three whites and a black give 765 / 4 = 191.
    const Case cases[] = {
        {"two red and two blue pixels halve to purple, truncated", image24(2, 2, {r, b, b, r}), 2, 1, 1,
         {Bgr{127, 0, 127}}},
        {"the same through a colour table", image8(2, 2, {0, 1, 1, 0}, {kRed, kBlue}), 2, 1, 1,
         {Bgr{127, 0, 127}}},
        {"means of nine truncate toward zero",
         image24(3, 3,
                 {Bgr{0, 10, 255}, Bgr{1, 10, 255}, Bgr{2, 10, 255}, Bgr{3, 10, 255}, Bgr{4, 10, 255},
                  Bgr{5, 10, 255}, Bgr{6, 10, 255}, Bgr{7, 10, 255}, Bgr{8, 11, 254}}),
         3, 1, 1, {Bgr{4, 10, 254}}},
        {"factor 1 gives the colours of the table", image8(2, 1, {1, 0}, {Bgr{1, 2, 3}, Bgr{4, 5, 6}}), 1, 2, 1,
         {Bgr{4, 5, 6}, Bgr{1, 2, 3}}},
        {"a column and a row past the last box do not count", image24(5, 3, {k, k, k, k, w,  //
                                                                            k, k, k, k, w,  //
                                                                            w, w, w, w, w}),
         2, 2, 1, {k, k}},
        {"a factor wider and taller than the image averages all of it",
         image24(3, 4, {w, w, w, w, w, w, k, k, k, k, k, k}), 4, 1, 1, {Bgr{127, 127, 127}}},
        {"a factor taller than the image keeps its columns", image24(8, 1, {w, w, w, k, k, k, k, k}), 4, 2, 1,
         {Bgr{191, 191, 191}, k}},
        {"a factor wider than the image keeps its rows", image24(1, 4, {w, k, k, k}), 2, 1, 2,
         {Bgr{127, 127, 127}, k}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageData out;
        ASSERT_EQ(reduce(*c.source, c.factor, out), 0);
        expectWellFormed24(out, c.width, c.height);
        EXPECT_EQ(pixelsOf(out), c.expected);
    }
}

TEST(Reduce, SizeIsTheWholeBoxesOfTheSource) {
    struct Case {
        int width, height, factor;
        int expectedWidth, expectedHeight;
    };
    // Covers exact fits, leftovers on both axes, and a factor larger than one side or both; 100 x
    // 3 by 8 gives 12 x 1 because only the height is clamped.
    const Case cases[] = {
        {100, 50, 8, 12, 6},  // 4 columns and 2 rows left over
        {10, 10, 2, 5, 5},    // rows of 15 bytes padded to 16
        {7, 3, 1, 7, 3},      {9, 9, 3, 3, 3}, {5, 3, 8, 1, 1}, {100, 3, 8, 12, 1}, {3, 100, 8, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " by " << c.factor);
        // Both depths must give the same size and a 24-bit result, since an 8-bit source is
        // expanded through its colour table.
        for (int bitCount : {8, 24}) {
            ImagePtr source = bitCount == 8 ? distinctPixels8(c.width, c.height) : distinctPixels24(c.width, c.height);
            ImageData out;
            ASSERT_EQ(reduce(*source, c.factor, out), 0);
            expectWellFormed24(out, c.expectedWidth, c.expectedHeight);
        }
    }
}

TEST(Reduce, RecordsTheFactorAndNothingOfTheDestinationsPast) {
    struct Case {
        int factor;
        int recorded;
    };
    // The recorded factor stops at 255, so 256 and 100000 are stored alike. It follows the
    // requested factor and not the clamped box, which is at most 9 x 7 here.
    const Case cases[] = {{1, 1}, {2, 2}, {8, 8}, {255, 255}, {256, 255}, {100000, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        ImagePtr source = distinctPixels24(9, 7);
        // The destination was an 8-bit image with a colour table and a factor of its own.
        ImagePtr out = distinctPixels8(4, 4);
        // 9 is not among the recorded values expected above, so a stale factor cannot pass for a
        // fresh one.
        out->reductionFactor = 9;
        ASSERT_EQ(reduceImage24(*source, c.factor, *out), 0);
        EXPECT_EQ(out->reductionFactor, c.recorded);
        EXPECT_EQ(imageBitCount(*out), 24);
        EXPECT_EQ(out->hPalette.get(), nullptr);
        // A 24-bit result has no use for a colour table, so the entries left by the 8-bit image
        // must have been zeroed.
        for (const RgbQuad& colour : out->bmiColors) {
            EXPECT_TRUE(colour.rgbBlue == 0 && colour.rgbGreen == 0 && colour.rgbRed == 0);
        }
    }
}

TEST(Reduce, RefusesWithoutTouchingTheDestination) {
    ImageData empty;
    ImagePtr eight = distinctPixels8(6, 6), twentyFour = distinctPixels24(6, 6);
    ImagePtr thirtyTwo = randomBytes(6, 6, 32, 1);
    struct Case {
        const char* name;
        // The routine is named per case because reduce() chooses by depth and could not send an
        // 8-bit source to the 24-bit routine.
        int (*reduction)(const ImageData&, int, ImageData&);
        const ImageData* source;
        int factor;
    };
    const Case cases[] = {
        {"24-bit source to the 8-bit routine", reduceImage8, twentyFour.get(), 2},
        {"8-bit source to the 24-bit routine", reduceImage24, eight.get(), 2},
        {"32-bit source", reduceImage24, thirtyTwo.get(), 2},
        {"32-bit source, 8-bit routine", reduceImage8, thirtyTwo.get(), 2},
        {"factor 0", reduceImage24, twentyFour.get(), 0},
        {"negative factor", reduceImage8, eight.get(), -3},
        {"no pixels", reduceImage24, &empty, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr destination = distinctPixels24(3, 2);
        destination->reductionFactor = 4;
        // The snapshot is taken after the destination is set up and compared after the call, so a
        // refusal that had already reset or partly filled the image would be noticed.
        const std::vector<uint8_t> before = visibleBytes(*destination);
        EXPECT_EQ(c.reduction(*c.source, c.factor, *destination), -1);
        EXPECT_EQ(imageWidth(*destination), 3);
        EXPECT_EQ(destination->reductionFactor, 4);
        EXPECT_EQ(visibleBytes(*destination), before);
    }
}

// The mean of equal values is that value exactly, so a division replaced by a multiplication that
// comes out slightly low would show as a channel one too small.
TEST(Reduce, UniformImageStaysUniform) {
    const Bgr colours[] = {kBlack, kWhite, Bgr{1, 128, 254}, Bgr{255, 0, 77}};
    struct Case {
        int width, height, factor;
    };
    // The two tallest boxes straddle the 16-bit limit: 257 rows of 255 sum to 65535, the largest
    // value that fits, and 258 rows sum to 65790.
    const Case cases[] = {
        {16, 16, 2}, {37, 23, 3}, {64, 40, 8}, {13, 31, 5}, {9, 9, 9}, {20, 3, 7}, {33, 33, 16},
        {4, 514, 257},  // white column sums just fit 16 bits
        {4, 516, 258},  // and just do not
    };
    for (const Bgr& colour : colours) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << colour << " " << c.width << "x" << c.height << " by " << c.factor);
            ImagePtr source24 = uniform24(c.width, c.height, colour);
            // Every pixel holds index 200 and all 256 table entries hold the same colour, so the
            // 8-bit source shows the same picture as the 24-bit one.
            ImagePtr source8 = image8(c.width, c.height, std::vector<uint8_t>(size_t(c.width) * c.height, 200),
                                      std::vector<Bgr>(256, colour));
            for (const ImageData* source : {source24.get(), source8.get()}) {
                ImageData out;
                ASSERT_EQ(reduce(*source, c.factor, out), 0);
                // ASSERT stops at the first wrong pixel instead of reporting a whole image of
                // them.
                for (const Bgr& pixel : pixelsOf(out)) ASSERT_EQ(pixel, colour);
            }
        }
    }
}

TEST(Reduce, BothKernelsMatchANaiveReductionOfRandomImages) {
    struct Case {
        int width, height, factor;
    };
    const Case cases[] = {
        {2, 2, 2},      {17, 9, 2},    {64, 31, 2},  {65, 7, 2},   {103, 40, 2}, {30, 30, 3},  {31, 29, 3},
        {40, 33, 4},    {41, 17, 5},   {64, 64, 8},  {77, 70, 8},  {50, 50, 7},  {48, 49, 16}, {100, 3, 8},
        {3, 90, 8},     {5, 5, 1},     {11, 6, 12},
        {140, 130, 65},  // box too large to divide by multiplication
        {4, 520, 257},   // the tallest box whose column sums fit 16 bits
        {3, 520, 258},   // one row taller
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        for (int bitCount : {8, 24}) {
            // The seed advances for each depth as well as each case, so the seed in the trace
            // identifies the random image that failed.
            ++seed;
            SCOPED_TRACE(testing::Message() << bitCount << "-bit " << c.width << "x" << c.height << " by "
                                            << c.factor << ", seed " << seed);
            ImagePtr source = bitCount == 8 ? random8(c.width, c.height, seed) : random24(c.width, c.height, seed);
            int width = 0, height = 0;
            const std::vector<Bgr> expected = naiveReduction(*source, c.factor, width, height);
            ReductionPlan plan;
            ASSERT_TRUE(planReduction(*source, c.factor, plan));
            // The plan's size must be confirmed before the kernels run, because the destination is
            // allocated from the reference's width and height.
            ASSERT_EQ(plan.width, width);
            ASSERT_EQ(plan.height, height);
            for (PixelKernel kernel : {PixelKernel::Best, PixelKernel::Scalar}) {
                SCOPED_TRACE(kernel == PixelKernel::Best ? "best kernel" : "scalar kernel");
                // A fresh destination for each kernel keeps the second from passing on pixels the
                // first one wrote.
                ImagePtr out = guardedImage(width, height, 24, seed);  // no stale zeros to hide behind
                ASSERT_TRUE(reducePixels(*source, plan, *out, kernel));
                EXPECT_EQ(pixelsOf(*out), expected);
                EXPECT_TRUE(isGuardIntact(*out));
            }
        }
    }
}

// A box of 4200 x 4100 white pixels sums to 255 * 17,220,000 per channel,
// past what 32 bits hold: the mean must still come out right.
TEST(Reduce, SumsPast32BitsStayExact) {
    const int width = 4200, height = 4100;
    std::vector<uint8_t> stripes(size_t(width) * height);
    // The width is even, so alternating indices begin each row with 0 and form columns: even ones
    // take the first colour, odd ones the second.
    for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = uint8_t(i % 2);
    struct Case {
        const char* name;
        std::vector<Bgr> colours;
        Bgr expected;
    };
    // White sums to 4,391,100,000, above the 32-bit maximum of 4,294,967,295. The striped image
    // sums to half of that, 2,195,550,000, which fits unsigned but not signed 32 bits, and its
    // mean of 127.5 truncates to 127.
    const Case cases[] = {
        {"white", {kWhite, kWhite}, kWhite},
        {"black and white columns", {kBlack, kWhite}, Bgr{127, 127, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr source = image8(width, height, stripes, c.colours);
        ReductionPlan plan;
        // 5000 exceeds both sides, so the whole image becomes one box and the result is a single
        // pixel.
        ASSERT_TRUE(planReduction(*source, 5000, plan));
        for (PixelKernel kernel : {PixelKernel::Best, PixelKernel::Scalar}) {
            ImagePtr out = randomBytes(1, 1, 24, 3);
            ASSERT_TRUE(reducePixels(*source, plan, *out, kernel));
            EXPECT_EQ(colourAt(*out, 0, 0), c.expected);
        }
    }
}

}  // namespace

namespace {

// A 32-bit reduction is the 24-bit reduction of its colours and, alike, of
// its alpha; and its colours stay at most their alpha.
TEST(Reduce, AveragesAlphaLikeTheColours) {
    struct Case {
        int width, height, factor;
    };
    const Case cases[] = {{2, 2, 2}, {17, 9, 2}, {41, 17, 5}, {64, 64, 8}, {11, 6, 12}, {140, 130, 65}};
    uint32_t seed = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " by " << c.factor);
        ImagePtr source = random32(c.width, c.height, ++seed);
        ImagePtr reduced(reducedImage(*source, c.factor));
        ASSERT_TRUE(reduced);
        ASSERT_EQ(imageBitCount(*reduced), 32);
        EXPECT_EQ(reduced->reductionFactor, std::min(c.factor, 255));
        // Colours and alpha are split off before reducing here and after reducing above; equal
        // bytes mean that neither influences the other's mean.
        ImagePtr colours(reducedImage(*colourPart(*source), c.factor));
        ImagePtr alpha(reducedImage(*alphaPart(*source), c.factor));
        EXPECT_EQ(visibleBytes(*colourPart(*reduced)), visibleBytes(*colours));
        EXPECT_EQ(visibleBytes(*alphaPart(*reduced)), visibleBytes(*alpha));

        ReductionPlan plan;
        ASSERT_TRUE(planReduction(*source, c.factor, plan));
        // The scalar kernel is run separately and must agree with reducedImage byte for byte,
        // alpha included.
        ImagePtr scalar = guardedImage(plan.width, plan.height, 32, seed);
        ASSERT_TRUE(reducePixels(*source, plan, *scalar, PixelKernel::Scalar));
        EXPECT_EQ(visibleBytes(*scalar), visibleBytes(*reduced));
        EXPECT_TRUE(isGuardIntact(*scalar));
    }
    // Each colour is at most the alpha of 130, as premultiplied pixels require. A uniform image
    // must come back unchanged, even with 37 x 23 leaving a column and two rows over.
    const uint8_t translucent[4] = {10, 60, 120, 130};
    ImagePtr uniform(reducedImage(*uniform32(37, 23, translucent), 3));
    ASSERT_TRUE(uniform);
    for (int y = 0; y < uniform->height; ++y) {
        for (int x = 0; x < imageWidth(*uniform); ++x) {
            // Raw bytes are compared because a Bgr carries no alpha.
            ASSERT_EQ(std::vector<uint8_t>(uniform->rows[y] + 4 * x, uniform->rows[y] + 4 * x + 4),
                      std::vector<uint8_t>(translucent, translucent + 4));
        }
    }
}

}  // namespace
