#pragma once
#include <windows.h>

// What the screen shows at one point, with every window as it really stands
// over it (CLR_INVALID when the screen cannot be read).
COLORREF screenColourAt(POINT at);
