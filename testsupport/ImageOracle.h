#pragma once
// Header-only, like the giflib oracle: only the native tests, which link
// stb_image, include it.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/Alpha.h"
#include "image/ImageData.h"

// Pixels as an independent decoder gives them: red, green, blue, alpha per
// pixel, straight (not premultiplied), rows top-down.
struct OraclePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// stb_image's reading of a file held in memory, 8 bits a channel (16-bit
// files keep their high byte); an empty record when it refuses the file.
inline OraclePixels decodeWithStb(const std::vector<uint8_t>& file) {
    OraclePixels pixels;
    int components = 0;
    stbi_uc* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &pixels.width,
                                          &pixels.height, &components, 4);
    if (!data) return OraclePixels{};
    pixels.rgba.assign(data, data + size_t(pixels.width) * size_t(pixels.height) * 4);
    stbi_image_free(data);
    return pixels;
}

namespace oracle_detail {

// Blue, green, red, alpha of pixel (x, y) as the image stores it; alpha 255
// for an image without alpha.
inline void storedPixel(const ImageData& image, int x, int y, uint8_t bgra[4]) {
    const uint8_t* row = image.rows[y];
    switch (imageBitCount(image)) {
    case 8: {
        const RgbQuad& entry = image.bmiColors[row[x]];
        bgra[0] = entry.rgbBlue;
        bgra[1] = entry.rgbGreen;
        bgra[2] = entry.rgbRed;
        bgra[3] = 255;
        return;
    }
    case 24:
        for (int c = 0; c < 3; ++c) bgra[c] = row[3 * x + c];
        bgra[3] = 255;
        return;
    default:
        for (int c = 0; c < 4; ++c) bgra[c] = row[4 * x + c];
    }
}

}  // namespace oracle_detail

// Expects `image` to show the oracle's pixels: an 8-bit image through its
// colour table and a 24-bit image as they are, where the oracle must be
// opaque; a 32-bit image as the oracle's colours premultiplied by its
// alpha. Channels may differ by `tolerance`. Reports the first few
// differences.
inline void expectSamePixels(const ImageData& image, const OraclePixels& oracle, int tolerance = 0) {
    ASSERT_EQ(imageWidth(image), oracle.width);
    ASSERT_EQ(image.height, oracle.height);
    const bool hasAlpha = imageBitCount(image) == 32;
    int reported = 0;
    for (int y = 0; y < oracle.height && reported < 5; ++y) {
        for (int x = 0; x < oracle.width && reported < 5; ++x) {
            const uint8_t* rgba = &oracle.rgba[(size_t(y) * size_t(oracle.width) + size_t(x)) * 4];
            const uint8_t alpha = hasAlpha ? rgba[3] : 255;
            const uint8_t wanted[4] = {premultiplied(rgba[2], alpha), premultiplied(rgba[1], alpha),
                                       premultiplied(rgba[0], alpha), alpha};
            uint8_t got[4];
            oracle_detail::storedPixel(image, x, y, got);
            bool isSame = hasAlpha || rgba[3] == 255;
            for (int c = 0; c < 4; ++c) isSame = isSame && std::abs(got[c] - wanted[c]) <= tolerance;
            if (!isSame) {
                ++reported;
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): got bgra " << int(got[0]) << " " << int(got[1])
                              << " " << int(got[2]) << " " << int(got[3]) << ", oracle rgba " << int(rgba[0]) << " "
                              << int(rgba[1]) << " " << int(rgba[2]) << " " << int(rgba[3]);
            }
        }
    }
}
