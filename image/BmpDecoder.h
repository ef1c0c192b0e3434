#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// A picture of up to this many pixels decodes whatever its data holds. A
// larger one decodes only when its data could fill it; otherwise the file
// does not decode, so a few bytes claiming a huge picture cost nothing.
constexpr int64_t kBmpPixelsAlwaysAllowed = int64_t(4096) * 4096;

// Decodes a BMP file held in memory: 1, 4 and 8 bits per pixel (plain or
// run-length encoded) become an 8-bit image with the file's colour table;
// 16, 24 and 32 bits a 24-bit image, or a 32-bit image (premultiplied) when
// the file has an alpha mask and some pixel is not fully opaque. Rows come
// top-down whichever way the file stores them. Where the data ends before
// the picture does, the rest is index 0, grey or transparent; so are the
// pixels runs skip. The caller keeps the bytes; null when the data is no
// BMP the decoder takes, when it claims more than kBmpPixelsAlwaysAllowed
// pixels and could not fill them, or when memory is exhausted.
ImageData* loadBmpData(const uint8_t* data, size_t size);
