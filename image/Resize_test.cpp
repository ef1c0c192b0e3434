/*
 * Checks image resizing against a slow second implementation kept here, against hand-worked
 * numbers and by comparing its different routes with one another. Typically a picture is built as
 * plain integers, written into an image, resized, and read back for an exact comparison. The rule
 * under test handles one axis at a time: T + 1 equal cells are laid over S source pixels, the last
 * cell is dropped, and a cell takes the mean of what it covers. Rows are done before columns, and
 * since each division truncates, that order and the order of operations within a pass are part of
 * the expected result.
 */
#include "image/Resize.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "image/ResizeGrid.h"
#include "testsupport/ImageBuilders.h"

namespace {

// A plain picture for the reference: height rows of width pixels of three
// channels (blue, green, red), no padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<int> values;
    // Pixels lie row by row with their three channels together: in a picture 4 wide, at(1, 2, 0)
    // is values[(2 * 4 + 1) * 3] = values[27]. It is not const, so code holding a const Picture
    // has to copy it before reading through here.
    int& at(int x, int y, int c) { return values[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c)]; }
};

// One line resampled as the cells are described, walking boundary by
// boundary with a running accumulator and weight, every division truncating.
std::vector<int> referenceLine(const std::vector<int>& in, int target) {
    const int64_t size = static_cast<int64_t>(in.size());
    // Lengths are counted in units that avoid fractions: a source pixel is T + 1 units long and a
    // cell is S units long, so both rows of boxes span S * (T + 1).
    const int64_t units = int64_t(target) + 1;
    std::vector<int> out(static_cast<size_t>(target));
    // Cells longer than a pixel take the averaging branch. T + 1 == S belongs to the other branch,
    // where each cell is exactly one pixel.
    if (units < size) {
        int64_t accumulator = 0, weight = 0, position = 0;
        for (int64_t k = 0; k < target; ++k) {
            const int64_t boundary = (k + 1) * size;
            // The cell ends `into` units inside `pixel`. The index stays in range because the
            // largest boundary, T * S, divided by T + 1 is below S.
            const int64_t pixel = boundary / units, into = boundary % units;
            for (; position < pixel; ++position) {
                accumulator += in[size_t(position)];
                weight += units;
            }
            // The boundary pixel is split between two cells, and its share is truncated before it
            // is summed. For 5 to 2 with {30, 60, 90, 120, 150}, units is 3 and the first boundary
            // is 5, so pixel is 1 and into is 2: part = 60 * 2 / 3 = 40.
            const int64_t part = in[size_t(pixel)] * into / units;
            weight += into;
            // By now weight equals S, the length of a cell. Continuing the example, (30 + 40) * 3
            // / 5 = 42.
            out[size_t(k)] = static_cast<int>((accumulator + part) * units / weight);
            // The next cell starts with the remainder rather than a second truncated share, so
            // nothing is lost between neighbours: 60 - 40 = 20 with weight 1, then 90 and 40 join
            // it and 150 * 3 / 5 = 90. When into is 0 the whole pixel moves on.
            accumulator = in[size_t(pixel)] - part;
            weight = units - into;
            position = pixel + 1;
        }
        return out;
    }
    int64_t cell = 0;
    // Walks the boundaries between source pixels j - 1 and j. They are at least one cell apart
    // here, so a cell holds at most one of them and blends at most two pixels.
    for (int64_t j = 1; j < size; ++j) {
        const int64_t boundary = j * units;
        const int64_t n = boundary / size, d = boundary % size;
        for (; cell < n && cell < target; ++cell) out[size_t(cell)] = in[size_t(j - 1)];
        // The cell has d units of the left pixel and S - d of the right. For 3 to 4 with {10, 20,
        // 30}, the first boundary is 5, so n is 1 and d is 2: (2 * 10 + 1 * 20) / 3 = 13. With d
        // at 0 the cell is wholly the right pixel. The test on n matters when T + 1 == S, where
        // the last boundary opens the dropped cell.
        if (n < target) out[size_t(n)] = static_cast<int>((d * in[size_t(j - 1)] + (size - d) * in[size_t(j)]) / size);
        cell = n + 1;
    }
    // Cells after the last boundary copy the last pixel. A source of one pixel has no boundaries,
    // so this loop fills its whole result.
    for (; cell < target; ++cell) out[size_t(cell)] = in[size_t(size - 1)];
    return out;
}

