#pragma once
#include "image/ImageData.h"

// Decodes a JPEG file with the JPEG library at full size and the library's
// default settings: a greyscale file becomes an 8-bit image with a grey ramp
// for its colour table, a colour file a 24-bit image (blue, green, red), a
// CMYK or YCCK file a 32-bit image holding the library's four bytes as they
// come. Returns null when the file cannot be opened ("can't open PATH" on the
// standard error stream), when the library stops with an error (its message
// goes there too; every file that is not a JPEG ends so), when the image
// would pass kMaxPixelBytes or has a component count other than 1, 3 or 4,
// or when memory is exhausted. Damage the library can step over (a truncated
// scan) only draws a warning, and the image is returned as decoded.
ImageData* loadJpegFile(const char* path);

// The same into a record the caller keeps: `image` is reset and filled,
// keeping its pixel buffer when it already has the file's size and depth.
// False leaves it reset, without pixels.
bool loadJpegFileInto(const char* path, ImageData& image);
