#pragma once
#include <cstdint>

#include "image/ImageData.h"

// A 32-bit image holds blue, green, red and alpha, every colour already
// multiplied by its alpha: the form the system's alpha blending reads. Only
// a picture with some pixel not fully opaque is kept so; every other one is
// 8- or 24-bit.

// channel x alpha / 255, rounded to the nearest integer: exact at alpha 0
// (nothing) and 255 (the channel itself).
inline uint8_t premultiplied(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>((unsigned(channel) * alpha + 127) / 255);
}

// Finishes a 32-bit image a decoder filled with blue, green, red and alpha:
// when every alpha is 255 the image becomes 24-bit in place (its rows move
// closer together in the same buffer, nothing is allocated); otherwise its
// colours are multiplied by their alpha, unless `isPremultiplied` says the
// decoder did that already.
void settleAlpha(ImageData& image, bool isPremultiplied);
