#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/ImageData.h"

// A packed device-independent bitmap, the form the clipboard carries
// pictures in (CF_DIB, CF_DIBV5): a BMP file without its 14-byte file
// header, the pixels right after the bitmap header, its masks and its
// colour table.

// The size of the version 5 bitmap header (BITMAPV5HEADER).
constexpr size_t kVersion5HeaderBytes = 124;

// Decodes a packed bitmap as the BMP decoder decodes a file
// (image/BmpDecoder.h), with the same checks: a header cut short or longer
// than any the format defines, a size that is not positive, a depth and
// encoding that do not pair, give null. The caller keeps the bytes.
ImageData* loadPackedDib(const uint8_t* data, size_t size);

// The picture as a packed bitmap with a version 5 header: 32 bits per
// pixel, bottom-up, BI_BITFIELDS with the masks of blue, green, red, alpha
// in byte order and the alpha mask set, the colours straight (not
// multiplied by their alpha), in sRGB. That is the one 32-bit form whose
// alpha every reader agrees on: a plain BI_RGB 32-bit bitmap's fourth byte
// is "reserved", and readers ignore it or take it as alpha as they please.
// An opaque picture has alpha 255 throughout. Empty for a picture without
// 8-, 24- or 32-bit pixels, or past the size a bitmap header can state.
std::vector<uint8_t> packDibV5(const ImageData& image);
