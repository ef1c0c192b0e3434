#include "image/JpegLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "testsupport/DiagnosticCapture.h"

namespace {

std::string fixture(const char* name) { return std::string(ZAVEL_SOURCE_DIR) + "/image/testdata/" + name; }

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string writeTemporary(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = testing::TempDir() + "zavel-jpeg-" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Files this process holds open.
int openFileCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// The file decoded by the library directly, with nothing changed from its
// defaults (colour comes out red, green, blue), rows packed.
struct Decoded {
    int width = 0, height = 0, components = 0;
    std::vector<uint8_t> pixels;
};
Decoded decodeWithLibrary(const std::string& path) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    errors.emit_message = [](j_common_ptr, int) {};  // the fixtures' warnings are expected
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    Decoded d{int(info.output_width), int(info.output_height), info.output_components, {}};
    const size_t rowBytes = size_t(d.width) * size_t(d.components);
    d.pixels.resize(rowBytes * size_t(d.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = d.pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return d;
}

// The pixel bytes of a loaded image, rows packed, with red and blue put back
// in the library's order.
std::vector<uint8_t> asLibraryOrder(const ImageData& image) {
    const size_t bytesPerPixel = size_t(imageBitCount(image)) / 8;
    const size_t rowBytes = size_t(imageWidth(image)) * bytesPerPixel;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < image.height; ++y) {
        std::vector<uint8_t> row(image.rows[y], image.rows[y] + rowBytes);
        if (bytesPerPixel == 3) {
            for (size_t x = 0; x < rowBytes; x += 3) std::swap(row[x], row[x + 2]);
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
}

struct Colour {
    int blue, green, red;
};
::testing::AssertionResult isNear(const uint8_t* pixel, Colour expected) {
    const int tolerance = 4;
    if (std::abs(pixel[0] - expected.blue) <= tolerance && std::abs(pixel[1] - expected.green) <= tolerance &&
        std::abs(pixel[2] - expected.red) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2])
                                         << " for " << expected.blue << "," << expected.green << "," << expected.red;
}

const Colour kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0}, kWhite{255, 255, 255};

}  // namespace

// Every fixture decodes to the size and depth of its file, its bytes those
// of the library's own decoding (colour with red and blue swapped, grey and
// CMYK as they come).
TEST(JpegLoader, FixturesDecodeAsTheLibraryDecodesThem) {
    struct Case {
        const char* name;
        const char* why;
        int width, height, bitCount;
        size_t stride;
    };
    const Case cases[] = {
        {"grey-gradient.jpg", "one component: 8 bits", 16, 8, 8, 16},
        {"colour-one-pixel-wide.jpg", "rows of 3 bytes padded to 4", 1, 6, 24, 4},
        {"patches-420.jpg", "baseline, chroma halved both ways", 32, 32, 24, 96},
        {"progressive-patches.jpg", "progressive scans", 32, 32, 24, 96},
        {"gradient-noise-37x19.jpg", "partial blocks at the right and bottom", 37, 19, 24, 112},
        {"cmyk-patches.jpg", "Adobe four-component file: 32 bits, unconverted", 32, 32, 32, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        ImagePtr image(loadJpegFile(fixture(c.name).c_str()));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(imageWidth(*image), c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->bmiHeader.biHeight, -c.height);
        EXPECT_EQ(imageBitCount(*image), c.bitCount);
        EXPECT_EQ(imageStride(*image), c.stride);
        EXPECT_EQ(image->rows[1] - image->rows[0], static_cast<std::ptrdiff_t>(c.stride));
        EXPECT_EQ(image->reductionFactor, 0);
        EXPECT_EQ(image->hPalette.get(), nullptr);
        const Decoded expected = decodeWithLibrary(fixture(c.name));
        EXPECT_TRUE(asLibraryOrder(*image) == expected.pixels);
    }
}

// The colours themselves, against what the files were made of, so the
// checks above do not rest on the library alone.
TEST(JpegLoader, ColoursComeOutBlueGreenRed) {
    struct Case {
        const char* name;
        int x, y;
        Colour colour;
    };
    const Case cases[] = {
        {"colour-one-pixel-wide.jpg", 0, 0, kRed},   {"colour-one-pixel-wide.jpg", 0, 3, kGreen},
        {"colour-one-pixel-wide.jpg", 0, 5, kBlue},  {"patches-420.jpg", 4, 4, kRed},
        {"patches-420.jpg", 28, 4, kGreen},          {"patches-420.jpg", 4, 28, kBlue},
        {"patches-420.jpg", 28, 28, kWhite},         {"progressive-patches.jpg", 4, 4, kRed},
        {"progressive-patches.jpg", 28, 4, kGreen},  {"progressive-patches.jpg", 4, 28, kBlue},
        {"progressive-patches.jpg", 28, 28, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.x << "," << c.y);
        ImagePtr image(loadJpegFile(fixture(c.name).c_str()));
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(isNear(image->rows[c.y] + 3 * c.x, c.colour));
    }
}

// Grey pixels index a grey ramp, so painting through the colour table shows
// the file's greys; the fixture runs from black at the left to near white.
TEST(JpegLoader, GreyIndexesAGreyRamp) {
    ImagePtr image(loadJpegFile(fixture("grey-gradient.jpg").c_str()));
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < kColourTableSize; ++i) {
        const RgbQuad& c = image->bmiColors[i];
        ASSERT_TRUE(c.rgbBlue == i && c.rgbGreen == i && c.rgbRed == i && c.rgbReserved == 0) << i;
    }
    EXPECT_LE(image->rows[4][0], 8);
    EXPECT_GE(image->rows[4][15], 230);
}

// Adobe files store ink inverted; the library hands the bytes over as
// stored and so does the loader: red (no cyan, full magenta and yellow, no
// black) comes as 255, 0, 0, 255.
TEST(JpegLoader, CmykKeepsTheLibrarysBytes) {
    ImagePtr image(loadJpegFile(fixture("cmyk-patches.jpg").c_str()));
    ASSERT_NE(image, nullptr);
    struct Case {
        int x, y;
        int ink[4];
    };
    const Case cases[] = {{4, 4, {255, 0, 0, 255}},
                          {28, 4, {0, 255, 0, 255}},
                          {4, 28, {0, 0, 255, 255}},
                          {28, 28, {255, 255, 255, 255}}};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(image->rows[c.y][4 * c.x + i], c.ink[i], 4) << c.x << "," << c.y;
    }
}

