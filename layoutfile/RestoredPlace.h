#pragma once
#include "base/Geometry.h"
#include "layoutfile/LayoutRecord.h"

// The largest side and area an image is resampled to when a layout is
// reopened: a record asking for more is shrunk to fit, keeping its shape,
// so that a damaged or hostile line cannot ask for gigabytes.
inline constexpr int kMaxRestoredSide = 16384;
inline constexpr long long kMaxRestoredPixels = 64LL * 1024 * 1024;

// Corners further out than this are held there: no window lies so far off
// screen, and the right and bottom edges then stay within an int.
inline constexpr int kMaxRestoredCoordinate = 1 << 24;

// Where a record puts its window and at what size the image is shown there:
// the record's own numbers (negative corners included) within the bounds
// above, every side at least one pixel. Right and bottom are exclusive.
Rect restoredPlace(const LayoutRecord& record);
