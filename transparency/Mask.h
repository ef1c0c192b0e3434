#pragma once
#include <cstdint>

#include "image/ImageData.h"

// The background mask: an 8-bit image of the size of the picture it was made
// from, 0 where the picture matches the seed colour and 1 elsewhere. The
// outline builder adds the scanned bit, the failure picture the trace values
// 4 and up; the colour table shows them all.

constexpr uint8_t kMaskBackground = 0;
constexpr uint8_t kMaskForeground = 1;
constexpr uint8_t kMaskScanned = 2;     // bit set on every pixel a scan has passed
constexpr uint8_t kMaskFirstTrace = 4;  // a first-level outline in the failure picture

// Outline points are 16-bit pixel corners, so neither side may pass this.
constexpr int kMaxMaskSide = 65535;

// An 8-bit mask of width x height with the mask colour table, pixels not yet
// set. Null when a side is not positive or passes kMaxMaskSide, or when
// memory is exhausted.
ImagePtr newMask(int width, int height);

// Sets every pixel of `mask` to 0 where `image` matches its pixel at
// (seedX, seedY), else to 1. An 8-bit image matches by palette index; a
// 24-bit one when no channel differs from the seed's by more than
// `tolerance`. `mask` has the image's size; the seed lies inside the image.
void classifyPixels(const ImageData& image, int seedX, int seedY, int tolerance, ImageData& mask);

// Sets every pixel of `mask` to 1 where the 32-bit `image` has an alpha above
// 0 (any of it shows), else to 0. `mask` has the image's size.
void classifyAlpha(const ImageData& image, ImageData& mask);

// Erodes the foreground by one pixel: inside, a pixel becomes 0 when it or a
// direct neighbour is 0; the top row and the side columns become 0; the
// bottom two rows keep their values. A mask of fewer than 4 rows is kept.
// Returns false, with the mask unchanged, when its two row buffers cannot be
// allocated.
bool thinPass(ImageData& mask);

// The clean-up passes, run in this order after thinning. Each sweeps the mask
// in place in raster order.
void removeSpecks(ImageData& mask);        // a pixel whose four neighbours are all 0 becomes 0
void fillPinholes(ImageData& mask);        // a pixel whose four neighbours are all 1 becomes 1
void closeDiagonalGaps(ImageData& mask);   // 0 1 / 1 0 becomes 1 1 / 1 0
void cutDiagonalBridges(ImageData& mask);  // 1 0 / 0 1 becomes 0 0 / 0 1

// The whole mask in one sweep: the same result as classifyPixels, thinPass
// `thinPasses` times and the four clean-up passes in order, with each row
// going through every step while it is in the cache. Returns false, the mask
// not finished, when the thinning buffers cannot be allocated.
bool buildCleanMask(const ImageData& image, int seedX, int seedY, int tolerance, int thinPasses, ImageData& mask);

// The mask of a 32-bit image's alpha in one sweep: the same result as
// classifyAlpha and the four clean-up passes in order. Never thinned: the
// alpha plane is the shape as drawn, with no fringe of background colour to
// shave off. Returns false, the mask not finished, without memory for the
// sweep.
bool buildCleanAlphaMask(const ImageData& image, ImageData& mask);
