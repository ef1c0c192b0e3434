#pragma once
#include "image/ImageData.h"
#include "image/PixelKernel.h"

// Quarter turns. A source W pixels wide and H high becomes H wide and W high,
// of the same depth; source pixel (row i, column j), row 0 at the top, goes to
// row j, column H - 1 - i when turned clockwise (right) and to row W - 1 - j,
// column i when turned counter-clockwise (left). 24- and 32-bit pixels move
// as three or four unchanged bytes; an 8-bit image keeps its whole colour
// table.
//
// Each routine resets the destination (another record than the source) and
// fills it, returning 0; or returns -1 without touching the destination when
// the source has another depth or no pixels; or returns -1 leaving the
// destination empty when the turned image cannot be allocated.
int rotateRight8(const ImageData& source, ImageData& destination);
int rotateRight24(const ImageData& source, ImageData& destination);
int rotateLeft8(const ImageData& source, ImageData& destination);
int rotateLeft24(const ImageData& source, ImageData& destination);

enum class Turn { Clockwise, CounterClockwise };

// The turn of an 8-, 24- or 32-bit source, whichever it is, as a new record.
// Null for another depth, no pixels or exhausted memory.
ImageData* turnedImage(const ImageData& source, Turn turn);

// The pixel work of the four routines, for callers that keep the output
// buffer: `destination` must already hold an image of the source's depth (8,
// 24 or 32) with the source's width and height exchanged.
void rotatePixels(const ImageData& source, Turn turn, ImageData& destination,
                  PixelKernel kernel = PixelKernel::Best);
