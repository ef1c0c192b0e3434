#include "image/Alpha.h"

#include <cassert>
#include <cstring>

namespace {

bool hasTranslucentPixel(const ImageData& image) {
    const size_t width = static_cast<size_t>(imageWidth(image));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* pixel = image.rows[y];
        for (size_t x = 0; x < width; ++x, pixel += 4) {
            if (pixel[3] != 255) return true;
        }
    }
    return false;
}

void premultiplyPixels(ImageData& image) {
    const size_t width = static_cast<size_t>(imageWidth(image));
    for (int y = 0; y < image.height; ++y) {
        uint8_t* pixel = image.rows[y];
        for (size_t x = 0; x < width; ++x, pixel += 4) {
            for (int c = 0; c < 3; ++c) pixel[c] = premultiplied(pixel[c], pixel[3]);
        }
    }
}

// A 24-bit row is never longer than a 32-bit row of the same width (four
// bytes per pixel against three, rounded up to four bytes), so moving each
// row to its 24-bit place, front to back, never overwrites a byte not yet
// moved.
void dropAlpha(ImageData& image) {
    const size_t width = static_cast<size_t>(imageWidth(image));
    const size_t stride = strideFor(imageWidth(image), 24);
    uint8_t* bits = image.bits.get();
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = image.rows[y];
        uint8_t* out = bits + size_t(y) * stride;
        assert(out <= in);
        for (size_t x = 0; x < width; ++x) std::memmove(out + 3 * x, in + 4 * x, 3);
        std::memset(out + 3 * width, 0, stride - 3 * width);
        image.rows[y] = out;
    }
    image.bmiHeader.biBitCount = 24;
}

}  // namespace

void settleAlpha(ImageData& image, bool isPremultiplied) {
    assert(imageBitCount(image) == 32);
    if (!hasTranslucentPixel(image)) {
        dropAlpha(image);
    } else if (!isPremultiplied) {
        premultiplyPixels(image);
    }
}