// Rows first, then columns, through whole lines.
Picture referenceResize(Picture in, int width, int height) {
    // The first pass changes the height and keeps the source width. Its truncated values feed the
    // second pass, so swapping the passes could change results by rounding.
    Picture tall{in.width, height, std::vector<int>(size_t(in.width) * size_t(height) * 3)};
    for (int x = 0; x < in.width; ++x) {
        for (int c = 0; c < 3; ++c) {
            std::vector<int> line;
            for (int y = 0; y < in.height; ++y) line.push_back(in.at(x, y, c));
            const std::vector<int> out = referenceLine(line, height);
            for (int y = 0; y < height; ++y) tall.at(x, y, c) = out[size_t(y)];
        }
    }
    Picture result{width, height, std::vector<int>(size_t(width) * size_t(height) * 3)};
    for (int y = 0; y < height; ++y) {
        for (int c = 0; c < 3; ++c) {
            std::vector<int> line;
            for (int x = 0; x < in.width; ++x) line.push_back(tall.at(x, y, c));
            const std::vector<int> out = referenceLine(line, width);
            for (int x = 0; x < width; ++x) result.at(x, y, c) = out[size_t(x)];
        }
    }
    return result;
}

ImagePtr makeImage24(const Picture& picture) {
    ImagePtr image(newImageData());
    EXPECT_TRUE(allocatePixels(*image, picture.width, picture.height, 24));
    Picture copy = picture;
    for (int y = 0; y < picture.height; ++y) {
        // The whole row is filled first and the pixels are then written over it, which leaves the
        // marker in the padding alone.
        std::memset(image->rows[y], 0xEE, imageStride(*image));  // padding that must not leak
        for (int x = 0; x < picture.width; ++x) {
            for (int c = 0; c < 3; ++c) image->rows[y][3 * x + c] = static_cast<uint8_t>(copy.at(x, y, c));
        }
    }
    return image;
}

// An 8-bit image whose colour table maps index i to `palette(i)`, and the
// same picture with the colours looked up.
struct Indexed {
    ImagePtr image;
    Picture colours;
};
// `index` must return 0 to 255, since its result is both stored as a byte and used to look up the
// table.
Indexed makeImage8(int width, int height, const std::function<int(int, int)>& index) {
    Indexed made{ImagePtr(newImageData()), {width, height, std::vector<int>(size_t(width) * size_t(height) * 3)}};
    EXPECT_TRUE(allocatePixels(*made.image, width, height, 8));
    for (int i = 0; i < kColourTableSize; ++i) {
        // The casts wrap modulo 256, which scatters the colours: index 201 gives blue 1407 % 256 =
        // 127, green 54 and red 2618 % 256 = 58. Neighbouring indices can thus have distant
        // colours, so blending indices instead of colours would show up.
        made.image->bmiColors[i] = RgbQuad{uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13 + 5), 0};
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = index(x, y);
            made.image->rows[y][x] = static_cast<uint8_t>(i);
            const RgbQuad& q = made.image->bmiColors[i];
            made.colours.at(x, y, 0) = q.rgbBlue;
            made.colours.at(x, y, 1) = q.rgbGreen;
            made.colours.at(x, y, 2) = q.rgbRed;
        }
    }
    return made;
}

Picture randomPicture(int width, int height, std::mt19937& random) {
    Picture p{width, height, std::vector<int>(size_t(width) * size_t(height) * 3)};
    // The remainder is taken directly from the generator, whose sequence the C++ standard fixes,
    // so a seed gives the same pictures on any platform. A library distribution would not promise
    // that.
    for (int& v : p.values) v = static_cast<int>(random() % 256);
    return p;
}

