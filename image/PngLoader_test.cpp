#include "image/PngLoader.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "testsupport/HeapWatch.h"
#include "testsupport/ImageOracle.h"
#include "testsupport/PngBuilder.h"

namespace {

using Bytes = std::vector<uint8_t>;

ImagePtr decode(const Bytes& file) { return ImagePtr(loadPngData(file.data(), file.size())); }

// A picture of random samples, and for a palette file a random palette of
// 2^depth entries.
PngPicture randomPicture(int width, int height, uint8_t colourType, uint8_t depth, uint32_t seed) {
    std::mt19937 random(seed);
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colourType = colourType;
    picture.bitDepth = depth;
    picture.samples.resize(size_t(width) * size_t(height) * size_t(pngChannelCount(colourType)));
    const uint32_t limit = uint32_t(1) << depth;
    for (uint16_t& sample : picture.samples) sample = static_cast<uint16_t>(random() % limit);
    if (colourType == 3) {
        picture.palette.resize(3 * limit);
        for (uint8_t& byte : picture.palette) byte = static_cast<uint8_t>(random());
    }
    return picture;
}

// tRNS as each colour type stores it: a grey or colour key (the first
// pixel's, so the key is met) or an alpha per palette entry.
Bytes transparencyFor(const PngPicture& picture) {
    const auto key = [](uint16_t sample) { return Bytes{uint8_t(sample >> 8), uint8_t(sample)}; };
    if (picture.colourType == 0) return key(picture.samples[0]);
    if (picture.colourType == 2) {
        Bytes bytes;
        for (int c = 0; c < 3; ++c) {
            const Bytes part = key(picture.samples[size_t(c)]);
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
        return bytes;
    }
    Bytes alpha(picture.palette.size() / 3);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(i * 37);
    return alpha;
}

ImagePtr decodeVia(const Bytes& file, PngRoute route) {
    return ImagePtr(loadPngDataVia(file.data(), file.size(), route));
}

// Both null, or the same size and depth, the same bytes in every row
// (padding too) and for an 8-bit image the same colour table.
void expectSameImage(const ImageData* image, const ImageData* expected) {
    ASSERT_EQ(image == nullptr, expected == nullptr);
    if (!expected) return;
    ASSERT_TRUE(hasShape(*image, imageWidth(*expected), expected->height, imageBitCount(*expected)));
    const size_t stride = imageStride(*expected);
    for (int y = 0; y < expected->height; ++y) {
        ASSERT_EQ(0, std::memcmp(image->rows[y], expected->rows[y], stride)) << "row " << y;
    }
    if (imageBitCount(*expected) == 8) {
        EXPECT_EQ(0, std::memcmp(image->bmiColors, expected->bmiColors, sizeof expected->bmiColors));
    }
}

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Where the `index`th image data chunk of a file starts (at its length).
size_t imageDataChunkAt(const Bytes& file, int index) {
    for (size_t at = 8; at + 12 <= file.size(); at += 12 + bigEndian(&file[at])) {
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0 && index-- == 0) return at;
    }
    ADD_FAILURE() << "no such image data chunk";
    return 0;
}

int imageDataChunkCount(const Bytes& file) {
    int count = 0;
    for (size_t at = 8; at + 12 <= file.size(); at += 12 + bigEndian(&file[at])) {
        count += std::memcmp(&file[at + 4], "IDAT", 4) == 0;
    }
    return count;
}

// The file with the last byte of an image data chunk flipped, and its
// checksum left wrong or made right again.
Bytes withDamagedChunk(Bytes file, size_t chunkAt, bool isChecksumRight) {
    const uint32_t length = bigEndian(&file[chunkAt]);
    file[chunkAt + 8 + length - 1] ^= 0x40;
    if (isChecksumRight) {
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &file[chunkAt + 4], 4 + length));
        for (int i = 0; i < 4; ++i) file[chunkAt + 8 + length + size_t(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }
    return file;
}

}  // namespace

