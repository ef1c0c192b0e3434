/*
 * Reads one screen pixel by capturing a 1 x 1 patch, whose bytes run blue, green, red.
 */
#include "testsupport/ScreenColour_win.h"

#include "image/ScreenCapture_win.h"

COLORREF screenColourAt(POINT at) {
    const ImagePtr patch = captureScreen(RECT{at.x, at.y, at.x + 1, at.y + 1}, [](const char*) {});
    if (!patch) return CLR_INVALID;
    const uint8_t* p = patch->rows[0];
    return RGB(p[2], p[1], p[0]);
}