// The visible pixels of a 24-bit image, and whether its padding is zero.
Picture picture(const ImageData& image) {
    Picture p{imageWidth(image), image.height, std::vector<int>(size_t(imageWidth(image)) * size_t(image.height) * 3)};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            for (int c = 0; c < 3; ++c) p.at(x, y, c) = image.rows[y][3 * x + c];
        }
    }
    return p;
}
// Expects 24 bits a pixel: the padding runs from byte 3 * width to the stride. Where the two are
// equal there is nothing to check and the answer is true.
bool hasZeroPadding(const ImageData& image) {
    for (int y = 0; y < image.height; ++y) {
        for (size_t i = 3 * size_t(imageWidth(image)); i < imageStride(image); ++i) {
            if (image.rows[y][i] != 0) return false;
        }
    }
    return true;
}

// A grey line, one pixel thick, as a row or as a column.
Picture greyLine(const std::vector<int>& values, bool isRow) {
    const int n = static_cast<int>(values.size());
    Picture p{isRow ? n : 1, isRow ? 1 : n, {}};
    for (int v : values) p.values.insert(p.values.end(), {v, v, v});
    return p;
}
std::vector<int> greyValues(const Picture& p) {
    std::vector<int> values;
    // Takes the first channel of each pixel, which undoes greyLine, where the three channels are
    // equal.
    for (size_t i = 0; i < p.values.size(); i += 3) values.push_back(p.values[i]);
    return values;
}

const PixelKernel kKernels[] = {PixelKernel::Best, PixelKernel::Scalar};
const char* kernelName(PixelKernel kernel) { return kernel == PixelKernel::Best ? "best" : "scalar"; }

}  // namespace

// The worked examples of the cell arithmetic, along either axis.
TEST(Resize, HandWorkedLines) {
    struct Case {
        const char* name;
        std::vector<int> in;
        int target;
        std::vector<int> expected;
    };
    // In the 10 to 4 case units is 5 and each boundary is a multiple of 10, so cells are exact
    // pairs: (0 + 1) * 5 / 10 = 0, then 15, 7 and 301 * 5 / 10 = 150. The fifth pair belongs to
    // the dropped cell.
    const Case cases[] = {
        {"4 to 1: the first two pixels, the rest dropped", {0, 100, 200, 40}, 1, {50}},
        {"10 to 4: truncated means of pairs, last dropped", {0, 1, 10, 20, 7, 8, 100, 201, 5, 5}, 4, {0, 15, 7, 150}},
        {"2 to 5: one boundary at a cell's start", {0, 90}, 5, {0, 0, 0, 90, 90}},
        {"3 to 4: two blended cells", {10, 20, 30}, 4, {10, 13, 20, 26}},
        {"3 to 2: the source without its last pixel", {10, 20, 30}, 2, {10, 20}},
        {"5 to 2: cells of a pixel and two thirds", {30, 60, 90, 120, 150}, 2, {42, 90}},
        {"1 to 3: copies", {77}, 3, {77, 77, 77}},
    };
    for (const Case& c : cases) {
        for (bool isRow : {true, false}) {
            for (PixelKernel kernel : kKernels) {
                SCOPED_TRACE(std::string(c.name) + (isRow ? ", a row, " : ", a column, ") + kernelName(kernel));
                ImagePtr source = makeImage24(greyLine(c.in, isRow));
                ImagePtr result(newImageData());
                // The other axis goes from 1 to 1, which copies its pixel, so the result shows the
                // arithmetic of one axis alone.
                ASSERT_TRUE(resizeImageInto(*source, isRow ? c.target : 1, isRow ? 1 : c.target, *result, kernel));
                EXPECT_EQ(greyValues(picture(*result)), c.expected);
                // The reference is held to the same hand-worked numbers, since later tests take
                // its word for sizes nobody has worked out by hand.
                EXPECT_EQ(referenceLine(c.in, c.target), c.expected);
            }
        }
    }
}

