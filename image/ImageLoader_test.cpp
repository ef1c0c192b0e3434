/*
 * Tests the image loader on files and on bytes in memory: the leading bytes must pick the decoder
 * whatever the file is called, and foreign or cut-off data must give null. Expected results are
 * either a written shape with a few probe colours, or what the matching decoder returns when
 * called directly on the same bytes. Misleading names come from copying a fixture into the
 * temporary directory under another extension.
 */
#include "image/ImageLoader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/BmpDecoder.h"
#include "image/GifDecoder.h"
#include "image/PngLoader.h"
#include "image/WebpLoader.h"
#include "testsupport/DiagnosticCapture.h"
#include "testsupport/ImageBuilders.h"

namespace {

std::string source(const std::string& relative) { return std::string(ZAVEL_SOURCE_DIR) + "/" + relative; }

std::vector<uint8_t> readBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector rather than an error, so a missing
    // fixture only shows up in the checks that follow.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string writeTemporary(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = testing::TempDir() + "zavel-loader-" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller opens the path. An existing file of the same name is overwritten.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// JPEG is lossy, so each channel may be off by 6: for a wanted 255, 249 passes and 248 fails.
bool isNear(Bgr got, Bgr wanted) {
    const int tolerance = 6;
    return std::abs(got.blue - wanted.blue) <= tolerance && std::abs(got.green - wanted.green) <= tolerance &&
           std::abs(got.red - wanted.red) <= tolerance;
}

constexpr Bgr kGreen{0, 255, 0};

struct Probe {
    int x, y;
    Bgr colour;
};

}  // namespace

// Every file goes through the one loader by its content, whatever its name:
// GIFs decode as the GIF decoder decodes them, JPEGs to the colours they
// were made of (CMYK included, as 24-bit colour), anything else to null.
// No case writes to the standard error stream but the missing file: the
// JPEG library never sees a GIF.
TEST(ImageLoader, ChoosesTheDecoderByContent) {
    const std::string gif = source("image/testdata/granite-16-colours.gif");
    const std::string patches = source("image/testdata/patches-420.jpg");
    // One probe in each quarter of the 32 by 32 picture, each of another colour, so a flipped or
    // mirrored image fails, as does one with red and blue swapped.
    const std::vector<Probe> patchColours = {{4, 4, kRed}, {28, 4, kGreen}, {4, 28, kBlue}, {28, 28, kWhite}};
    struct Case {
        const char* name;
        std::string path;
        bool isGif;     // compare with the GIF decoder's own result
        int bitCount;   // 0: no image
        int width, height;
        std::vector<Probe> probes;
        bool hasMessage;
    };
    // GIF cases leave width and height at 0 because the direct decode supplies them. The garbage
    // case is one digit away from a GIF signature and holds FF D8 at offset 6, so it would catch a
    // loader that matched loosely or searched beyond the start.
    const Case cases[] = {
        {"GIF", gif, true, 8, 0, 0, {}, false},
        {"GIF named .jpg", writeTemporary("gif-named.jpg", readBytes(gif)), true, 8, 0, 0, {}, false},
        {"grey JPEG", source("image/testdata/grey-gradient.jpg"), false, 8, 16, 8, {{0, 4, kBlack}}, false},
        {"colour JPEG", patches, false, 24, 32, 32, patchColours, false},
        {"colour JPEG named .gif", writeTemporary("jpeg-named.gif", readBytes(patches)), false, 24, 32, 32,
         patchColours, false},
        {"CMYK JPEG becomes its colours", source("image/testdata/cmyk-patches.jpg"), false, 24, 32, 32,
         patchColours, false},
        {"red CMYK JPEG", source("view/testdata/cmyk-red-64x48.jpg"), false, 24, 64, 48, {{32, 24, kRed}}, false},
        // A file of no known format is refused after its first bytes, and says so.
        {"garbage", writeTemporary("garbage.jpg", {'G', 'I', 'F', '8', '8', 'a', 0xFF, 0xD8, 1, 2}), false, 0, 0, 0,
         {}, true},
        {"empty file", writeTemporary("empty.gif", {}), false, 0, 0, 0, {}, true},
        {"missing file", testing::TempDir() + "zavel-loader-no-such-file.jpg", false, 0, 0, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, set up before the load, keeps one case's message from
        // counting towards the next.
        DiagnosticCapture capture;
        ImagePtr image(loadImageFile(c.path.c_str()));
        const std::string message = capture.take(DiagnosticStream::Error);
        EXPECT_EQ(!message.empty(), c.hasMessage) << message;
        if (c.bitCount == 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        // The lines below dereference the image, so this must be an ASSERT; a failure ends the
        // whole test, including the cases still to come.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(imageBitCount(*image), c.bitCount);
        if (c.isGif) {
            const std::vector<uint8_t> bytes = readBytes(c.path);
            ImagePtr expected(loadGifData(bytes.data(), static_cast<int>(bytes.size())));
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(imageWidth(*image), imageWidth(*expected));
            EXPECT_EQ(image->height, expected->height);
            EXPECT_TRUE(visibleBytes(*image) == visibleBytes(*expected));
            continue;
        }
        EXPECT_EQ(imageWidth(*image), c.width);
        EXPECT_EQ(image->height, c.height);
        for (const Probe& p : c.probes) {
            const Bgr got = colourAt(*image, p.x, p.y);
            EXPECT_TRUE(isNear(got, p.colour)) << "at " << p.x << "," << p.y << ": " << got << " for " << p.colour;
        }
    }
}

// Bytes in memory load as the same bytes from a file, and a cut-off
// signature is no image.
TEST(ImageLoader, DataInMemoryLoadsAsTheFileDoes) {
    const std::vector<uint8_t> bytes = readBytes(source("image/testdata/cmyk-patches.jpg"));
    ImagePtr fromData(loadImageData(bytes.data(), bytes.size()));
    ImagePtr fromFile(loadImageFile(source("image/testdata/cmyk-patches.jpg").c_str()));
    ASSERT_NE(fromData, nullptr);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(visibleBytes(*fromData) == visibleBytes(*fromFile));

    const uint8_t* const signatures[] = {reinterpret_cast<const uint8_t*>("GIF89a"), bytes.data()};
    // Each length is one byte short of its signature: "GIF89" without the "a", FF without D8. The
    // missing byte does lie in memory just behind, so a loader that ignored the size would find a
    // full signature.
    const size_t cutLengths[] = {5, 1};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "GIF signature cut short" : "JPEG marker cut short");
        EXPECT_EQ(loadImageData(signatures[i], cutLengths[i]), nullptr);
    }
    // The signature checks compare the size before they touch the data, so a null pointer with
    // size 0 is never read.
    EXPECT_EQ(loadImageData(nullptr, 0), nullptr);
}

