#pragma once
#include <cstdint>
#include <vector>

#include "image/ImageData.h"

// Pixels as an independent decoder gives them: red, green, blue, alpha per
// pixel, straight (not premultiplied), rows top-down.
struct OraclePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// stb_image's reading of a file held in memory, 8 bits a channel (16-bit
// files keep their high byte); an empty record when it refuses the file.
OraclePixels decodeWithStb(const std::vector<uint8_t>& file);

// Expects `image` to show the oracle's pixels: an 8-bit image through its
// colour table and a 24-bit image as they are, where the oracle must be
// opaque; a 32-bit image as the oracle's colours premultiplied by its
// alpha. Channels may differ by `tolerance`. Reports the first few
// differences.
void expectSamePixels(const ImageData& image, const OraclePixels& oracle, int tolerance = 0);
