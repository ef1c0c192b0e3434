/*
 * Makes masks and the images derived from them for tests, from text, from plain shapes or from a
 * seed. Rectangles are the base of most shapes: they go through fillRect, which clips to the mask,
 * so callers may pass positions that run off an edge. Later shapes overwrite earlier ones, and
 * rings and holes depend on that order. A mask can then be printed as text, or turned into an
 * 8-bit or 24-bit image in which any nonzero value counts as foreground.
 */
#include "testsupport/MaskFixtures.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "transparency/Mask.h"

ImagePtr maskFromText(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    // The first row sets the width. Shorter rows are filled up with 0 and longer ones are cut off.
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    ImagePtr mask = newMask(width, height);
    if (!mask) return nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char c = x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.';
            // Digits give values other than 0 and 1, so "#.3" becomes 1, 0, 3. Any other character
            // counts as 0.
            mask->rows[y][x] = c == '#' ? 1 : (c >= '0' && c <= '9') ? static_cast<uint8_t>(c - '0') : 0;
        }
    }
    return mask;
}

std::string maskToText(const ImageData& mask) {
    std::string text;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < imageWidth(mask); ++x) {
            const uint8_t v = mask.rows[y][x];
            // Reverses maskFromText for values 0 to 9, except that 1 is always written as '#',
            // even if it was read from the digit. Larger values all show as '?'.
            text += v == 0 ? '.' : v == 1 ? '#' : v <= 9 ? static_cast<char>('0' + v) : '?';
        }
        text += '\n';
    }
    return text;
}

ImagePtr uniformMask(int width, int height, uint8_t value) {
    ImagePtr mask = newMask(width, height);
    if (mask) fillRect(*mask, 0, 0, width, height, value);
    return mask;
}

void fillRect(ImageData& mask, int left, int top, int width, int height, uint8_t value) {
    // The right edge is worked out from the unclipped left, so a part beyond the edge is lost, not
    // shifted: left -2 with width 5 fills columns 0 to 2.
    const int right = std::min(left + width, imageWidth(mask));
    const int bottom = std::min(top + height, mask.height);
    for (int y = std::max(top, 0); y < bottom; ++y) {
        for (int x = std::max(left, 0); x < right; ++x) mask.rows[y][x] = value;
    }
}

ImagePtr concentricRings(int rings) {
    // Each ring takes one pixel and a one-pixel gap on both sides, around a 2 x 2 centre. Two
    // rings give side 10: the outer square is 8 wide at 1, the inner 4 wide at 3.
    const int side = 4 * rings + 2;
    ImagePtr mask = uniformMask(side, side, 0);
    for (int r = 0; r < rings; ++r) {
        const int at = 2 * r + 1, size = side - 2 * at;
        fillRect(*mask, at, at, size, size, 1);
        // Clearing the inside turns the filled square into a ring, so rings must be drawn from the
        // outside in.
        fillRect(*mask, at + 1, at + 1, size - 2, size - 2, 0);
    }
    return mask;
}

ImagePtr copyImage(const ImageData& image) {
    ImagePtr copy(newImageData());
    if (!copy || !allocatePixels(*copy, imageWidth(image), image.height, imageBitCount(image))) return nullptr;
    copy->bmiHeader = image.bmiHeader;
    copy->reductionFactor = image.reductionFactor;
    std::copy(std::begin(image.bmiColors), std::end(image.bmiColors), copy->bmiColors);
    // The rows are not copied, since they must keep pointing into the copy's own buffer. Padding
    // is copied along with the pixels, but guard bytes past the last row are not.
    std::memcpy(copy->bits.get(), image.bits.get(), imageStride(image) * static_cast<size_t>(image.height));
    return copy;
}

ImagePtr paletteImageFromMask(const ImageData& mask, uint8_t background, uint8_t foreground) {
    ImagePtr image(newImageData());
    if (!image || !allocatePixels(*image, imageWidth(mask), mask.height, 8)) return nullptr;
    // Both entries get the same colour, so the shape can be told only from the indices and not
    // from the colours they show.
    image->bmiColors[background] = {40, 80, 120, 0};
    image->bmiColors[foreground] = {40, 80, 120, 0};
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < imageWidth(mask); ++x) image->rows[y][x] = mask.rows[y][x] ? foreground : background;
    }
    return image;
}

ImagePtr trueColourImageFromMask(const ImageData& mask, Bgr background, Bgr foreground) {
    ImagePtr image(newImageData());
    if (!image || !allocatePixels(*image, imageWidth(mask), mask.height, 24)) return nullptr;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < imageWidth(mask); ++x) {
            const Bgr& c = mask.rows[y][x] ? foreground : background;
            uint8_t* p = image->rows[y] + 3 * x;
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
        }
    }
    return image;
}

