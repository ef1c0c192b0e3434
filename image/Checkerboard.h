#pragma once
#include <cstdint>

#include "image/ImageData.h"

// How a picture with alpha is shown on a plain window: over a board of two
// light greys, as image editors show transparency, so that a clear pixel
// looks clear rather than black.

constexpr int kCheckerSquarePixels = 8;
constexpr uint8_t kCheckerLightGrey = 240;  // the square at the picture's top-left corner
constexpr uint8_t kCheckerDarkGrey = 204;

// A 24-bit copy of the 32-bit premultiplied `image` laid over the board
// anchored at its top-left pixel: each channel is the pixel's own plus the
// board's grey times (255 - alpha) / 255, rounded to the nearest integer.
// Null when the image is not 32-bit with pixels, or memory is exhausted.
ImageData* overCheckerboard(const ImageData& image);

// The same copy, made once and kept with the image (in boardCopy) for every
// later paint until the image gets new pixels; the image owns it. Null as
// overCheckerboard.
ImageData* keptOverCheckerboard(ImageData& image);
