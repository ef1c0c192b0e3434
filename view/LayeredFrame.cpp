/*
 * Fills a frame of four bytes per pixel from a picture, either stretched to the frame's size or
 * pixel for pixel from its first row and column. The source column and row of each target position
 * are worked out once, and the copying loop then looks them up. Whatever the picture doesn't reach
 * stays zero, which is fully transparent.
 */
#include "view/LayeredFrame.h"

#include <cstring>
#include <vector>

namespace {

// One source pixel as premultiplied blue, green, red, alpha.
void copyPixel(const ImageData& picture, const uint8_t* row, int x, uint8_t* out) {
    // 32-bit pixels keep their own alpha, so they must already be premultiplied. The other depths
    // get alpha 255, where plain and premultiplied colours are equal.
    switch (imageBitCount(picture)) {
    case 32:
        std::memcpy(out, row + 4 * x, 4);
        return;
    case 24:
        std::memcpy(out, row + 3 * x, 3);
        break;
    default: {
        const RgbQuad& colour = picture.bmiColors[row[x]];
        out[0] = colour.rgbBlue;
        out[1] = colour.rgbGreen;
        out[2] = colour.rgbRed;
        break;
    }
    }
    out[3] = 255;
}

// The source index of each of `count` target positions over `sourceCount`.
std::vector<int> nearestIndices(int count, int sourceCount, bool stretch) {
    std::vector<int> indices(static_cast<size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        if (stretch) {
            // Rounding down keeps the index below sourceCount: 2 source pixels over 5 targets give
            // 0, 0, 0, 1, 1. The product is 64-bit so that large sizes don't overflow.
            indices[static_cast<size_t>(i)] = static_cast<int>(int64_t(i) * sourceCount / count);
        } else if (i < sourceCount) {
            indices[static_cast<size_t>(i)] = i;
        }
    }
    return indices;
}

}  // namespace

void fillLayeredFrame(const ImageData& picture, bool stretch, uint8_t* frame, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const size_t frameStride = 4 * static_cast<size_t>(width);
    // Cleared before the picture is checked, so one that can't be drawn leaves a transparent
    // frame.
    std::memset(frame, 0, frameStride * static_cast<size_t>(height));
    const int depth = imageBitCount(picture);
    if (!hasPixels(picture) || (depth != 8 && depth != 24 && depth != 32)) return;
    const std::vector<int> columns = nearestIndices(width, imageWidth(picture), stretch);
    const std::vector<int> rows = nearestIndices(height, picture.height, stretch);
    for (int y = 0; y < height; ++y) {
        const int sourceY = rows[static_cast<size_t>(y)];
        // Once an index is -1 the later ones are too, so the rest can stay cleared.
        if (sourceY < 0) break;
        const uint8_t* source = picture.rows[sourceY];
        uint8_t* out = frame + frameStride * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) {
            const int sourceX = columns[static_cast<size_t>(x)];
            if (sourceX < 0) break;
            copyPixel(picture, source, sourceX, out + 4 * static_cast<size_t>(x));
        }
    }
}
