#pragma once
#include <windows.h>

#include "image/ImageData.h"

// The 256-entry logical palette of an 8-bit image, made from its colour table
// on first use and kept with the image, so painting allocates nothing after
// the first time. Null when the system cannot make one.
HPALETTE logicalPaletteOf(ImageData& image);
