#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

// A 32 x 32 monochrome cursor picture, rows top-down, one character per pixel:
// '#' black, 'o' white, '.' transparent.
struct MonoCursor {
    std::vector<std::string> rows;
    int hotX;
    int hotY;
};

// A .cur file holding one 32 x 32, 1-bit cursor image with its hot spot.
// Returns an empty vector unless there are 32 rows of 32 characters.
std::vector<uint8_t> encodeCursor(const MonoCursor& cursor);

// A .ico file holding one 32-bit image of the canvas's size (at most 255 x
// 255); pixels of `transparentIndex` are fully transparent.
std::vector<uint8_t> encodeIcon(const Canvas& canvas, uint8_t transparentIndex);
