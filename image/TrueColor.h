#pragma once
#include "image/ImageData.h"

// A new 24-bit copy of `source` with its width and height, for code that
// needs every image in one pixel format. An 8-bit source gives the colours of
// its colour table, a 24-bit source an identical copy (padding included), a
// 32-bit source its premultiplied colours without the alpha, which is the
// picture laid over black (what shows of a translucent window over a dark
// desktop; a caller that can carry alpha keeps the 32-bit image instead),
// and any other depth a grey ramp: every byte of row i is i modulo 256.
// Returns null when the source has no pixels or the copy cannot be allocated.
ImageData* toTrueColor(const ImageData& source);
