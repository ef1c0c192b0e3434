#pragma once
#include "base/Geometry.h"

// The tooltip's window rectangle, screen coordinates: sized to the measured
// text with a margin, below and to the right of the pointer, pulled left to
// end at the desktop's right edge or flipped above the pointer where it
// would leave the desktop. The desktop starts at 0, 0.
Rect tooltipRect(Point pointer, Size text, Size desktop);