// Random pictures at sizes that take every pair of directions, the one-pixel
// cells and the edges of the vector loops, against the reference.
TEST(Resize, MatchesTheReferenceOnRandomPictures) {
    struct Case {
        int width, height, toWidth, toHeight;
    };
    // The unchanged size 7x5 is not a plain copy: 8 cells over 7 pixels make the second output
    // pixel of a row (1 * first + 6 * second) / 7. Going from 7 to 6 is the exact
    // one-pixel-per-cell case.
    const Case cases[] = {
        {7, 5, 3, 2},    {7, 5, 6, 4},     {7, 5, 7, 5},   {7, 5, 8, 6},    {7, 5, 20, 13},  {1, 1, 1, 1},
        {1, 1, 9, 4},    {9, 4, 1, 1},     {2, 2, 1, 1},   {3, 1, 1, 1},    {1, 3, 1, 1},    {17, 23, 5, 40},
        {40, 17, 39, 16}, {33, 31, 11, 10}, {64, 48, 21, 97}, {101, 3, 100, 2}, {6, 200, 31, 7}, {50, 60, 24, 29},
    };
    // One generator serves the cases in turn, so adding or reordering a case changes the pictures
    // of those after it.
    const unsigned seed = 20240611;
    std::mt19937 random(seed);
    for (const Case& c : cases) {
        const Picture in = randomPicture(c.width, c.height, random);
        const Picture expected = referenceResize(in, c.toWidth, c.toHeight);
        ImagePtr source = makeImage24(in);
        for (PixelKernel kernel : kKernels) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toWidth << "x" << c.toHeight
                                            << ", " << kernelName(kernel) << ", seed " << seed);
            ImagePtr result(newImageData());
            ASSERT_TRUE(resizeImageInto(*source, c.toWidth, c.toHeight, *result, kernel));
            EXPECT_EQ(imageWidth(*result), c.toWidth);
            EXPECT_EQ(result->height, c.toHeight);
            EXPECT_EQ(result->bmiHeader.biHeight, -c.toHeight);
            EXPECT_EQ(imageBitCount(*result), 24);
            EXPECT_TRUE(picture(*result).values == expected.values);
            EXPECT_TRUE(hasZeroPadding(*result));
        }
    }
}

// The vector loops against the plain ones on pictures large enough for every
// loop to run many steps, and at the largest source the vector loops take.
TEST(Resize, VectorLoopsMatchThePlainOnes) {
    struct Case {
        int width, height, toWidth, toHeight;
    };
    // The strong reductions come close to 255 pixels a cell: 1000 to 3 and 2000 to 7 both average
    // 250. The pairs around 16384 sit on either side of that source size.
    const Case cases[] = {
        {400, 300, 123, 92},   {160, 120, 399, 299},  {400, 300, 640, 90},   {333, 250, 332, 251},
        {16384, 2, 16383, 1},  {16384, 2, 16385, 3},  {16384, 1, 1000, 1},   {16385, 1, 900, 1},
        {2, 16384, 1, 300},    {5, 16384, 7, 16400},  {1000, 3, 3, 1},       {3, 2000, 9, 7},
        {1021, 1, 4, 1},       {1, 1021, 1, 4},       {19, 11, 5000, 3},
    };
    const unsigned seed = 977;
    std::mt19937 random(seed);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toWidth << "x" << c.toHeight
                                        << ", seed " << seed);
        ImagePtr source = makeImage24(randomPicture(c.width, c.height, random));
        ImagePtr best(newImageData()), scalar(newImageData());
        ASSERT_TRUE(resizeImageInto(*source, c.toWidth, c.toHeight, *best, PixelKernel::Best));
        ASSERT_TRUE(resizeImageInto(*source, c.toWidth, c.toHeight, *scalar, PixelKernel::Scalar));
        // Whole strides are compared, so the padding bytes have to agree as well as the pixels.
        const size_t bytes = imageStride(*best) * size_t(best->height);
        EXPECT_EQ(std::memcmp(best->bits.get(), scalar->bits.get(), bytes), 0);
    }
}

