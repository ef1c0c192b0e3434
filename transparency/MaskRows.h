#pragma once
#include <cstdint>

#include "image/ImageData.h"

// One row of each mask pass, for the whole-mask passes and for the builder
// that runs every pass in one sweep, a few rows behind one another.

// Thinning: the new values of row y (1 .. H-3) from rows y-1 .. y+1, into
// `out` (W bytes, whose first and last bytes are left alone).
void thinRow(const ImageData& mask, int y, uint8_t* out);

// The clean-up passes on row y, in place: specks and pinholes for rows
// 1 .. H-2, gaps and bridges for rows 0 .. H-2. Each reads row y+1 as the
// previous pass left it.
void removeSpecksRow(ImageData& mask, int y);
void fillPinholesRow(ImageData& mask, int y);
void closeDiagonalGapsRow(ImageData& mask, int y);
void cutDiagonalBridgesRow(ImageData& mask, int y);
