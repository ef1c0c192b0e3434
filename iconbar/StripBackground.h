#pragma once
#include "image/ImageData.h"

// The colour-table index of a bar strip's background, which the bar recolours
// for its subdued look; -1 when the strip has no colour table (not 8 bits per
// pixel) or no pixels. The top-left pixel is the usual guess, but the strip's
// frame may hold it: when that pixel is black and the middle row holds
// another index, the first such index is the background.
int stripBackgroundIndex(const ImageData& strip);
