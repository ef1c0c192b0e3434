#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// Decodes a JPEG held in memory with the JPEG library at full size and the
// library's default settings: a greyscale file becomes an 8-bit image with a
// grey ramp for its colour table, a colour file a 24-bit image (blue, green,
// red), a CMYK or YCCK file a 32-bit image holding the library's four bytes
// as they come. The caller keeps the bytes.
//
// Returns null when the library stops with an error (its message goes to the
// standard error stream; every file that is not a JPEG ends so), when the
// image would pass kMaxPixelBytes or has a component count other than 1, 3
// or 4, or when memory is exhausted. Damage the library can step over only
// draws a warning. Data that ends before the picture does ends the picture:
// the image holds the rows decoded before the end was noticed (null if none),
// so a header claiming a huge picture over a few bytes of data costs what the
// data can fill, not what the header claims.
ImageData* loadJpegData(const uint8_t* data, size_t size);

// The same into a record the caller keeps: `image` is reset and filled,
// keeping its pixel buffer when it already has the file's size and depth.
// False leaves it reset, without pixels.
bool loadJpegDataInto(const uint8_t* data, size_t size, ImageData& image);

// Reads the whole file and decodes it as above. Null also when the file
// cannot be read (one line on the error diagnostics says why).
ImageData* loadJpegFile(const char* path);
bool loadJpegFileInto(const char* path, ImageData& image);
