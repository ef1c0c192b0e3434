#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "image/ImageData.h"
#include "testsupport/ImageBuilders.h"

// Masks for the transparency tests, written as pictures: one string per row,
// '.' for 0 (background), '#' for 1 (foreground), a digit for its value.
ImagePtr maskFromText(const std::vector<std::string>& rows);
// The inverse, for failure messages: values above 9 show as '?'.
std::string maskToText(const ImageData& mask);

// A width x height 8-bit mask with every pixel `value`.
ImagePtr uniformMask(int width, int height, uint8_t value);
void fillRect(ImageData& mask, int left, int top, int width, int height, uint8_t value);
// `rings` square rings one inside the other, a pixel apart: 2 x rings
// levels of alternating outlines in a (4 x rings + 2)-pixel square.
ImagePtr concentricRings(int rings);
ImagePtr copyImage(const ImageData& image);

// An 8-bit picture whose pixels are `background` where the mask is 0 and
// `foreground` elsewhere, with a colour table in which both indices have the
// same colour (so only the index can tell them apart).
ImagePtr paletteImageFromMask(const ImageData& mask, uint8_t background, uint8_t foreground);

// The same as a 24-bit picture: `background` and `foreground` are the
// colours of the two kinds of pixel.
ImagePtr trueColourImageFromMask(const ImageData& mask, Bgr background, Bgr foreground);

// A random 0/1 mask of at most maxSide x maxSide, built from `seed` alone.
// Each seed picks a mix of shapes: filled and ringed rectangles, islands in
// holes, pixels touching at corners, shapes running off the right and bottom
// edges, lone pixels and plain noise.
ImagePtr randomStructuredMask(uint32_t seed, int maxSide);

// True when some 2 x 2 block is 0 1 / 1 0 or 1 0 / 0 1: equal pixels that
// touch only at a corner.
bool hasCornerTouch(const ImageData& mask);
