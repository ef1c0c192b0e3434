#pragma once
#include <cstdint>

#include "image/ImageData.h"

// An image of up to this many pixels decodes whatever its data holds, the
// pixels its codes do not reach being index 0. A larger one decodes only
// when its codes could fill it; otherwise the file does not decode.
constexpr int64_t kGifPixelsAlwaysAllowed = int64_t(4096) * 4096;

// Decodes the first image of a GIF87a or GIF89a file held whole in memory
// into `image`, 8 bits per pixel, at the size of that image's descriptor.
// The record is reset first. Returns false when the data is not a GIF the
// decoder accepts, or claims more pixels than kGifPixelsAlwaysAllowed and
// its codes could fill; the record then holds no pixels. Extensions, later
// frames and transparency are not interpreted.
bool decodeGif(const uint8_t* data, int length, ImageData& image);

// A new record with the first image of the GIF in `data`, or null. The caller
// keeps the bytes.
ImageData* loadGifData(const uint8_t* data, int length);

// Reads the whole file and decodes it with loadGifData. Null when the file
// cannot be read or does not decode.
ImageData* loadGifFile(const char* path);

// The width and height decodeGif would give the data, read without decoding
// anything, so a caller can refuse a size before the pixels are allocated.
// False when decodeGif would find no image to decode.
bool findGifImageSize(const uint8_t* data, int length, int& width, int& height);