// The fast way takes the plain 8-bit forms and grey and palette packed
// below 8 bits, whatever filters their rows use and however narrow (packed
// rows ending inside a byte), and gives exactly what the library's way
// gives, which an independent reader confirms.
TEST(PngLoader, FastWayGivesTheLibrarysPixels) {
    struct Type {
        const char* name;
        uint8_t colourType;
        uint8_t depth;
    };
    const Type types[] = {{"grey", 0, 8},    {"grey", 0, 4},    {"grey", 0, 2},   {"grey", 0, 1},
                          {"colour", 2, 8},  {"palette", 3, 8}, {"palette", 3, 4}, {"palette", 3, 2},
                          {"palette", 3, 1}, {"colour and alpha", 6, 8}};
    struct Shape {
        int width;
        int height;
        uint8_t filter;
    };
    std::vector<Shape> shapes;
    for (uint8_t filter : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(4), kPngEveryFilter}) {
        shapes.push_back({13, 11, filter});
    }
    // Rows of 1 to 3 bytes of padding in every depth, where the pixels
    // overtake the filtered rows they are made from in one buffer.
    for (const Shape& narrow : {Shape{1, 1, 4}, Shape{1, 9, kPngEveryFilter}, Shape{9, 1, kPngEveryFilter},
                                Shape{2, 6, kPngEveryFilter}, Shape{7, 5, kPngEveryFilter},
                                Shape{101, 7, kPngEveryFilter}}) {
        shapes.push_back(narrow);
    }
    uint32_t seed = 100;
    for (const Type& type : types) {
        for (const Shape& shape : shapes) {
            for (bool isOpaque : {false, true}) {
                if (isOpaque && type.colourType != 6) continue;
                SCOPED_TRACE(testing::Message() << int(type.depth) << "-bit " << type.name << " " << shape.width << "x" << shape.height
                                                << ", filter " << int(shape.filter) << (isOpaque ? ", opaque" : ""));
                PngPicture picture = randomPicture(shape.width, shape.height, type.colourType, type.depth, ++seed);
                if (isOpaque) {
                    for (size_t i = 3; i < picture.samples.size(); i += 4) picture.samples[i] = 255;
                }
                picture.filter = shape.filter;
                const Bytes file = buildPng(picture);
                const ImagePtr fast = decodeVia(file, PngRoute::FastOnly);
                ASSERT_TRUE(fast);
                EXPECT_EQ(imageBitCount(*fast), type.colourType == 6 ? (isOpaque ? 24 : 32) : type.colourType == 2 ? 24 : 8);
                expectSameImage(fast.get(), decodeVia(file, PngRoute::LibraryOnly).get());
                expectSamePixels(*fast, decodeWithStb(file));
            }
        }
    }
}