// Sums of a cell are largest when every byte is 255; the vector loops keep
// them in 16 bits up to 255 pixels a cell, the plain ones in 64 bits.
TEST(Resize, LargestSumsMatchTheReference) {
    struct Case {
        int width, height, toWidth, toHeight;
    };
    // 2550 to 9 makes cells of exactly 255 pixels, summing to 255 * 255 = 65025, which fits in 16
    // bits. 2569 to 9 makes cells of 256.9 pixels, just beyond that length.
    const Case cases[] = {
        {2550, 3, 9, 1}, {2569, 1, 9, 1}, {3, 2550, 1, 9}, {1, 2569, 1, 9}, {5, 5, 17, 17}, {16384, 1, 63, 1},
    };
    for (const Case& c : cases) {
        Picture white{c.width, c.height, std::vector<int>(size_t(c.width) * size_t(c.height) * 3, 255)};
        // White does not always stay white, so 255 cannot simply be expected. For 2569 to 9 the
        // first cell has 256 whole pixels and part = 255 * 9 / 10 = 229, and 65509 * 10 / 2569
        // truncates to 254.
        const Picture expected = referenceResize(white, c.toWidth, c.toHeight);
        ImagePtr source = makeImage24(white);
        for (PixelKernel kernel : kKernels) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toWidth << "x" << c.toHeight
                                            << ", " << kernelName(kernel));
            ImagePtr result(newImageData());
            ASSERT_TRUE(resizeImageInto(*source, c.toWidth, c.toHeight, *result, kernel));
            EXPECT_TRUE(picture(*result).values == expected.values);
        }
    }
}

// An 8-bit image comes back as 24 bits in the colours of its table, exactly
// as the same picture given in 24 bits, at every size including its own.
TEST(Resize, IndexedSourceReadsThroughItsColourTable) {
    struct Case {
        int width, height, toWidth, toHeight;
    };
    const Case cases[] = {{37, 29, 37, 29}, {37, 29, 36, 28}, {37, 29, 5, 3},   {37, 29, 80, 70},
                          {37, 29, 1, 1},   {37, 29, 37, 200}, {37, 29, 2, 29}, {1300, 20, 700, 6}};
    for (const Case& c : cases) {
        const Indexed source = makeImage8(c.width, c.height, [](int x, int y) { return (x * 5 + y * 11) % 256; });
        ImagePtr trueColour = makeImage24(source.colours);
        const Picture expected = referenceResize(source.colours, c.toWidth, c.toHeight);
        for (PixelKernel kernel : kKernels) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toWidth << "x" << c.toHeight
                                            << ", " << kernelName(kernel));
            ImagePtr fromIndexed(newImageData()), fromTrueColour(newImageData());
            ASSERT_TRUE(resizeImageInto(*source.image, c.toWidth, c.toHeight, *fromIndexed, kernel));
            ASSERT_TRUE(resizeImageInto(*trueColour, c.toWidth, c.toHeight, *fromTrueColour, kernel));
            EXPECT_EQ(imageBitCount(*fromIndexed), 24);
            EXPECT_TRUE(picture(*fromIndexed).values == picture(*fromTrueColour).values);
            EXPECT_TRUE(picture(*fromIndexed).values == expected.values);
        }
    }
}

// Properties that need no reference. Enlarging blends neighbours with
// weights that add up, so a flat picture stays flat; shrinking truncates the
// part of each boundary pixel, so a flat picture comes out in its colour or
// up to one less for each shrinking pass. Enlarging to one pixel less than the source keeps whole pixels.
TEST(Resize, FlatPicturesAndWholePixels) {
    const Indexed flat = makeImage8(31, 17, [](int, int) { return 201; });
    const RgbQuad colour = flat.image->bmiColors[201];
    const int expected[3] = {colour.rgbBlue, colour.rgbGreen, colour.rgbRed};
    struct Case {
        int width, height;
        int shrinkingPasses;
    };
    // A pass shrinks when T + 1 < S. From 31x17, a width of 29 shrinks (30 < 31) but 30 does not,
    // and a height of 15 shrinks (16 < 17) but 16 does not.
    const Case cases[] = {{30, 16, 0}, {31, 17, 0}, {100, 40, 0}, {1, 1, 2}, {15, 8, 2}, {29, 60, 1}, {80, 15, 1}};
    ImagePtr result(newImageData());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ASSERT_TRUE(resizeImageInto(*flat.image, c.width, c.height, *result));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    const int v = result->rows[y][3 * x + ch];
                    ASSERT_LE(v, expected[ch]);
                    ASSERT_GE(v, expected[ch] - c.shrinkingPasses);
                }
            }
        }
    }
    std::mt19937 random(5);
    const Picture in = randomPicture(23, 19, random);
    ImagePtr source = makeImage24(in);
    // 23 to 22 and 19 to 18 both have T + 1 == S, so pixels come through unblended and the last
    // column and row are dropped.
    ASSERT_TRUE(resizeImageInto(*source, 22, 18, *result));
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 22; ++x) {
            for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(result->rows[y][3 * x + ch], Picture(in).at(x, y, ch));
        }
    }
}

