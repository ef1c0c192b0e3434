#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// A picture of up to this many pixels is allocated whatever its data holds.
// A larger one needs a byte of data for every kWebpPixelsPerDataByte pixels
// claimed (a lossless file of one colour packs far tighter, but no picture
// worth showing does), so a few bytes claiming 16383 x 16383 pixels cost
// nothing.
constexpr int64_t kWebpPixelsAlwaysAllowed = int64_t(4096) * 4096;
constexpr int64_t kWebpPixelsPerDataByte = 1024;

// Decodes a WebP file held in memory with libwebp, lossy or lossless,
// straight into the image's rows: a picture without alpha becomes a 24-bit
// image, one with alpha a 32-bit premultiplied image (24-bit after all when
// every pixel is opaque). An animation shows its first frame, placed on its
// canvas, the rest of the canvas transparent. Data that ends early shows the
// rows decoded, the rest grey or transparent. Null when the data is no WebP
// the library takes, the claim passes the limits above or kMaxPixelBytes,
// or memory is exhausted. The caller keeps the bytes.
ImageData* loadWebpData(const uint8_t* data, size_t size);
