#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// Decodes a PNG held in memory with libspng, every colour type, depth and
// interlacing, pixels as stored (no gamma or colour profile is applied). A
// palette file becomes an 8-bit image with its palette, a grey file an 8-bit
// image with a grey ramp for its colour table (16-bit grey a 24-bit image),
// a colour file a 24-bit image;
// a file with alpha (an alpha channel or a transparency chunk) becomes a
// 32-bit premultiplied image when some pixel is not fully opaque, else as
// without alpha but 24-bit. 16-bit samples keep their high byte.
//
// Memory follows the data: no file may claim more rows than its compressed
// data could inflate to, and rows of a plain file are decoded one by one
// into room that grows as they arrive. The plain forms (8-bit grey,
// palette, colour, colour with alpha, grey and palette below 8 bits, all
// without a transparency chunk) go a
// faster way first (image/PngFastPath.h), which inflates the whole image
// data at once into the picture's buffer, made for the rows the header
// claims (bounded by kMaxPixelBytes and a byte per row), and keeps it only
// when the data filled exactly that; anything it does not take goes the
// row by row way, with the same result. The library takes the image data a
// whole chunk at a time: data that ends inside a chunk, or is damaged, ends
// the picture where the decoded data ends; a plain picture keeps its rows up
// to there (null if none), an interlaced one shows what came over index 0,
// grey or transparency. Null also when the data is no PNG the library takes,
// the image would pass kMaxPixelBytes, or memory is exhausted. The caller
// keeps the bytes.
ImageData* loadPngData(const uint8_t* data, size_t size);

// Which way loadPngData may go, for the tests and the fuzz target that hold
// the fast way to the library's: the fast way where it takes the file, else
// the library; the library alone; or the fast way alone (null where it does
// not take the file).
enum class PngRoute { Fastest, LibraryOnly, FastOnly };
ImageData* loadPngDataVia(const uint8_t* data, size_t size, PngRoute route);