TEST(Resize, RefusesWhatItCannotResize) {
    ImagePtr good = makeImage24(Picture{2, 2, std::vector<int>(12, 9)});
    ImagePtr deep(newImageData());
    // The 16-bit image is allocated successfully, so a refusal has to come from the resize and its
    // view of the depth.
    ASSERT_TRUE(allocatePixels(*deep, 2, 2, 16));
    ImagePtr empty(newImageData());
    struct Case {
        const char* name;
        const ImageData* source;
        int width, height;
    };
    // INT_MAX + 1, the cell count for such a side, does not fit in a 32-bit int. 30000 x 30000 has
    // moderate sides, but their product is 900 million pixels.
    const Case cases[] = {
        {"no source", nullptr, 4, 4},
        {"16 bits", deep.get(), 4, 4},
        {"no pixels", empty.get(), 4, 4},
        {"zero width", good.get(), 0, 4},
        {"negative height", good.get(), 4, -1},
        {"a row wider than the pixel limit", good.get(), INT_MAX, 1},
        {"more rows than the pixel limit", good.get(), 1, INT_MAX},
        {"a result past the pixel limit", good.get(), 30000, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resizeImage(c.source, c.width, c.height), nullptr);
    }
}

// Positions in units reach S x (T + 1), past 32 bits on wide images; sums of
// a cell reach 255 x S / (T + 1), past 32 bits with the factor on tall ones.
TEST(Resize, LargeSizesComputeExactly) {
    std::mt19937 random(11);
    struct Case {
        int size, target;
    };
    // 50000 * 45001 and 46341 * 50001 pass 2^31, and 70000 * 70002 passes 2^32. The first case
    // shrinks and the other two enlarge.
    const Case cases[] = {{50000, 45000}, {46341, 50000}, {70000, 70001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " to " << c.target);
        std::vector<int> line(size_t(c.size));
        for (int& v : line) v = static_cast<int>(random() % 256);
        ImagePtr source = makeImage24(greyLine(line, true));
        ImagePtr result(resizeImage(source.get(), c.target, 1));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(greyValues(picture(*result)) == referenceLine(line, c.target));
    }
    // One column of nine million white rows to one pixel: a cell of 4.5
    // million rows sums to 1.1e9, and times A = 2 passes 2^31.
    ImagePtr tall(newImageData());
    ASSERT_TRUE(allocatePixels(*tall, 1, 9000000, 24));
    std::memset(tall->bits.get(), 255, imageStride(*tall) * size_t(tall->height));
    ImagePtr dot(resizeImage(tall.get(), 1, 1));
    ASSERT_NE(dot, nullptr);
    // The boundary falls exactly between pixels, so no share is truncated and 2,295,000,000 /
    // 9,000,000 is exactly 255.
    EXPECT_EQ(dot->rows[0][0], 255);
    EXPECT_EQ(dot->rows[0][2], 255);
}

// Resizing into a kept record reuses its pixels when the size stays, and
// leaves nothing of what the record held before.
TEST(Resize, IntoAKeptRecord) {
    std::mt19937 random(3);
    ImagePtr source = makeImage24(randomPicture(20, 10, random));
    ImagePtr result(newImageData());
    ASSERT_TRUE(resizeImageInto(*source, 9, 4, *result));
    const Picture first = picture(*result);
    const uint8_t* pixels = result->bits.get();
    // Plants stale values that the next resize has to clear, although it keeps the pixel buffer.
    result->reductionFactor = 4;
    result->bmiColors[3].rgbRed = 9;
    ASSERT_TRUE(resizeImageInto(*source, 9, 4, *result));
    EXPECT_EQ(result->bits.get(), pixels);
    EXPECT_TRUE(picture(*result).values == first.values);
    EXPECT_EQ(result->reductionFactor, 0);
    EXPECT_EQ(result->bmiColors[3].rgbRed, 0);
    ASSERT_TRUE(resizeImageInto(*source, 30, 5, *result));
    EXPECT_EQ(imageWidth(*result), 30);
    // A refused resize still empties the record, unlike a refused single pass, which leaves its
    // destination as it was.
    EXPECT_FALSE(resizeImageInto(*source, 0, 5, *result));
    EXPECT_FALSE(hasPixels(*result));
}

