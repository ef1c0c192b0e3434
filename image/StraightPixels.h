#pragma once
#include <cstdint>
#include <vector>

#include "image/ImageData.h"

// The colours of a picture as other programs take them: red, green, blue
// and alpha, the colours not multiplied by their alpha. What the picture
// writers (PNG, the clipboard's bitmap) start from.
struct StraightPixel {
    uint8_t red, green, blue, alpha;
};

// The inverse of `premultiplied` (image/Alpha.h): channel x 255 / alpha,
// rounded; 0 where alpha is 0. Premultiplying the result again gives the
// channel back for every channel up to its alpha.
inline uint8_t unpremultiplied(uint8_t channel, uint8_t alpha) {
    if (alpha == 0) return 0;
    const unsigned value = (unsigned(channel) * 255 + alpha / 2) / alpha;
    return static_cast<uint8_t>(value > 255 ? 255 : value);
}

// True for a picture that carries alpha (32-bit, premultiplied).
inline bool carriesAlpha(const ImageData& image) { return imageBitCount(image) == 32; }

// Row `row` (0 at the top) of an 8-, 24- or 32-bit picture, one pixel per
// column; an 8-bit picture gives its colour table's colours, every pixel
// without alpha is opaque. Any other depth gives no pixels.
std::vector<StraightPixel> straightRow(const ImageData& image, int row);
