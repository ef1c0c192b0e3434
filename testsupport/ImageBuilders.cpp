/*
 * Makes in-memory images with known or seeded content and reads them back for comparison. Builders
 * that set pixels one by one start from blankImage, which marks the row padding before any pixel
 * is written; randomBytes and guardedImage fill the whole buffer, padding included, with random
 * bytes instead. The 24-bit and 8-bit pattern builders only prepare vectors and leave the layout
 * to image24 and image8. A failed allocation comes back as a null image, so callers check before
 * use.
 */
#include "testsupport/ImageBuilders.h"

#include <cassert>
#include <cstring>
#include <random>

namespace {

// Bytes of a row that hold pixels, exact for the depths of 8, 24 and 32 bits: 5 pixels of 24 bits
// take 5 * 24 / 8 = 15. Whatever the stride adds beyond that is padding.
size_t rowBytes(const ImageData& image) {
    return static_cast<size_t>(imageWidth(image)) * imageBitCount(image) / 8;
}

// A record with pixels whose padding carries the mark; the pixels themselves
// are left for the caller.
ImagePtr blankImage(int width, int height, int bitCount) {
    ImagePtr image(newImageData());
    if (!image || !allocatePixels(*image, width, height, bitCount)) return nullptr;
    const size_t used = rowBytes(*image);
    const size_t stride = imageStride(*image);
    // Only the bytes from `used` to the end of the stride are set, so the pixels have no defined
    // content here and each caller must write them all.
    for (int y = 0; y < height; ++y) std::memset(image->rows[y] + used, kPaddingMark, stride - used);
    return image;
}

void putColour(RgbQuad& entry, Bgr colour) {
    entry.rgbBlue = colour.blue;
    entry.rgbGreen = colour.green;
    entry.rgbRed = colour.red;
    entry.rgbReserved = 0;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Bgr& colour) {
    return out << "(b " << int(colour.blue) << ", g " << int(colour.green) << ", r " << int(colour.red) << ")";
}

ImagePtr image24(int width, int height, const std::vector<Bgr>& pixels) {
    assert(pixels.size() == size_t(width) * size_t(height));
    ImagePtr image = blankImage(width, height, 24);
    if (!image) return nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Bgr& p = pixels[size_t(y) * size_t(width) + size_t(x)];
            uint8_t* out = image->rows[y] + 3 * x;
            out[0] = p.blue;
            out[1] = p.green;
            out[2] = p.red;
        }
    }
    return image;
}

ImagePtr image8(int width, int height, const std::vector<uint8_t>& indices, const std::vector<Bgr>& colours) {
    assert(indices.size() == size_t(width) * size_t(height) && colours.size() <= size_t(kColourTableSize));
    ImagePtr image = blankImage(width, height, 8);
    if (!image) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows are copied one at a time because the source is packed while the image's rows are a
        // stride apart; one copy of the whole block would run pixels into the padding.
        std::memcpy(image->rows[y], indices.data() + size_t(y) * size_t(width), size_t(width));
    }
    for (size_t i = 0; i < colours.size(); ++i) putColour(image->bmiColors[i], colours[i]);
    return image;
}

ImagePtr distinctPixels24(int width, int height) {
    std::vector<Bgr> pixels(size_t(width) * size_t(height));
    for (size_t n = 0; n < pixels.size(); ++n) {
        // The pixel number is split into bytes, lowest in blue: pixel 70000 is 1 * 65536 + 17 *
        // 256 + 112, so it becomes blue 112, green 17, red 1.
        pixels[n] = Bgr{uint8_t(n & 255), uint8_t((n >> 8) & 255), uint8_t((n >> 16) & 255)};
    }
    return image24(width, height, pixels);
}

ImagePtr distinctPixels8(int width, int height) {
    std::vector<uint8_t> indices(size_t(width) * size_t(height));
    for (size_t n = 0; n < indices.size(); ++n) indices[n] = uint8_t(n & 255);
    std::vector<Bgr> colours(kColourTableSize);
    // Blue alone makes the entries differ; green and red vary at other rates, so swapped channels
    // show. Entry 100 is blue 100, green 155, red 188 (700 modulo 256).
    for (int i = 0; i < kColourTableSize; ++i) colours[i] = Bgr{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    return image8(width, height, indices, colours);
}

ImagePtr uniform24(int width, int height, Bgr colour) {
    return image24(width, height, std::vector<Bgr>(size_t(width) * size_t(height), colour));
}

ImagePtr random24(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Bgr> pixels(size_t(width) * size_t(height));
    // Braces evaluate their values left to right, so blue, green and red are drawn in a fixed
    // order and a seed repeats the same picture. Each draw keeps its low 8 bits.
    for (Bgr& p : pixels) p = Bgr{uint8_t(random()), uint8_t(random()), uint8_t(random())};
    return image24(width, height, pixels);
}

ImagePtr random8(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> indices(size_t(width) * size_t(height));
    for (uint8_t& i : indices) i = uint8_t(random());
    // The colours continue the sequence the indices began, so the same seed at another size gives
    // another colour table too.
    std::vector<Bgr> colours(kColourTableSize);
    for (Bgr& c : colours) c = Bgr{uint8_t(random()), uint8_t(random()), uint8_t(random())};
    return image8(width, height, indices, colours);
}

ImagePtr uniform32(int width, int height, const uint8_t bgra[4]) {
    ImagePtr image = blankImage(width, height, 32);
    if (!image) return nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) std::memcpy(image->rows[y] + 4 * x, bgra, 4);
    }
    return image;
}

