#pragma once
#include <cstdint>
#include <vector>

#include "image/ImageData.h"

// Encodes an 8-, 24- or 32-bit picture as a PNG file with libspng: 8-bit
// colour with alpha (colours taken out of their premultiplied form) for a
// picture that carries alpha, 8-bit colour without for any other. Empty
// when the picture has no pixels of those depths or the encoder fails.
std::vector<uint8_t> encodePng(const ImageData& image);