// Whatever the library refuses comes back as null, with the library's
// message on the standard error stream and the file closed again.
TEST(JpegLoader, RefusesWhatIsNotAJpeg) {
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0,
                                      255, 255, 255, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44,
                                      0x01, 0, 0x3B};
    const std::vector<uint8_t> jpeg = readFile(fixture("patches-420.jpg"));
    std::vector<uint8_t> hugeHeader = readFile(fixture("grey-gradient.jpg"));
    for (size_t i = 0; i + 8 < hugeHeader.size(); ++i) {
        if (hugeHeader[i] == 0xFF && hugeHeader[i + 1] == 0xC0) {  // the frame header: height, then width
            for (size_t b = 5; b < 9; b += 2) {  // 60000, within the library's limit
                hugeHeader[i + b] = 0xEA;
                hugeHeader[i + b + 1] = 0x60;
            }
            break;
        }
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool hasMessage;
    };
    const Case cases[] = {
        {"a GIF", gif, true},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, true},
        {"nothing", {}, true},
        {"a header cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 120), true},
        {"60000 x 60000, past the pixel limit", hugeHeader, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeTemporary("refused.jpg", c.bytes);
        const int filesBefore = openFileCount();
        DiagnosticCapture capture;
        ImageData* image = loadJpegFile(path.c_str());
        const std::string message = capture.take(DiagnosticStream::Error);
        EXPECT_EQ(image, nullptr);
        freeImageData(image);
        EXPECT_EQ(openFileCount(), filesBefore);
        EXPECT_EQ(!message.empty(), c.hasMessage) << message;
        std::remove(path.c_str());
    }
}

TEST(JpegLoader, MissingFileSaysSo) {
    const std::string path = testing::TempDir() + "zavel-no-such-file.jpg";
    DiagnosticCapture capture;
    EXPECT_EQ(loadJpegFile(path.c_str()), nullptr);
    EXPECT_EQ(capture.take(DiagnosticStream::Error), "not read: " + path + ": it cannot be opened\n");
}

// Data that ends before the picture does ends the picture: the image holds
// the rows decoded before the end, each as the library decodes it, and
// nothing the library would have made up below. The library still says why.
TEST(JpegLoader, DataEndingEarlyEndsThePicture) {
    struct Case {
        const char* name;
        const char* why;
        int width;
        int maxHeight;  // the rows the data holds; 0: not one whole row
    };
    const Case cases[] = {
        {"truncated-in-scan.jpg", "64 x 48, the scan cut after about half", 64, 40},
        {"claims-32x26000-holds-32x32.jpg", "32 rows of data under a header claiming 26000", 32, 32},
        {"claims-26000x26000-holds-32x32.jpg", "not one row of 26000 pixels in 300 bytes", 26000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        DiagnosticCapture capture;
        ImagePtr image(loadJpegFile(fixture(c.name).c_str()));
        const std::string message = capture.take(DiagnosticStream::Error);
        EXPECT_NE(message.find("remature end"), std::string::npos) << message;
        if (c.maxHeight == 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(imageWidth(*image), c.width);
        EXPECT_GE(image->height, 8);
        EXPECT_LE(image->height, c.maxHeight);
        EXPECT_EQ(image->bmiHeader.biHeight, -image->height);
        const std::vector<uint8_t> held = asLibraryOrder(*image);
        const Decoded whole = decodeWithLibrary(fixture(c.name));
        ASSERT_LE(held.size(), whole.pixels.size());
        EXPECT_TRUE(std::equal(held.begin(), held.end(), whole.pixels.begin()));
    }
}

// Loading into a kept record reuses its pixels for a file of the same size
// and depth, takes new ones for another, and is left empty by a failure.
TEST(JpegLoader, IntoAKeptRecord) {
    ImagePtr image(newImageData());
    ASSERT_TRUE(loadJpegFileInto(fixture("patches-420.jpg").c_str(), *image));
    const uint8_t* pixels = image->bits.get();
    image->reductionFactor = 3;
    ASSERT_TRUE(loadJpegFileInto(fixture("progressive-patches.jpg").c_str(), *image));
    EXPECT_EQ(image->bits.get(), pixels);
    EXPECT_EQ(image->reductionFactor, 0);
    EXPECT_TRUE(isNear(image->rows[28] + 3 * 28, kWhite));
    ASSERT_TRUE(loadJpegFileInto(fixture("grey-gradient.jpg").c_str(), *image));
    EXPECT_EQ(imageBitCount(*image), 8);
    EXPECT_EQ(image->bmiColors[200].rgbRed, 200);
    ASSERT_TRUE(loadJpegFileInto(fixture("cmyk-patches.jpg").c_str(), *image));
    EXPECT_EQ(image->bmiColors[200].rgbRed, 0);
    EXPECT_FALSE(loadJpegFileInto((testing::TempDir() + "zavel-no-such-file.jpg").c_str(), *image));
    EXPECT_FALSE(hasPixels(*image));
}