// The passes on their own: each keeps the other axis, makes 24 bits, and
// refuses a size of the other direction without touching its destination.
TEST(Resize, PassesOneAtATime) {
    std::mt19937 random(8);
    const Picture in = randomPicture(9, 7, random);
    ImagePtr source = makeImage24(in);
    const Indexed indexed = makeImage8(9, 7, [](int x, int y) { return x * 9 + y; });
    using Pass = int (*)(const ImageData&, int, ImageData&);
    struct Case {
        const char* name;
        Pass pass;
        const ImageData* source;
        int size;
        bool isAccepted;
        int width, height;
    };
    // The source is 9 wide and 7 high, so the row passes meet between 5 (shrinks, 6 < 7) and 6
    // (grows), and the column passes between 7 and 8. The column pass refuses 8 bits, while the
    // row passes accept them and give 24, so rows have to come first.
    const Case cases[] = {
        {"shrinkRows", shrinkRows, source.get(), 3, true, 9, 3},
        {"shrinkRows, 8 bits", shrinkRows, indexed.image.get(), 5, true, 9, 5},
        {"shrinkRows, too tall", shrinkRows, source.get(), 6, false, 0, 0},
        {"growRows", growRows, source.get(), 6, true, 9, 6},
        {"growRows, 8 bits", growRows, indexed.image.get(), 12, true, 9, 12},
        {"growRows, too short", growRows, source.get(), 5, false, 0, 0},
        {"shrinkColumns", shrinkColumns, source.get(), 4, true, 4, 7},
        {"shrinkColumns, 8 bits", shrinkColumns, indexed.image.get(), 4, false, 0, 0},
        {"growColumns", growColumns, source.get(), 8, true, 8, 7},
        {"growColumns, too narrow", growColumns, source.get(), 7, false, 0, 0},
        {"growColumns, size 0", growColumns, source.get(), 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr destination(newImageData());
        // A marker: it is still 2 if the pass left the destination alone, and 0 once the pass has
        // reset it.
        destination->reductionFactor = 2;
        const int status = c.pass(*c.source, c.size, *destination);
        if (!c.isAccepted) {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(destination->reductionFactor, 2);
            continue;
        }
        ASSERT_EQ(status, 0);
        EXPECT_EQ(destination->reductionFactor, 0);
        EXPECT_EQ(imageWidth(*destination), c.width);
        EXPECT_EQ(destination->height, c.height);
        EXPECT_EQ(imageBitCount(*destination), 24);
        EXPECT_TRUE(hasZeroPadding(*destination));
    }
    // The two passes in a row give what resizeImage gives.
    for (const auto& size : {std::pair<int, int>{4, 3}, std::pair<int, int>{13, 11}}) {
        ImagePtr tall(newImageData()), wide(newImageData());
        // The same test as in referenceLine, T + 1 < S, with the source's 7 rows. Size 4x3 shrinks
        // both axes and 13x11 enlarges both.
        const bool isShrinking = size.second + 1 < 7;
        ASSERT_EQ((isShrinking ? shrinkRows : growRows)(*source, size.second, *tall), 0);
        ASSERT_EQ((size.first + 1 < 9 ? shrinkColumns : growColumns)(*tall, size.first, *wide), 0);
        ImagePtr direct(resizeImage(source.get(), size.first, size.second));
        EXPECT_TRUE(picture(*wide).values == picture(*direct).values);
        EXPECT_TRUE(picture(*direct).values == referenceResize(in, size.first, size.second).values);
    }
}

TEST(Resize, FitAspect) {
    struct Case {
        const char* name;
        int imageWidth, imageHeight;
        int width, height;
        int fittedWidth, fittedHeight;
    };
    // The side that is too long is recomputed from the other: 3x7 in a 10x10 box gives a width of
    // 10 * 3 / 7 = 4. For 40000x30000 in 60000x70000, the product 70000 * 40000 is 2.8e9, past a
    // signed 32-bit int, and the height becomes 60000 * 30000 / 40000 = 45000.
    const Case cases[] = {
        {"wide box: width shrinks", 400, 300, 1000, 600, 800, 600},
        {"tall box: height shrinks", 400, 300, 800, 1000, 800, 600},
        {"exact aspect keeps the box", 400, 300, 800, 600, 800, 600},
        {"divisions truncate", 3, 7, 10, 10, 4, 10},
        {"products past 32 bits", 40000, 30000, 60000, 70000, 60000, 45000},
        {"tall image, wide box", 100, 60000, 50000, 60000, 100, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageData image;
        // The record has dimensions but no pixels, so the fit has to work from the dimensions
        // alone.
        image.bmiHeader.biWidth = c.imageWidth;
        image.height = c.imageHeight;
        int width = c.width, height = c.height;
        // The box is passed by reference and overwritten with the fitted size, hence the copies of
        // the case's numbers.
        fitAspect(image, width, height);
        EXPECT_EQ(width, c.fittedWidth);
        EXPECT_EQ(height, c.fittedHeight);
    }
}

// A 32-bit resize, in both kernels and through the passes one at a time, is
// the 24-bit resize of its colours and, alike, of its alpha (each byte is
// resampled on its own), and premultiplied colours stay at most their alpha.
TEST(Resize, ResamplesAlphaLikeTheColours) {
    const Size sizes[] = {{1, 1}, {5, 3}, {17, 9}, {40, 40}, {61, 23}, {200, 150}};
    uint32_t seed = 700;
    for (const Size& size : sizes) {
        // The seed moves on with each size, so each one gets its own source picture.
        ImagePtr source = random32(37, 29, ++seed);
        ImagePtr colours = colourPart(*source);
        ImagePtr alpha = alphaPart(*source);
        SCOPED_TRACE(testing::Message() << "37x29 to " << size.width << "x" << size.height);
        ImagePtr expectedColours(resizeImage(colours.get(), size.width, size.height));
        ImagePtr expectedAlpha(resizeImage(alpha.get(), size.width, size.height));
        for (PixelKernel kernel : {PixelKernel::Best, PixelKernel::Scalar}) {
            ImageData resized;
            ASSERT_TRUE(resizeImageInto(*source, size.width, size.height, resized, kernel));
            ASSERT_TRUE(hasShape(resized, size.width, size.height, 32));
            EXPECT_EQ(visibleBytes(*colourPart(resized)), visibleBytes(*expectedColours));
            EXPECT_EQ(visibleBytes(*alphaPart(resized)), visibleBytes(*expectedAlpha));
        }
        ImageData tall, done;
        // Chooses the pass the way resizeImage has to for each axis: 61x23 from 37x29 shrinks the
        // rows and grows the columns. A pass of the wrong direction would return -1.
        const auto rowPass = axisShrinks(source->height, size.height) ? shrinkRows : growRows;
        const auto columnPass = axisShrinks(imageWidth(*source), size.width) ? shrinkColumns : growColumns;
        ASSERT_EQ(rowPass(*source, size.height, tall), 0);
        ASSERT_EQ(columnPass(tall, size.width, done), 0);
        const std::vector<uint8_t> pixels = visibleBytes(done);
        EXPECT_EQ(pixels, visibleBytes(*ImagePtr(resizeImage(source.get(), size.width, size.height))));
        for (size_t i = 0; i < pixels.size(); i += 4) {
            // The four bytes of a pixel share the same weights, and truncating division never
            // reverses an order, so a colour byte that starts no larger than its alpha cannot end
            // up larger.
            ASSERT_TRUE(pixels[i] <= pixels[i + 3] && pixels[i + 1] <= pixels[i + 3] && pixels[i + 2] <= pixels[i + 3]);
        }
    }
}