// Files the fast way does not take, other forms and damaged data alike,
// come out exactly as the library's way alone makes them (a damaged file
// its rows up to the damage, or nothing).
TEST(PngLoader, FastWayLeavesEveryOtherFileToTheLibrary) {
    const PngPicture plain = randomPicture(64, 64, 2, 8, 200);
    const Bytes good = buildPng(plain);
    const int chunks = imageDataChunkCount(good);
    ASSERT_GT(chunks, 2);
    PngPicture interlaced = plain;
    interlaced.isInterlaced = true;
    PngPicture keyed = plain;
    keyed.transparency = transparencyFor(keyed);
    PngPicture badFilter = plain;
    badFilter.filter = 5;
    PngPicture taller = plain;
    taller.height = 65;
    taller.samples.resize(taller.samples.size() + 64 * 3, 7);
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"a middle image data chunk's checksum wrong", withDamagedChunk(good, imageDataChunkAt(good, 1), false)},
        {"the last image data chunk's checksum wrong",
         withDamagedChunk(good, imageDataChunkAt(good, chunks - 1), false)},
        {"the stream's own checksum wrong", withDamagedChunk(good, imageDataChunkAt(good, chunks - 1), true)},
        {"damaged inside the stream", withDamagedChunk(good, imageDataChunkAt(good, 1), true)},
        {"cut in the middle", Bytes(good.begin(), good.begin() + long(good.size() / 2))},
        {"cut inside the last chunk", Bytes(good.begin(), good.end() - 20)},
        {"a filter type past Paeth", buildPng(badFilter)},
        {"rows for more than it claims", withClaimedSize(buildPng(taller), 64, 64)},
        {"rows for fewer than it claims", withClaimedSize(good, 64, 65)},
        {"interlaced", buildPng(interlaced)},
        {"with a transparency chunk", buildPng(keyed)},
        {"16-bit", buildPng(randomPicture(9, 5, 2, 16, 201))},
        {"grey and alpha", buildPng(randomPicture(9, 5, 4, 8, 202))},
        {"16-bit grey", buildPng(randomPicture(9, 5, 0, 16, 203))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeVia(c.file, PngRoute::FastOnly));
        expectSameImage(decodeVia(c.file, PngRoute::Fastest).get(), decodeVia(c.file, PngRoute::LibraryOnly).get());
    }
}

// A damaged chunk after the image data costs a palette file nothing, the
// fast way or the library's.
TEST(PngLoader, AChunkDamagedAfterTheImageDataKeepsTheColours) {
    const PngPicture picture = randomPicture(21, 9, 3, 8, 300);
    Bytes file = buildPng(picture);
    file[file.size() - 8] = 1;  // the end chunk's type no chunk's
    for (PngRoute route : {PngRoute::Fastest, PngRoute::LibraryOnly}) {
        const ImagePtr image = decodeVia(file, route);
        ASSERT_TRUE(image);
        expectSamePixels(*image, decodeWithStb(buildPng(picture)));
    }
}

// Every colour type at every depth it allows, plain and interlaced, with
// and without a transparency chunk, compared pixel for pixel with stb_image's
// reading of the same file.
TEST(PngLoader, DecodesEveryTypeAndDepthAsAnIndependentReader) {
    struct Type {
        const char* name;
        uint8_t colourType;
        std::vector<uint8_t> depths;
        int bitCount;              // without tRNS
        bool canHaveTransparency;
    };
    const Type types[] = {
        {"grey", 0, {1, 2, 4, 8, 16}, 8, true},
        {"colour", 2, {8, 16}, 24, true},
        {"palette", 3, {1, 2, 4, 8}, 8, true},
        {"grey and alpha", 4, {8, 16}, 32, false},
        {"colour and alpha", 6, {8, 16}, 32, false},
    };
    uint32_t seed = 10;
    for (const Type& type : types) {
        for (uint8_t depth : type.depths) {
            for (bool isInterlaced : {false, true}) {
                for (bool hasTransparency : {false, true}) {
                    if (hasTransparency && !type.canHaveTransparency) continue;
                    SCOPED_TRACE(testing::Message() << type.name << ", " << int(depth) << "-bit"
                                                    << (isInterlaced ? ", interlaced" : "")
                                                    << (hasTransparency ? ", tRNS" : ""));
                    PngPicture picture = randomPicture(13, 11, type.colourType, depth, ++seed);
                    picture.isInterlaced = isInterlaced;
                    if (hasTransparency) picture.transparency = transparencyFor(picture);
                    const Bytes file = buildPng(picture);
                    const ImagePtr image = decode(file);
                    ASSERT_TRUE(image);
                    const bool isWideGrey = type.colourType == 0 && depth == 16;
                    EXPECT_EQ(imageBitCount(*image), hasTransparency ? 32 : isWideGrey ? 24 : type.bitCount);
                    expectSamePixels(*image, decodeWithStb(file));
                }
            }
        }
    }
}

