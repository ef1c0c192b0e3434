#include "image/Checkerboard.h"

#include <algorithm>

namespace {

// The grey of the board under pixel (x, y).
unsigned checkerboardGrey(int x, int y) {
    return (x / kCheckerSquarePixels + y / kCheckerSquarePixels) % 2 == 0 ? kCheckerLightGrey : kCheckerDarkGrey;
}

}  // namespace

ImageData* overCheckerboard(const ImageData& image) {
    if (!hasPixels(image) || imageBitCount(image) != 32) return nullptr;
    ImagePtr result(newImageData());
    const int width = imageWidth(image);
    if (!result || !allocatePixels(*result, width, image.height, 24)) return nullptr;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = image.rows[y];
        uint8_t* out = result->rows[y];
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            const unsigned showing = 255u - in[3];
            const unsigned board = (checkerboardGrey(x, y) * showing + 127) / 255;
            // A premultiplied channel never passes its alpha, so the sum stays
            // within 255; a file that broke that rule saturates.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::min(255u, in[c] + board));
        }
    }
    return result.release();
}

ImageData* keptOverCheckerboard(ImageData& image) {
    if (!image.boardCopy.get()) {
        if (ImageData* boarded = overCheckerboard(image)) {
            image.boardCopy.reset(boarded, [](void* copy) { freeImageData(static_cast<ImageData*>(copy)); });
        }
    }
    return static_cast<ImageData*>(image.boardCopy.get());
}
