#include "image/GifDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "testsupport/DiagnosticCapture.h"
#include "testsupport/GifBuilder.h"
#include "testsupport/GifBuilderGiflib.h"

namespace {

using Bytes = std::vector<uint8_t>;

ImagePtr decode(const Bytes& file) { return ImagePtr(loadGifData(file.data(), static_cast<int>(file.size()))); }

// Every row `stride` bytes apart in one buffer, and every padding byte zero.
void expectWellFormed(const ImageData& image) {
    ASSERT_EQ(imageBitCount(image), 8);
    ASSERT_GT(image.height, 0);
    EXPECT_EQ(image.bmiHeader.biHeight, -image.height);
    const size_t width = static_cast<size_t>(imageWidth(image));
    const size_t stride = imageStride(image);
    EXPECT_EQ(stride % 4, 0u);
    EXPECT_GE(stride, width);
    EXPECT_LT(stride, width + 4);
    for (int row = 0; row < image.height; ++row) {
        ASSERT_EQ(image.rows[row], image.bits.get() + static_cast<size_t>(row) * stride);
        for (size_t x = width; x < stride; ++x) EXPECT_EQ(image.rows[row][x], 0) << "row " << row;
    }
    EXPECT_EQ(image.reductionFactor, 0);
    EXPECT_EQ(image.hPalette.get(), nullptr);
}

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path testdata(const char* name) {
    return std::filesystem::path(ZAVEL_SOURCE_DIR) / "image" / "testdata" / name;
}

// A small picture: 2 x 2, four colours.
GifBuilder fourColourScreen() {
    return GifBuilder().screen(2, 2).globalColours({kBlack, kWhite, kRed, kBlue});
}

TEST(GifDecoder, AcceptsOrRejectsTheFileStructure) {
    const Bytes image = fourColourScreen().frame(0, 0, 2, 2).pixels({0, 1, 2, 3}).trailer().bytes();
    Bytes afterImage = fourColourScreen().frame(0, 0, 2, 2).pixels({0, 1, 2, 3}).bytes();
    struct Case {
        const char* name;
        Bytes file;
        bool decodes;
    };
    const Case cases[] = {
        {"plain GIF89a", image, true},
        {"GIF87a with aspect byte 0", GifBuilder(fourColourScreen()).signature("GIF87a").frame(0, 0, 2, 2)
                                          .pixels({0, 1, 2, 3}).trailer().bytes(), true},
        {"GIF87a with an aspect byte", GifBuilder().signature("GIF87a").screen(2, 2, 49).frame(0, 0, 2, 2)
                                           .pixels({0, 1, 2, 3}).trailer().bytes(), false},
        {"GIF89a ignores the aspect byte", GifBuilder().screen(2, 2, 49).frame(0, 0, 2, 2)
                                               .pixels({0, 1, 2, 3}).trailer().bytes(), true},
        {"signature of an unknown version", GifBuilder().signature("GIF88a").frame(0, 0, 2, 2)
                                                .pixels({0, 1, 2, 3}).trailer().bytes(), false},
        {"signature in lower case", GifBuilder().signature("gif89a").frame(0, 0, 2, 2)
                                        .pixels({0, 1, 2, 3}).trailer().bytes(), false},
        {"no image before the trailer", fourColourScreen().comment("nothing").trailer().bytes(), false},
        {"data ends before any image", fourColourScreen().comment("nothing").bytes(), false},
        {"only the signature", Bytes{'G', 'I', 'F', '8', '9', 'a'}, false},
        {"empty", Bytes{}, false},
        {"width 0", fourColourScreen().frame(0, 0, 0, 2).pixels({0, 1}).trailer().bytes(), false},
        {"height 0", fourColourScreen().frame(0, 0, 2, 0).pixels({0, 1}).trailer().bytes(), false},
        {"stray byte before the image", fourColourScreen().raw({0x00}).frame(0, 0, 2, 2).pixels({0, 1, 2, 3})
                                            .trailer().bytes(), false},
        {"stray byte after the image", GifBuilder(fourColourScreen()).frame(0, 0, 2, 2).pixels({0, 1, 2, 3})
                                           .raw({0x99, 0x2C, 0xFF}).bytes(), true},
        {"no trailer", afterImage, true},
        {"extensions of every kind first", fourColourScreen().graphicControl(1).comment("made by hand")
                                               .extension(0xFF, {{'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'},
                                                                 {1, 0, 0}})
                                               .extension(0x52, {{1, 2, 3}}).frame(0, 0, 2, 2).pixels({0, 1, 2, 3})
                                               .trailer().bytes(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr decoded = decode(c.file);
        EXPECT_EQ(decoded != nullptr, c.decodes);
        if (decoded) expectWellFormed(*decoded);
    }
}

TEST(GifDecoder, SkipsThePlainTextHeaderAsAtLeastTwelveBytes) {
    // The first block claims 4 bytes but 12 are skipped, so the 0 and the
    // trailer hidden in bytes 5 and 6 are never read as block structure.
    // A longer first block is skipped at its own length.
    struct Case {
        const char* name;
        Bytes extension;
    };
    const Case cases[] = {
        {"short first block", {0x21, 0x01, 4, 1, 2, 3, 4, 0x00, 0x3B, 0, 0, 0, 0, 0, 0, 2, 7, 7, 0}},
        {"first block of length 0", {0x21, 0x01, 0, 0x00, 0x3B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"long first block", {0x21, 0x01, 14, 0, 0x3B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3B, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr image = decode(fourColourScreen().raw(c.extension).frame(0, 0, 2, 2).pixels({3, 2, 1, 0})
                                    .trailer().bytes());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(visibleIndices(*image), (Bytes{3, 2, 1, 0}));
    }
}

TEST(GifDecoder, DecodesTheFirstImageAtItsOwnSize) {
    // The screen size and the image position play no part; later frames are
    // skipped, with their local tables and data.
    const Bytes file = GifBuilder().screen(100, 100).globalColours({kBlack, kWhite, kRed, kBlue})
                           .graphicControl(-1).frame(7, 9, 3, 2).pixels({1, 2, 3, 3, 2, 1})
                           .graphicControl(-1).frame(0, 0, 4, 4).localColours({kGreen, kGreen})
                           .pixels(Bytes(16, 1))
                           .trailer().bytes();
    ImagePtr image = decode(file);
    ASSERT_NE(image, nullptr);
    expectWellFormed(*image);
    EXPECT_EQ(imageWidth(*image), 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(visibleIndices(*image), (Bytes{1, 2, 3, 3, 2, 1}));
    EXPECT_EQ(image->bmiColors[0].rgbGreen, 0) << "the second frame's table must not apply";
}

TEST(GifDecoder, RowsArePaddedWithZeros) {
    for (int width = 1; width <= 9; ++width) {
        SCOPED_TRACE(width);
        Bytes pixels;
        for (int i = 0; i < width * 3; ++i) pixels.push_back(static_cast<uint8_t>(1 + i % 3));
        ImagePtr image = decode(fourColourScreen().frame(0, 0, width, 3).pixels(pixels).trailer().bytes());
        ASSERT_NE(image, nullptr);
        expectWellFormed(*image);
        EXPECT_EQ(imageStride(*image), static_cast<size_t>((width + 3) / 4 * 4));
        EXPECT_EQ(visibleIndices(*image), pixels);
    }
}

TEST(GifDecoder, FillsTheColourTable) {
    auto colour = [](const ImageData& image, int index) {
        const RgbQuad& q = image.bmiColors[index];
        return GifColour{q.rgbRed, q.rgbGreen, q.rgbBlue};
    };
    auto same = [](GifColour a, GifColour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; };
    const GifColour grey{7, 8, 9};

    // No table at all: the sixteen default colours, over and over.
    ImagePtr plain = decode(GifBuilder().screen(1, 1).frame(0, 0, 1, 1).pixels({0}).trailer().bytes());
    ASSERT_NE(plain, nullptr);
    const GifColour defaults[16] = {{0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
                                    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {200, 200, 200},
                                    {100, 100, 100}, {100, 100, 255}, {100, 255, 100}, {100, 255, 255},
                                    {255, 100, 100}, {255, 100, 255}, {255, 255, 100}, {255, 255, 255}};
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(same(colour(*plain, i), defaults[i % 16])) << i;

    // A global table of two: the rest is black.
    ImagePtr twoColours = decode(GifBuilder().screen(1, 1).globalColours({kRed, kBlue}).frame(0, 0, 1, 1)
                                     .pixels({1}).trailer().bytes());
    ASSERT_NE(twoColours, nullptr);
    EXPECT_TRUE(same(colour(*twoColours, 0), kRed));
    EXPECT_TRUE(same(colour(*twoColours, 1), kBlue));
    for (int i = 2; i < 256; ++i) EXPECT_TRUE(same(colour(*twoColours, i), kBlack)) << i;
    for (const RgbQuad& q : twoColours->bmiColors) EXPECT_EQ(q.rgbReserved, 0);

    // A local table overwrites only its own entries of the global one...
    ImagePtr local = decode(GifBuilder().screen(1, 1).globalColours({kRed, kRed, kRed, grey}).frame(0, 0, 1, 1)
                                .localColours({kGreen, kWhite}).pixels({3}).trailer().bytes());
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(same(colour(*local, 0), kGreen));
    EXPECT_TRUE(same(colour(*local, 1), kWhite));
    EXPECT_TRUE(same(colour(*local, 2), kRed));
    EXPECT_TRUE(same(colour(*local, 3), grey));
    // ...or of the default colours.
    ImagePtr localOnly = decode(GifBuilder().screen(1, 1).frame(0, 0, 1, 1).localColours({grey, grey})
                                    .pixels({0}).trailer().bytes());
    ASSERT_NE(localOnly, nullptr);
    EXPECT_TRUE(same(colour(*localOnly, 1), grey));
    EXPECT_TRUE(same(colour(*localOnly, 2), defaults[2]));
    EXPECT_TRUE(same(colour(*localOnly, 17), defaults[1]));
}

TEST(GifDecoder, KeepsTheTransparentIndexInItsPaletteColour) {
    ImagePtr image = decode(fourColourScreen().graphicControl(2).frame(0, 0, 2, 2).pixels({2, 2, 1, 2})
                                .trailer().bytes());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(visibleIndices(*image), (Bytes{2, 2, 1, 2}));
    EXPECT_EQ(image->bmiColors[2].rgbRed, 255);
    EXPECT_EQ(image->bmiColors[2].rgbReserved, 0);
}

TEST(GifDecoder, PutsInterlacedRowsInPassOrder) {
    // Data row k is filled with the value k; `rows` lists, top to bottom,
    // which data row each image row must hold.
    struct Case {
        int height;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {1, {0}},
        {2, {0, 1}},
        {3, {0, 2, 1}},
        {4, {0, 2, 1, 3}},
        {5, {0, 3, 2, 4, 1}},
        {8, {0, 4, 2, 5, 1, 6, 3, 7}},
        {9, {0, 5, 3, 6, 2, 7, 4, 8, 1}},
        {20, {0, 10, 5, 11, 3, 12, 6, 13, 1, 14, 7, 15, 4, 16, 8, 17, 2, 18, 9, 19}},
    };
    for (int width : {3, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("width " + std::to_string(width) + ", height " + std::to_string(c.height));
            Bytes data;
            for (int k = 0; k < c.height; ++k) data.insert(data.end(), static_cast<size_t>(width), static_cast<uint8_t>(k));
            ImagePtr image = decode(GifBuilder().screen(width, c.height).frame(0, 0, width, c.height, true)
                                        .pixels(data, 5).trailer().bytes());
            ASSERT_NE(image, nullptr);
            expectWellFormed(*image);
            Bytes expected;
            for (int k : c.rows) expected.insert(expected.end(), static_cast<size_t>(width), static_cast<uint8_t>(k));
            EXPECT_EQ(visibleIndices(*image), expected);
        }
    }
}

TEST(GifDecoder, ShowsTruncatedDataAsFarAsItGoes) {
    // 6 x 4 pixels, all 1, cut at every byte of the image data.
    const Bytes pixels(24, 1);
    const Bytes whole = GifBuilder().screen(6, 4).globalColours({kBlack, kWhite}).frame(0, 0, 6, 4)
                            .pixels(pixels, 3).trailer().bytes();
    ImagePtr full = decode(whole);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(visibleIndices(*full), pixels);

    // Cutting into the image data keeps the decoded start and leaves index 0
    // below; every cut decodes, however short, once the descriptor is there.
    const size_t dataStart = 13 + 6 + 10 + 1;  // header, table, descriptor, code size
    size_t previousOnes = pixels.size();
    for (size_t cut = whole.size() - 2; cut >= dataStart; --cut) {
        SCOPED_TRACE(cut);
        const Bytes truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        ImagePtr image = decode(truncated);
        ASSERT_NE(image, nullptr);
        expectWellFormed(*image);
        const Bytes got = visibleIndices(*image);
        size_t ones = 0;
        while (ones < got.size() && got[ones] == 1) ++ones;
        for (size_t i = ones; i < got.size(); ++i) EXPECT_EQ(got[i], 0) << i;
        if (cut == whole.size() - 2) {
            EXPECT_EQ(ones, pixels.size()) << "without terminator and trailer";
        }
        EXPECT_LE(ones, previousOnes) << "a shorter file cannot show more";
        previousOnes = ones;
    }
    EXPECT_EQ(previousOnes, 0u);

    // A file that ends inside the descriptor, after the size, reads the rest
    // as zeros: no colour table, no codes, a black image.
    const Bytes descriptorCut(whole.begin(), whole.begin() + 13 + 6 + 9);
    ImagePtr blank = decode(descriptorCut);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(visibleIndices(*blank), Bytes(24, 0));
    // Before the size is complete the image is 0 high.
    const Bytes sizeCut(whole.begin(), whole.begin() + 13 + 6 + 7);
    EXPECT_EQ(decode(sizeCut), nullptr);
}

TEST(GifDecoder, JoinsSubBlocksOfAnyLength) {
    Bytes pixels;
    for (int i = 0; i < 40 * 30; ++i) pixels.push_back(static_cast<uint8_t>((i * 7 + i / 40) % 16));
    for (int blockSize : {1, 2, 7, 254, 255}) {
        SCOPED_TRACE(blockSize);
        ImagePtr image = decode(GifBuilder().screen(40, 30).subBlockSize(blockSize).frame(0, 0, 40, 30)
                                    .pixels(pixels).trailer().bytes());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(visibleIndices(*image), pixels);
    }
}

TEST(GifDecoder, DecodeResetsTheRecordFirst) {
    ImageData image;
    const Bytes two = GifBuilder().screen(2, 1).globalColours({kRed, kWhite}).frame(0, 0, 2, 1).pixels({1, 0})
                          .trailer().bytes();
    ASSERT_TRUE(decodeGif(two.data(), static_cast<int>(two.size()), image));
    image.reductionFactor = 3;

    const Bytes one = GifBuilder().screen(1, 1).frame(0, 0, 1, 1).pixels({1}).trailer().bytes();
    ASSERT_TRUE(decodeGif(one.data(), static_cast<int>(one.size()), image));
    expectWellFormed(image);
    EXPECT_EQ(imageWidth(image), 1);
    EXPECT_EQ(image.bmiColors[0].rgbRed, 0) << "default colours, not the earlier table";

    const Bytes broken(one.begin(), one.begin() + 8);
    EXPECT_FALSE(decodeGif(broken.data(), static_cast<int>(broken.size()), image));
    EXPECT_EQ(image.bits, nullptr);
    EXPECT_EQ(image.rows, nullptr);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.bmiHeader.biSize, 40u);
    EXPECT_EQ(image.bmiHeader.biPlanes, 1);
    EXPECT_EQ(image.bmiHeader.biBitCount, 8);
}

TEST(GifDecoder, RefusesImpossibleSizesCleanly) {
    // 65535 x 65535 pixels cannot be allocated; nothing is.
    ImagePtr image = decode(GifBuilder().screen(1, 1).frame(0, 0, 65535, 65535).pixels({1}).trailer().bytes());
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(loadGifData(nullptr, 10), nullptr);
    const Bytes valid = fourColourScreen().frame(0, 0, 2, 2).pixels({0, 1, 2, 3}).trailer().bytes();
    EXPECT_EQ(loadGifData(valid.data(), -1), nullptr);
}

TEST(GifDecoder, FindsTheImageSizeWithoutDecoding) {
    struct Case {
        const char* name;
        Bytes file;
        bool hasImage;
        int width, height;
    };
    const Case cases[] = {
        {"after extensions", fourColourScreen().comment("x").graphicControl(0).frame(3, 3, 17, 5).pixels({1})
                                 .trailer().bytes(), true, 17, 5},
        {"no image", fourColourScreen().trailer().bytes(), false, 0, 0},
        {"zero width", fourColourScreen().frame(0, 0, 0, 5).pixels({1}).trailer().bytes(), false, 0, 0},
        {"not a GIF", Bytes{'P', 'N', 'G'}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0;
        int height = 0;
        EXPECT_EQ(findGifImageSize(c.file.data(), static_cast<int>(c.file.size()), width, height), c.hasImage);
        if (c.hasImage) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

void expectSameAsGiflib(const Bytes& file) {
    GiflibImage reference;
    ASSERT_TRUE(decodeWithGiflib(file, reference));
    ImagePtr image = decode(file);
    ASSERT_NE(image, nullptr);
    expectWellFormed(*image);
    EXPECT_EQ(imageWidth(*image), reference.width);
    EXPECT_EQ(image->height, reference.height);
    EXPECT_TRUE(visibleIndices(*image) == reference.indices) << "pixels differ from giflib's";
    for (size_t i = 0; i < reference.colours.size(); ++i) {
        const RgbQuad& q = image->bmiColors[i];
        EXPECT_EQ(q.rgbRed, reference.colours[i].red) << i;
        EXPECT_EQ(q.rgbGreen, reference.colours[i].green) << i;
        EXPECT_EQ(q.rgbBlue, reference.colours[i].blue) << i;
    }
}

TEST(GifDecoder, DecodesRealFilesLikeGiflib) {
    // Files written by ImageMagick (and one by GifBuilder), each for what it shows.
    const char* const files[] = {
        "rose-photo-256-colours.gif",         // a photo: short strings, every code width up to 12
        "wizard-photo-480x640.gif",           // a larger photo: many table resets
        "plasma-photo-160x120.gif",           // noise-like shading
        "logo-flat-320x240.gif",              // a flat graphic: long strings
        "logo-flat-320x240-interlaced.gif",   // the same, interlaced
        "rose-16-colours-interlaced.gif",     // minimum code size 4, interlaced
        "gradient-odd-width-interlaced.gif",  // 97 pixels wide: padded rows, interlaced
        "granite-16-colours.gif",             // a texture in 16 colours
        "circle-two-colours.gif",             // minimum code size 2 with two colours
        "column-1x7-interlaced.gif",          // one pixel wide, 7 rows: passes 0 to 3 all used
        "rose-transparent-index.gif",         // a transparent index that keeps its colour
        "animated-rose-then-granite.gif",     // two frames of different sizes: the first counts
        "no-clear-code-first-30x20.gif",      // codes start without a clear code, as some encoders write
    };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        expectSameAsGiflib(readFile(testdata(name)));
    }
}

TEST(GifDecoder, DecodesGiflibCompressionOfEverySizeAndKind) {
    struct Case {
        const char* kind;
        int width, height, colours;
    };
    const Case cases[] = {
        {"photo", 1, 1, 2},     {"photo", 3, 5, 4},     {"flat", 17, 1, 8},      {"photo", 1, 40, 16},
        {"photo", 64, 64, 256}, {"flat", 255, 3, 32},   {"photo", 301, 207, 256}, {"flat", 301, 207, 4},
        {"photo", 97, 61, 64},  {"flat", 1000, 700, 16}, {"flat", 640, 480, 2},   {"photo", 640, 480, 128},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        for (bool isInterlaced : {false, true}) {
            ++seed;
            SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                         ", " + std::to_string(c.colours) + " colours" + (isInterlaced ? ", interlaced" : "") +
                         ", seed " + std::to_string(seed));
            const IndexedPicture picture = std::string(c.kind) == "photo"
                                               ? photoLikePicture(c.width, c.height, c.colours, seed)
                                               : flatGraphicPicture(c.width, c.height, c.colours, seed);
            const Bytes file = encodeWithGiflib(picture, isInterlaced);
            ASSERT_FALSE(file.empty());
            ImagePtr image = decode(file);
            ASSERT_NE(image, nullptr);
            expectWellFormed(*image);
            EXPECT_TRUE(visibleIndices(*image) == picture.indices) << "the picture does not come back";
            expectSameAsGiflib(file);
        }
    }
}

// An encoder may let the string table fill and go on sending 12-bit codes
// against it, clearing only later (a "deferred clear"). This stream does so
// twice over: random literals and entries fill the table, thousands of codes
// follow against the full table, a clear code, then the same again.
TEST(GifDecoder, DecodesCodesAgainstAFullTableLikeGiflib) {
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    constexpr int kFirstFree = 258;
    std::mt19937 random(77);
    std::vector<int> codes;
    for (int round = 0; round < 2; ++round) {
        codes.push_back(kClear);
        codes.push_back(static_cast<int>(random() % 256));
        int nextFree = kFirstFree;
        for (int n = 0; n < 4096 - kFirstFree + 5000; ++n) {
            // A literal or any entry already defined; never the clear or end code.
            int code = static_cast<int>(random() % static_cast<unsigned>(nextFree - 2));
            if (code >= kClear) code += 2;
            codes.push_back(code);
            if (nextFree < 4096) ++nextFree;
        }
    }
    codes.push_back(kEnd);
    const Bytes file = GifBuilder().screen(200, 200).globalColours(std::vector<GifColour>(256, kWhite))
                           .frame(0, 0, 200, 200).codes(8, codes).trailer().bytes();
    expectSameAsGiflib(file);
    ImagePtr image = decode(file);
    ASSERT_NE(image, nullptr);
    const Bytes pixels = visibleIndices(*image);
    // The codes give more pixels than the picture holds: the decoding went
    // past the full table to the last row.
    EXPECT_NE(std::count(pixels.end() - 200, pixels.end(), 0), 200);
}

TEST(GifDecoder, DecodesTheSmallFixtureFiles) {
    // Small files made by GifBuilder, kept in testdata as fuzz seeds that
    // reach the decoder's odd corners.
    struct Case {
        const char* name;
        Bytes start;  // the first pixels, row by row; every later one is 0
    };
    const Case cases[] = {
        // 5 x 3, data rows 0, 1, 2 land in rows 0, 2, 1.
        {"interlaced-height-3.gif", {0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1}},
        // A plain-text extension whose first block is shorter than 12 bytes.
        {"plain-text-short-first-block.gif", {3, 2, 1, 0}},
        // A code past the next free one makes an entry its own prefix.
        {"code-past-next-free-self-prefix.gif", {1, 1, 1, 1, 1}},
        // Right after a clear code, an entry of the earlier table.
        {"old-entry-after-clear.gif", {1, 1, 1, 2, 1, 1, 2, 1}},
        // A GIF87a file with a comment and a stray byte after the image.
        {"stray-byte-after-image-gif87a.gif", {1, 0, 1}},
        // Cut 4 bytes into the codes: three runs of 6 survive.
        {"truncated-in-image-data.gif", Bytes(18, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr image = decode(readFile(testdata(c.name)));
        ASSERT_NE(image, nullptr);
        expectWellFormed(*image);
        const Bytes pixels = visibleIndices(*image);
        Bytes expected = c.start;
        expected.resize(pixels.size(), 0);
        EXPECT_EQ(pixels, expected);
    }
}

TEST(GifDecoder, ReportsAnUnknownBlockAfterTheImageToTheDecoderStream) {
    // A listener hears of a stray byte wherever it stands after the first
    // image, later frames included; without one the decoder says nothing.
    const Bytes files[] = {
        fourColourScreen().frame(0, 0, 2, 2).pixels({0, 1, 2, 3}).raw({0x99}).bytes(),
        fourColourScreen().frame(0, 0, 2, 2).pixels({0, 1, 2, 3}).comment("later").frame(0, 0, 1, 1).pixels({2})
            .raw({0x99}).bytes(),
    };
    for (const Bytes& file : files) {
        SCOPED_TRACE(file.size());
        char expected[64];
        std::snprintf(expected, sizeof expected, "Unknown block type (0x99) at offset 0x%zx", file.size() - 1);
        {
            DiagnosticCapture capture;
            ImagePtr image = decode(file);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(visibleIndices(*image), (Bytes{0, 1, 2, 3}));
            EXPECT_EQ(capture.take(DiagnosticStream::Decoder), expected);
            EXPECT_EQ(capture.take(DiagnosticStream::Error), "");
        }
        ImagePtr quiet = decode(file);
        ASSERT_NE(quiet, nullptr);
        EXPECT_EQ(visibleIndices(*quiet), (Bytes{0, 1, 2, 3}));
    }
}

TEST(GifDecoder, DecodesCodesThatStartWithoutAClearCode) {
    // Worked by hand: the literal 229, then code 258, the entry that literal
    // defines (229 229) used at once, then literals 230, 231 ... The whole
    // file is compared with giflib above.
    ImagePtr image = decode(readFile(testdata("no-clear-code-first-30x20.gif")));
    ASSERT_NE(image, nullptr);
    const Bytes pixels = visibleIndices(*image);
    ASSERT_EQ(pixels.size(), 600u);
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 6), (Bytes{229, 229, 229, 230, 231, 232}));
    EXPECT_EQ(pixels.back(), static_cast<uint8_t>((227 + 599) % 256));
}

TEST(GifDecoder, LoadsFiles) {
    ImagePtr rose(loadGifFile(testdata("rose-photo-256-colours.gif").string().c_str()));
    ASSERT_NE(rose, nullptr);
    EXPECT_EQ(imageWidth(*rose), 70);
    EXPECT_EQ(rose->height, 46);
    expectWellFormed(*rose);

    EXPECT_EQ(loadGifFile(testdata("no-such-file.gif").string().c_str()), nullptr);
    EXPECT_EQ(loadGifFile(testdata("").string().c_str()), nullptr) << "a folder";
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "zavel-empty-test.gif";
    std::ofstream(empty).close();
    EXPECT_EQ(loadGifFile(empty.string().c_str()), nullptr);
    std::filesystem::remove(empty);
}

}  // namespace
