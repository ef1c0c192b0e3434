#pragma once
#include "image/ImageData.h"

// A bar strip as shown on a monitor of `dpi`, sized as stripSizeAt gives
// for the strip's own size. At a whole factor of 96 every strip pixel
// becomes a square of factor x factor pixels, still 8 bits with the strip's
// colour table, so the glyphs stay crisp; between whole factors the strip
// is enlarged smoothly by the image resize (24 bits). Null when the strip
// has no pixels or memory is short. The strip is not changed.
ImageData* scaledStrip(const ImageData& strip, int dpi);
