#pragma once
#include <cstdint>
#include <vector>

#include "Canvas.h"

// The LZW code stream of a GIF image: codes packed least significant bit
// first, starting with a clear code and ending with the end code. The width
// of the codes grows from minCodeSize + 1 to 12 bits; a full code table is
// answered with a clear code. Not yet cut into sub-blocks.
std::vector<uint8_t> lzwCompress(const std::vector<uint8_t>& indexes, int minCodeSize);

// A complete single-image GIF89a file: the canvas's colour table as the
// global table (padded with black to a power of two, at least 4 entries),
// `backgroundIndex` in the screen descriptor, no extensions, no interlace.
std::vector<uint8_t> encodeGif(const Canvas& canvas, uint8_t backgroundIndex);
