#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// The plain forms most PNG files take, not interlaced, 8 bits a sample or
// grey and palette indices packed below that, decoded from complete and undamaged data in three strides instead of row
// by row: the image data chunks are gathered (each checksum checked),
// inflated whole by libdeflate into the filtered rows, and each row
// unfiltered straight into ours. The chunks before the image data are the
// caller's business (libspng has read and checked them).

// How a plain file's rows are stored.
struct PlainPngForm {
    int channels;       // 1 (grey or palette index), 3 (red-green-blue), 4 (and alpha)
    int bitsPerSample;  // 8, or with one channel 1, 2 or 4 packed to a byte
    bool isGrey;        // packed grey is widened to 0..255, packed indices kept
};

// `image` carries the picture's width and depth (8 for grey or palette
// indices, 24 for red-green-blue, 32 for red-green-blue-alpha) and no
// pixels; `form` matches it. Gives the image `height` rows of the samples
// as stored (packed ones a byte each, grey widened by bit replication), of
// blue-green-red, or of blue-green-red-alpha with the colours multiplied by
// alpha (image/Alpha.h; an opaque picture is left for settleAlpha to make
// 24-bit), and returns true. Returns false, the image without pixels, when
// a chunk is cut short or damaged, the data does not inflate to exactly the
// rows the size asks for, a row names no filter, or memory is exhausted;
// the caller then decodes the file its general way. Holds at most the
// file's image data (not even that when it lies in one chunk) and one
// buffer at once, the picture's, which takes the filtered rows first (a
// byte per row more than the stored samples) at its end.
bool decodePlainPng(const uint8_t* data, size_t size, size_t height, const PlainPngForm& form, ImageData& image);
