/*
 * Checks the WebP loader against libwebp's simple decoder on pictures encoded in memory, and
 * against fixed expectations for an animation, a cut file and refused data. Test pictures come
 * from a seeded generator, pass through the encoder as a file in memory, and are then decoded
 * twice: once by the loader and once by the oracle, whose straight colours are premultiplied
 * before comparing. The tests share no state.
 */
#include "image/WebpLoader.h"

#include <gtest/gtest.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "image/Alpha.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The returned pointer owns the image and is null when the loader refuses the bytes, so tests can
// check it as a condition.
ImagePtr decode(const Bytes& file) { return ImagePtr(loadWebpData(file.data(), file.size())); }

// A file that cannot be opened gives no bytes, which the loader refuses, so the test using it
// fails at its first assertion.
Bytes fixture(const char* name) {
    std::ifstream in(std::string(ZAVEL_SOURCE_DIR) + "/image/testdata/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A smooth picture (so that lossy coding keeps it recognisable) with noise,
// blue, green, red, alpha; alpha 255 everywhere unless `isTranslucent`.
Bytes pictureBgra(int width, int height, bool isTranslucent, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // The ramps stop short of 255: at width 13 the last column gets 12 * 255 / 13 = 235.
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t(random() % 64);
            // Only a translucent picture draws a second random number per pixel, so the same seed
            // gives different red noise in the two forms.
            p[3] = isTranslucent ? uint8_t(random()) : 255;
        }
    }
    return pixels;
}

// Encodes with libwebp's own encoder.
Bytes encode(const Bytes& bgra, int width, int height, bool isLossless) {
    uint8_t* output = nullptr;
    const size_t size = isLossless ? WebPEncodeLosslessBGRA(bgra.data(), width, height, 4 * width, &output)
                                   : WebPEncodeBGRA(bgra.data(), width, height, 4 * width, 90, &output);
    // When encoding fails, size is 0 and the file is empty; the caller sees that as a failed
    // decode.
    Bytes file(output, output + size);
    WebPFree(output);
    return file;
}

// libwebp's simple API: straight blue, green, red, alpha.
Bytes oracle(const Bytes& file, int& width, int& height) {
    uint8_t* pixels = WebPDecodeBGRA(file.data(), file.size(), &width, &height);
    if (!pixels) return {};
    // The pixels are copied so that libwebp's buffer can be freed here; its rows are width * 4
    // bytes, without padding.
    Bytes copy(pixels, pixels + size_t(width) * size_t(height) * 4);
    WebPFree(pixels);
    return copy;
}

// Our image against the oracle: a 24-bit image where the oracle is opaque,
// a 32-bit image as its colours premultiplied (libwebp's premultiplication
// rounds its own way: one step apart at most).
void expectOraclePixels(const ImageData& image, const Bytes& file) {
    int width = 0, height = 0;
    const Bytes wanted = oracle(file, width, height);
    // A fatal assertion in a helper leaves only the helper; these two keep the loops from reading
    // past either picture when the sizes differ.
    ASSERT_EQ(imageWidth(image), width);
    ASSERT_EQ(image.height, height);
    const bool hasAlpha = imageBitCount(image) == 32;
    int failures = 0;
    // The limit is tested between pixels, so a badly wrong picture reports a handful of failures
    // instead of thousands.
    for (int y = 0; y < height && failures < 5; ++y) {
        for (int x = 0; x < width && failures < 5; ++x) {
            const uint8_t* w = &wanted[(size_t(y) * size_t(width) + size_t(x)) * 4];
            const uint8_t* got = image.rows[y] + x * (hasAlpha ? 4 : 3);
            for (int c = 0; c < (hasAlpha ? 4 : 3); ++c) {
                // Only the colours are premultiplied; channel 3 is the alpha and is compared as it
                // is.
                const int expected = hasAlpha && c < 3 ? premultiplied(w[c], w[3]) : w[c];
                if (std::abs(got[c] - expected) > (hasAlpha ? 1 : 0)) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": " << int(got[c])
                                  << " against " << expected;
                    ++failures;
                }
            }
            // A 24-bit image has no alpha to compare, so the oracle itself must show that dropping
            // it lost nothing.
            if (!hasAlpha && w[3] != 255) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is translucent";
                ++failures;
            }
        }
    }
}

}  // namespace

