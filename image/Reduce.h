#pragma once
#include "image/ImageData.h"
#include "image/PixelKernel.h"

// Zoom-out: shrinks an image by a whole factor. Each output pixel is the mean
// of a factor x factor box of source pixels, every channel truncated; source
// columns and rows past the last whole box do not contribute. The result is
// 32-bit for a 32-bit source (alpha averaged like the premultiplied colours)
// and 24-bit for any other, and records the factor in reductionFactor (255
// for any larger factor). A factor wider or taller than the image shrinks that side
// to one pixel, the mean of the whole side (see planReduction).
//
// reduceImage8 reads an 8-bit source through its colour table, reduceImage24
// a 24-bit source. Both reset the destination and fill it, returning 0; or
// return -1 without touching the destination when the source has another
// depth, has no pixels or the factor is below 1; or return -1 leaving the
// destination empty when memory is exhausted.
int reduceImage8(const ImageData& source, int factor, ImageData& destination);
int reduceImage24(const ImageData& source, int factor, ImageData& destination);

// The reduction of an 8-, 24- or 32-bit source, whichever it is, as a new record.
// Null for another depth, no pixels, a factor below 1 or exhausted memory.
ImageData* reducedImage(const ImageData& source, int factor);

// The size of a reduction and the box that each output pixel averages.
struct ReductionPlan {
    int width = 0;       // output pixels
    int height = 0;
    int boxWidth = 0;    // source pixels per output pixel, at most the source width
    int boxHeight = 0;
};

// Plans the reduction of an 8-, 24- or 32-bit source by `factor`. False when the
// source has another depth or no pixels, or the factor is below 1.
bool planReduction(const ImageData& source, int factor, ReductionPlan& plan);

// The pixel work of the two entry points, for callers that keep the output
// buffer: `destination` must already hold a 24-bit image (32-bit for a
// 32-bit source) of plan.width x
// plan.height, and `plan` must come from planReduction for this source.
// Returns false only when a working row cannot be allocated.
bool reducePixels(const ImageData& source, const ReductionPlan& plan, ImageData& destination,
                  PixelKernel kernel = PixelKernel::Best);