// A file with an alpha channel that is opaque everywhere is an image
// without alpha.
TEST(PngLoader, OpaqueAlphaGivesAPlainImage) {
    PngPicture picture = randomPicture(5, 3, 6, 8, 3);
    for (size_t i = 3; i < picture.samples.size(); i += 4) picture.samples[i] = 255;
    const Bytes file = buildPng(picture);
    const ImagePtr image = decode(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(imageBitCount(*image), 24);
    expectSamePixels(*image, decodeWithStb(file));
}

// Data cut inside its image data shows what the whole chunks before the cut
// hold: a plain file its whole rows, an interlaced one what its passes
// brought, the rest grey.
TEST(PngLoader, ShowsWhatATruncatedFileHolds) {
    PngPicture picture = randomPicture(64, 64, 2, 8, 4);
    Bytes plain = buildPng(picture);
    plain.resize(plain.size() / 2);
    const ImagePtr plainImage = decode(plain);
    ASSERT_TRUE(plainImage);
    EXPECT_GT(plainImage->height, 0);
    EXPECT_LT(plainImage->height, 64);
    OraclePixels top = decodeWithStb(buildPng(picture));
    top.height = plainImage->height;
    top.rgba.resize(size_t(top.width) * size_t(top.height) * 4);
    expectSamePixels(*plainImage, top);

    picture.isInterlaced = true;
    Bytes interlaced = buildPng(picture);
    interlaced.resize(interlaced.size() / 2);
    const ImagePtr interlacedImage = decode(interlaced);
    ASSERT_TRUE(interlacedImage);
    EXPECT_TRUE(hasShape(*interlacedImage, 64, 64, 24));
    EXPECT_EQ(std::vector<uint8_t>(interlacedImage->rows[63], interlacedImage->rows[63] + 3),
              (std::vector<uint8_t>{128, 128, 128}));  // the last pass, the odd rows, never came
}

TEST(PngLoader, RefusesDataItCannotRead) {
    const Bytes good = buildPng(randomPicture(4, 4, 2, 8, 5));
    ASSERT_TRUE(decode(good));
    Bytes badCrc = good;
    badCrc[29] ^= 1;  // the header chunk's checksum
    Bytes badDepth = good;
    badDepth[24] = 3;
    const Bytes cases[] = {badCrc, badDepth, Bytes(good.begin(), good.begin() + 20), Bytes{'G', 'I', 'F'}, Bytes{}};
    for (const Bytes& file : cases) EXPECT_FALSE(decode(file));
}

// A few hundred bytes claiming 30000 x 30000 pixels are refused without
// reserving what they claim, plain or interlaced.
TEST(PngLoader, HugeClaimsCostWhatTheDataFills) {
    if (!isHeapWatchable()) GTEST_SKIP() << "needs the address sanitizer's allocator hooks";
    const size_t megabyte = size_t(1) << 20;
    PngPicture small = randomPicture(8, 8, 2, 8, 6);
    Bytes plainClaim = withClaimedSize(buildPng(small), 30000, 30000);
    small.isInterlaced = true;
    Bytes interlacedClaim = withClaimedSize(buildPng(small), 30000, 30000);
    struct Case {
        const char* name;
        const Bytes& file;
        int maxHeight;  // 0: no image
        size_t maxPeakBytes;
    };
    const Case cases[] = {
        {"30000 square in a few hundred bytes", plainClaim, 0, megabyte},
        {"the same interlaced", interlacedClaim, 0, megabyte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageData* image = nullptr;
        const size_t peak = peakHeapDuring([&] { image = loadPngData(c.file.data(), c.file.size()); });
        ImagePtr owned(image);
        EXPECT_LE(peak, c.maxPeakBytes) << peak / megabyte << " MB";
        if (c.maxHeight == 0) {
            EXPECT_EQ(owned, nullptr);
        } else {
            ASSERT_NE(owned, nullptr);
            EXPECT_LE(owned->height, c.maxHeight);
        }
    }
}