namespace {

// The same seed repeats the same draws with one standard library, but the standard leaves the
// distribution's method open, so another library may give other masks.
int uniform(std::mt19937& random, int low, int high) {  // low .. high inclusive
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Four bars that overlap at the corners. A side no longer than twice the thickness leaves no hole:
// at width 5 and thickness 3 the bars cover columns 0 to 2 and 2 to 4.
void drawFrame(ImageData& mask, int left, int top, int width, int height, int thickness, uint8_t value) {
    fillRect(mask, left, top, width, thickness, value);
    fillRect(mask, left, top + height - thickness, width, thickness, value);
    fillRect(mask, left, top, thickness, height, value);
    fillRect(mask, left + width - thickness, top, thickness, height, value);
}

}  // namespace

ImagePtr randomStructuredMask(uint32_t seed, int maxSide) {
    std::mt19937 random(seed);
    const int width = uniform(random, 1, maxSide);
    const int height = uniform(random, 1, maxSide);
    ImagePtr mask = uniformMask(width, height, 0);
    const int shapes = uniform(random, 0, 12);
    for (int s = 0; s < shapes; ++s) {
        // For a width of 1 the two thirds round down to 0; the max keeps the upper bound from
        // falling below the lower, which the distribution does not allow.
        const int w = uniform(random, 1, std::max(1, width * 2 / 3));
        const int h = uniform(random, 1, std::max(1, height * 2 / 3));
        // Some shapes run off the right or bottom edge.
        const int left = uniform(random, -2, width - 1);
        const int top = uniform(random, -2, height - 1);
        switch (uniform(random, 0, 7)) {
        case 0:
        case 1:
            fillRect(*mask, left, top, w, h, 1);
            break;
        case 2:  // a ring, sometimes with an island in its hole
            drawFrame(*mask, left, top, w + 4, h + 4, uniform(random, 1, 3), 1);
            // The island sits in the middle of the frame: for w = 6 the frame is 10 wide and the
            // island takes its columns 4 and 5.
            if (uniform(random, 0, 1)) fillRect(*mask, left + w / 2 + 1, top + h / 2 + 1, 2, 2, 1);
            break;
        case 3:  // rings within rings
            // Each frame starts 3 further in and is 6 smaller, which keeps them centred on one
            // another.
            for (int r = 0; r < 4; ++r) drawFrame(*mask, left + 3 * r, top + 3 * r, w + 12 - 6 * r, h + 12 - 6 * r, 1, 1);
            break;
        case 4:  // a diagonal of pixels touching at their corners
            // These writes bypass fillRect, so the clamp keeps them inside; a diagonal that
            // reaches an edge goes on along it.
            for (int i = 0; i < std::min(w, h); ++i) mask->rows[std::clamp(top + i, 0, height - 1)][std::clamp(left + i, 0, width - 1)] = 1;
            break;
        case 5:  // lone pixels
            for (int i = 0; i < w; ++i) mask->rows[uniform(random, 0, height - 1)][uniform(random, 0, width - 1)] = 1;
            break;
        case 6:  // a hole punched into whatever is there
            fillRect(*mask, left, top, w / 2 + 1, h / 2 + 1, 0);
            break;
        default: {  // noise in a box
            const int density = uniform(random, 1, 9);
            for (int y = std::max(top, 0); y < std::min(top + h, height); ++y) {
                for (int x = std::max(left, 0); x < std::min(left + w, width); ++x) {
                    // Sets about `density` pixels in ten, and clears the rest of the box,
                    // including what earlier shapes drew there.
                    mask->rows[y][x] = uniform(random, 0, 9) < density ? 1 : 0;
                }
            }
            break;
        }
        }
    }
    return mask;
}

bool hasCornerTouch(const ImageData& mask) {
    for (int y = 0; y + 1 < mask.height; ++y) {
        for (int x = 0; x + 1 < imageWidth(mask); ++x) {
            const uint8_t p = mask.rows[y][x], r = mask.rows[y][x + 1];
            const uint8_t d = mask.rows[y + 1][x], dr = mask.rows[y + 1][x + 1];
            // True for a 2 x 2 block such as "#." over ".#", where each diagonal holds one value
            // and the two differ. Values are compared as they are, so 2 and 3 can touch this way
            // too.
            if (p == dr && r == d && p != r) return true;
        }
    }
    return false;
}
