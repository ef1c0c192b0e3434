#pragma once
#include "image/ImageData.h"
#include "image/PixelKernel.h"

// Resizing to any width and height, for the fit and tile commands, the
// corner resize and the geometry of a layout.
//
// The resize is separable: a pass over rows changes the height (and turns an
// 8-bit image into 24 bits through its colour table), then a pass over
// columns changes the width. Along one axis the source is cut into T + 1
// equal cells for T output pixels; each output pixel is the area-weighted
// mean of its cell in integers, truncated, and the last cell (one output
// pixel's worth at the right and bottom edges) is dropped. Each pass shrinks
// when T + 1 is less than the source size, and enlarges or keeps otherwise.
//
// Limits: every position and sum is computed in 64 bits, so any size is
// resampled exactly; a request fails only when the result would pass
// kMaxPixelBytes or memory is short. Rows are streamed from the first pass to
// the second, so no intermediate image is held.

// A new image of exactly width x height, or null: no source, a source of
// neither 8, 24 nor 32 bits or without pixels, a size below 1, a result past
// kMaxPixelBytes, or memory exhausted. The source is not changed. The result
// is 32-bit for a 32-bit source (alpha resampled like the premultiplied
// colours, which keeps them premultiplied), 24-bit for the others.
ImageData* resizeImage(const ImageData* source, int width, int height);

// The same into a record the caller keeps: `result` is reset and filled,
// keeping its pixel buffer when it already has this size. False, for the
// same reasons as above, leaves `result` reset (and without pixels when it
// had to allocate them).
bool resizeImageInto(const ImageData& source, int width, int height, ImageData& result,
                     PixelKernel kernel = PixelKernel::Best);

// The passes one at a time. Each resets the destination and fills it with a
// 24-bit image (32-bit from a 32-bit source), returning 0. It returns -1
// without touching the destination for a source of the wrong depth or
// without pixels, a size below 1 or a size outside the routine's direction (shrinking needs size + 1 below the
// source's, enlarging the opposite); and -1 leaving the destination reset
// when memory is short. Source and destination are different records.
//
// shrinkRows, growRows: 8, 24 or 32 bits in, the source's width and `height` out.
int shrinkRows(const ImageData& source, int height, ImageData& destination);
int growRows(const ImageData& source, int height, ImageData& destination);
// shrinkColumns, growColumns: 24 or 32 bits in, `width` and the source's height out.
int shrinkColumns(const ImageData& source, int width, ImageData& destination);
int growColumns(const ImageData& source, int width, ImageData& destination);

// Shrinks the requested width or height to the largest size of the image's
// aspect inside (width, height): if W x height / H < width, width becomes
// W x height / H, else height becomes H x width / W (W x H the image's size,
// integer division). Products are 64-bit. An image without a size leaves
// both unchanged.
void fitAspect(const ImageData& image, int& width, int& height);