TEST(WebpLoader, DecodesAsLibwebpsSimpleDecoder) {
    struct Case {
        const char* name;
        bool isLossless, isTranslucent;
        int bitCount;
    };
    const Case cases[] = {
        {"lossy", false, false, 24},
        {"lossy with alpha", false, true, 32},
        {"lossless", true, false, 24},
        {"lossless with alpha", true, true, 32},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        for (const Size& size : {Size{1, 1}, Size{13, 11}, Size{64, 40}}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << size.width << "x" << size.height);
            // The seed grows before each use, giving every case its own picture, the same in each
            // run. A translucent picture needs at least one alpha below 255 to stay 32-bit, which
            // at 1x1 rests on a single draw.
            const Bytes file = encode(pictureBgra(size.width, size.height, c.isTranslucent, ++seed), size.width,
                                      size.height, c.isLossless);
            const ImagePtr image = decode(file);
            ASSERT_TRUE(image);
            EXPECT_EQ(imageBitCount(*image), c.bitCount);
            expectOraclePixels(*image, file);
        }
    }
}

// An animation shows its first frame: red all over.
TEST(WebpLoader, ShowsTheFirstFrameOfAnAnimation) {
    const ImagePtr image = decode(fixture("animated-red-then-blue.webp"));
    ASSERT_TRUE(image);
    // A depth of 24 also shows that the first frame covers the canvas, since a smaller one would
    // make the image 32-bit.
    ASSERT_TRUE(hasShape(*image, 24, 16, 24));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Bytes are in blue, green, red order, so this is pure red.
            ASSERT_EQ(Bytes(image->rows[y] + 3 * x, image->rows[y] + 3 * x + 3), (Bytes{0, 0, 255})) << x << "," << y;
        }
    }
}

// Data that ends early shows the rows decoded, the rest grey.
TEST(WebpLoader, ShowsWhatATruncatedFileHolds) {
    const Bytes whole = encode(pictureBgra(128, 128, false, 9), 128, 128, false);
    Bytes cut = whole;
    // The header survives the cut and still claims 128 rows, but the data runs out before the last
    // of them.
    cut.resize(whole.size() * 2 / 3);
    const ImagePtr image = decode(cut);
    ASSERT_TRUE(image);
    ASSERT_TRUE(hasShape(*image, 128, 128, 24));
    const ImagePtr complete = decode(whole);
    // 384 bytes are one row of 128 pixels at 3 bytes each. The first row must match the full
    // decode, while the last must still hold the grey of 128 laid down before decoding.
    EXPECT_EQ(Bytes(image->rows[0], image->rows[0] + 384), Bytes(complete->rows[0], complete->rows[0] + 384));
    EXPECT_EQ(Bytes(image->rows[127], image->rows[127] + 384), Bytes(384, 128));
}

TEST(WebpLoader, RefusesDataItCannotReadOrFill) {
    const Bytes good = encode(pictureBgra(8, 8, true, 3), 8, 8, true);
    // The untouched file must decode, so that the refusals below come from the changes made to it.
    ASSERT_TRUE(decode(good));
    // A lossless header: the signature byte, then 14 bits of width - 1 and 14
    // of height - 1; this claims 16384 x 16384 pixels over 100-odd bytes.
    Bytes huge = good;
    // The RIFF header takes 12 bytes and the chunk header 8, which puts the signature at byte 20.
    ASSERT_EQ(huge[20], 0x2F);
    huge[21] = 0xFF;
    huge[22] = 0xFF;
    huge[23] = 0xFF;
    // The low four bits finish the height; the upper four hold the alpha flag and version and are
    // kept. At 1024 pixels per byte the claim would need 262144 bytes of data.
    huge[24] = static_cast<uint8_t>((huge[24] & 0xF0) | 0x0F);
    const Bytes cases[] = {huge, Bytes(good.begin(), good.begin() + 16), Bytes{'R', 'I', 'F', 'F'}, Bytes{}};
    for (const Bytes& file : cases) EXPECT_FALSE(decode(file));
}