ImagePtr random32(int width, int height, uint32_t seed) {
    ImagePtr image = blankImage(width, height, 32);
    if (!image) return nullptr;
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (uint8_t* pixel = image->rows[y]; pixel < image->rows[y] + 4 * width; pixel += 4) {
            // Alpha is drawn first because it bounds the colours: with alpha 99 the remainder by
            // 100 is 0 to 99, and with alpha 0 the remainder by 1 is always 0. This keeps the
            // pixel premultiplied.
            pixel[3] = uint8_t(random());
            for (int c = 0; c < 3; ++c) pixel[c] = uint8_t(random() % (pixel[3] + 1u));
        }
    }
    return image;
}

namespace {

// A 24-bit image whose channel c of pixel (x, y) is byte channelOf[c] of the
// 32-bit pixel.
ImagePtr channelsOf(const ImageData& image32, const int channelOf[3]) {
    const int width = imageWidth(image32);
    ImagePtr image = blankImage(width, image32.height, 24);
    if (!image) return nullptr;
    for (int y = 0; y < image32.height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) image->rows[y][3 * x + c] = image32.rows[y][4 * x + channelOf[c]];
        }
    }
    return image;
}

}  // namespace

ImagePtr colourPart(const ImageData& image32) {
    const int channels[3] = {0, 1, 2};
    return channelsOf(image32, channels);
}

ImagePtr alphaPart(const ImageData& image32) {
    // Alpha is repeated in all three channels, which makes the grey image; colourPart instead
    // keeps bytes 0 to 2 in place.
    const int channels[3] = {3, 3, 3};
    return channelsOf(image32, channels);
}

ImagePtr randomBytes(int width, int height, int bitCount, uint32_t seed) {
    ImagePtr image(newImageData());
    if (!image || !allocatePixels(*image, width, height, bitCount)) return nullptr;
    std::mt19937 random(seed);
    const size_t size = imageStride(*image) * size_t(height);
    // Writing through `bits` rather than pixel by pixel needs no knowledge of the pixel layout, so
    // it serves any depth that allocatePixels accepts.
    for (size_t i = 0; i < size; ++i) image->bits[i] = uint8_t(random());
    return image;
}

ImagePtr guardedImage(int width, int height, int bitCount, uint32_t seed) {
    ImagePtr image = randomBytes(width, height, bitCount, seed);
    if (!image) return nullptr;
    const size_t size = imageStride(*image) * size_t(height);
    std::unique_ptr<uint8_t[]> bits(new uint8_t[size + kGuardBytes]);
    std::memcpy(bits.get(), image->bits.get(), size);
    std::memset(bits.get() + size, kGuardMark, kGuardBytes);
    // The row pointers must move to the larger buffer before it replaces the old one, which is
    // freed by the assignment below; rows left as they were would dangle. Moving the unique_ptr
    // does not move the bytes, so the new pointers stay valid.
    for (int y = 0; y < height; ++y) image->rows[y] = bits.get() + size_t(y) * imageStride(*image);
    image->bits = std::move(bits);
    return image;
}

// Only for images from guardedImage: it reads kGuardBytes beyond the last row, which other buffers
// need not have.
bool isGuardIntact(const ImageData& image) {
    const uint8_t* guard = image.bits.get() + imageStride(image) * size_t(image.height);
    for (size_t i = 0; i < kGuardBytes; ++i) {
        if (guard[i] != kGuardMark) return false;
    }
    return true;
}

Bgr colourAt(const ImageData& image, int x, int y) {
    if (imageBitCount(image) == 8) {
        const RgbQuad& c = image.bmiColors[image.rows[y][x]];
        return Bgr{c.rgbBlue, c.rgbGreen, c.rgbRed};
    }
    // Every depth but 8 is read as three bytes a pixel, so a 32-bit image has to pass through
    // colourPart or alphaPart first.
    const uint8_t* p = image.rows[y] + 3 * x;
    return Bgr{p[0], p[1], p[2]};
}

// Leaving the padding out lets two images with equal pixels compare equal even when one carries
// the padding mark and the other random bytes.
std::vector<uint8_t> visibleBytes(const ImageData& image) {
    std::vector<uint8_t> bytes;
    const size_t used = rowBytes(image);
    for (int y = 0; y < image.height; ++y) bytes.insert(bytes.end(), image.rows[y], image.rows[y] + used);
    return bytes;
}
