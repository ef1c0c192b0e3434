#pragma once
#include "base/Geometry.h"

// The tooltip's window rectangle, screen coordinates: sized to the measured
// text with a margin, below and to the right of the pointer, pulled left to
// end at the right edge of the pointer's monitor or flipped above the
// pointer where it would leave that monitor at the bottom. The margins and
// distances grow with `dpi`; the text is measured in the font of that DPI.
Rect tooltipRect(Point pointer, Size text, const Rect& monitor, int dpi);