// PNG, WebP and BMP data go to their decoders by signature, whatever the
// name says; a signature followed by nothing of the format is no image.
TEST(ImageLoader, ChoosesPngWebpAndBmpBySignature) {
    struct Case {
        const char* fixture;
        ImageData* (*decoder)(const uint8_t*, size_t);
    };
    const Case cases[] = {
        {"alpha-circle-20x10.png", loadPngData},
        {"lossless-alpha-circle-20x10.webp", loadWebpData},
        {"animated-red-then-blue.webp", loadWebpData},
        {"alpha-circle-20x10.bmp", loadBmpData},
        {"rle8-gradient-37x19.bmp", loadBmpData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::vector<uint8_t> bytes = readBytes(source(std::string("image/testdata/") + c.fixture));
        // The decoder's own output is the reference, so this test covers the choice of decoder,
        // not whether the decoded pixels are right.
        ImagePtr expected(c.decoder(bytes.data(), bytes.size()));
        ASSERT_NE(expected, nullptr);
        // Every copy is named .gif, so a choice by extension would go wrong for all of these
        // fixtures.
        ImagePtr image(loadImageFile(writeTemporary(std::string(c.fixture) + ".gif", bytes).c_str()));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(imageBitCount(*image), imageBitCount(*expected));
        EXPECT_EQ(imageSize(*image), imageSize(*expected));
        EXPECT_TRUE(visibleBytes(*image) == visibleBytes(*expected));
    }
    // The PNG, WebP and BMP entries carry a valid signature, so they reach their decoders, which
    // must refuse them; the WebP one is exactly the 12 bytes that isWebp needs. The WAVE entry is
    // long enough but differs at offset 8, so it matches no format at all.
    const std::vector<std::vector<uint8_t>> notImages = {
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0},
        {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'},
        {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0, 0, 0},
        {'B', 'M', 1, 2, 3},
    };
    for (const std::vector<uint8_t>& bytes : notImages) EXPECT_EQ(loadImageData(bytes.data(), bytes.size()), nullptr);
}
