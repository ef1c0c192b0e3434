#pragma once
#include <cstdint>

#include "image/ImageData.h"

// The pixels of a window drawn with per-pixel alpha: `width` x `height`
// pixels of blue, green, red and premultiplied alpha, rows top-down, 4 *
// width bytes each, as the system's layered windows take them.
//
// Fills `frame` from `picture`: scaled to the frame's size by the nearest
// pixel when `stretch` holds, otherwise 1:1 from the top-left corner with
// whatever the picture does not cover left clear. A 32-bit picture gives its
// own premultiplied pixels; an 8- or 24-bit one (a dissolve frame, a screen
// patch) is opaque. Any other depth leaves the frame clear.
void fillLayeredFrame(const ImageData& picture, bool stretch, uint8_t* frame, int width, int height);
