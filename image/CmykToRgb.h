#pragma once
#include "image/ImageData.h"

// A new 24-bit image with the colours of a 32-bit CMYK image as the JPEG
// decoder hands it over, or null when the source is not 32-bit, has no
// pixels or memory is short. The four bytes are taken as Adobe files store
// them, inverted (255 is no ink), which is how nearly every CMYK JPEG is
// written: red = cyan byte x black byte / 255, and so on.
ImageData* cmykToRgb24(const ImageData& source);
