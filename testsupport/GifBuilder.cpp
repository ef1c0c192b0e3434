/*
 * Assembles GIF files and makes the pictures and code streams that fill them. Signature, screen
 * and global colours are held apart and written first by bytes(); the other blocks are appended to
 * `body` at once, so their call order is the file order. Image data passes down a chain: pixels()
 * makes codes, codes() packs them into bits, imageData() cuts the bytes into sub-blocks, and a
 * test can enter at any of these levels. The picture makers draw their randomness from a seeded
 * generator, so a seed repeats its picture.
 */
#include "testsupport/GifBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <random>

namespace {

void appendLittleEndian16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// log2 of the table size that holds `count` colours, at least 1.
int tableBits(size_t count) {
    // Starting at 1 gives even an empty or one-colour table two entries; 3 colours need 2 bits,
    // 256 need 8.
    int bits = 1;
    while ((size_t(1) << bits) < count) ++bits;
    return bits;
}

void appendColourTable(std::vector<uint8_t>& out, const std::vector<GifColour>& colours) {
    const size_t size = size_t(1) << tableBits(colours.size());
    // The format can only state powers of two as table sizes, so 3 colours become 4 entries, the
    // last one black.
    for (size_t i = 0; i < size; ++i) {
        const GifColour c = i < colours.size() ? colours[i] : kBlack;
        out.push_back(c.red);
        out.push_back(c.green);
        out.push_back(c.blue);
    }
}

// Packs codes least significant bit first. Every code but a clear code, the
// end code and the first code after a clear (or of the stream, whose table
// starts fresh too) defines a new table entry, and the width grows by one
// when the next entry would not fit, up to 12 bits.
std::vector<uint8_t> packCodes(int minCodeSize, const std::vector<int>& codes) {
    // For a minimum code size of 2, clear is 4, end is 5, the first free entry is 6 and codes
    // start 3 bits wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int width = minCodeSize + 1;
    int entries = clear + 2;
    bool followsClear = true;
    std::vector<uint8_t> out;
    uint32_t pending = 0;
    int pendingBits = 0;
    for (int code : codes) {
        // A code wider than the current width would spill its high bits into the next code.
        assert(code >= 0 && code < (1 << width));
        pending |= uint32_t(code) << pendingBits;
        pendingBits += width;
        while (pendingBits >= 8) {
            out.push_back(static_cast<uint8_t>(pending & 0xFF));
            pending >>= 8;
            pendingBits -= 8;
        }
        // The clear code itself went out at the old width; the narrow width applies from the next
        // code on.
        if (code == clear) {
            width = minCodeSize + 1;
            entries = clear + 2;
            followsClear = true;
        } else if (followsClear) {
            followsClear = false;
        } else if (code != end && entries < 4096) {
            // With code size 2 the second code after a clear raises the count to 7 and the third
            // to 8, which no longer fits 3 bits, so the fourth is written with 4. A full table of
            // 4096 stops counting and stays at 12 bits until a clear.
            ++entries;
            if (entries >= (1 << width) && width < 12) ++width;
        }
    }
    // The last bits still need a byte; its unused high bits are zero.
    if (pendingBits > 0) out.push_back(static_cast<uint8_t>(pending));
    return out;
}

}  // namespace

std::vector<int> uncompressedCodes(const std::vector<uint8_t>& indices, int minCodeSize) {
    // After a clear code the first literal defines nothing and each further
    // one defines an entry; clear - 2 literals leave the last entry just
    // short of the next width.
    const int clear = 1 << minCodeSize;
    // Size 2 gives runs of 2 literals and size 8 runs of 254, which leave the count at 258 + 253 =
    // 511, just under 512. The lower bound of 1 keeps the modulo below from dividing by zero at
    // size 1.
    const size_t run = static_cast<size_t>(std::max(clear - 2, 1));
    std::vector<int> codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % run == 0) codes.push_back(clear);
        codes.push_back(indices[i]);
    }
    // Without indices the stream is this end code alone.
    codes.push_back(clear + 1);
    return codes;
}

GifBuilder& GifBuilder::signature(const std::string& sixCharacters) {
    version = sixCharacters;
    return *this;
}

GifBuilder& GifBuilder::screen(int width, int height, uint8_t aspect) {
    screenWidth = width;
    screenHeight = height;
    screenAspect = aspect;
    return *this;
}

GifBuilder& GifBuilder::globalColours(const std::vector<GifColour>& colours) {
    global = colours;
    return *this;
}

GifBuilder& GifBuilder::frame(int left, int top, int width, int height, bool isInterlaced) {
    body.push_back(0x2C);
    appendLittleEndian16(body, left);
    appendLittleEndian16(body, top);
    appendLittleEndian16(body, width);
    appendLittleEndian16(body, height);
    // Taken before the push, so it is the index of the packed byte that localColours() patches
    // later.
    lastFramePacked = body.size();
    body.push_back(isInterlaced ? 0x40 : 0x00);
    return *this;
}

GifBuilder& GifBuilder::localColours(const std::vector<GifColour>& colours) {
    assert(lastFramePacked == body.size() - 1 && "localColours() must follow frame()");
    // The interlace bit from frame() survives the OR. The low three bits hold the table bits minus
    // one: 4 colours give 0x81, or 0xC1 when interlaced.
    body[lastFramePacked] = static_cast<uint8_t>(body[lastFramePacked] | 0x80 | (tableBits(colours.size()) - 1));
    appendColourTable(body, colours);
    return *this;
}

GifBuilder& GifBuilder::pixels(const std::vector<uint8_t>& indices, int minCodeSize) {
    if (minCodeSize == 0) {
        const uint8_t largest = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
        // The largest index 4 needs 5 colours and so 3 bits; indices of 0 and 1 would need just 1
        // and are raised to 2, the least used for GIF images.
        minCodeSize = std::max(2, tableBits(size_t(largest) + 1));
    }
    return codes(minCodeSize, uncompressedCodes(indices, minCodeSize));
}

GifBuilder& GifBuilder::codes(int minCodeSize, const std::vector<int>& codeStream) {
    return imageData(minCodeSize, packCodes(minCodeSize, codeStream));
}

GifBuilder& GifBuilder::imageData(int minCodeSize, const std::vector<uint8_t>& data) {
    body.push_back(static_cast<uint8_t>(minCodeSize));
    appendSubBlocks(data);
    return *this;
}

GifBuilder& GifBuilder::subBlockSize(int bytes) {
    // The size has to fit one length byte, and 0 would keep appendSubBlocks() from ever advancing.
    assert(bytes >= 1 && bytes <= 255);
    maxSubBlock = bytes;
    return *this;
}

GifBuilder& GifBuilder::extension(uint8_t label, const std::vector<std::vector<uint8_t>>& blocks) {
    body.push_back(0x21);
    body.push_back(label);
    for (const std::vector<uint8_t>& block : blocks) {
        // An empty block would write a length of 0, which readers take as the terminator.
        assert(!block.empty() && block.size() <= 255);
        body.push_back(static_cast<uint8_t>(block.size()));
        body.insert(body.end(), block.begin(), block.end());
    }
    body.push_back(0);
    return *this;
}

GifBuilder& GifBuilder::graphicControl(int transparentIndex) {
    // A negative index means no transparency: the flag stays clear and the index byte becomes 0.
    const uint8_t flags = transparentIndex >= 0 ? 0x01 : 0x00;
    return extension(0xF9, {{flags, 0, 0, static_cast<uint8_t>(std::max(transparentIndex, 0))}});
}

GifBuilder& GifBuilder::comment(const std::string& text) {
    std::vector<std::vector<uint8_t>> blocks;
    // 600 characters become blocks of 255, 255 and 90; an empty text leaves just the terminator.
    for (size_t at = 0; at < text.size(); at += 255) {
        const std::string part = text.substr(at, 255);
        blocks.emplace_back(part.begin(), part.end());
    }
    return extension(0xFE, blocks);
}

GifBuilder& GifBuilder::raw(const std::vector<uint8_t>& bytes) {
    body.insert(body.end(), bytes.begin(), bytes.end());
    return *this;
}

GifBuilder& GifBuilder::trailer() {
    body.push_back(0x3B);
    return *this;
}

void GifBuilder::appendSubBlocks(const std::vector<uint8_t>& data) {
    // With a limit of 4, ten bytes go out as 4, 4 and 2, each after its length. Empty data writes
    // the terminator alone.
    for (size_t at = 0; at < data.size(); at += static_cast<size_t>(maxSubBlock)) {
        const size_t count = std::min(data.size() - at, static_cast<size_t>(maxSubBlock));
        body.push_back(static_cast<uint8_t>(count));
        body.insert(body.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                    data.begin() + static_cast<std::ptrdiff_t>(at + count));
    }
    body.push_back(0);
}

std::vector<uint8_t> GifBuilder::bytes() const {
    std::vector<uint8_t> out(version.begin(), version.end());
    appendLittleEndian16(out, screenWidth);
    appendLittleEndian16(out, screenHeight);
    // The top bit announces the global table and the low three bits its size: 2 colours give 0xF0,
    // 256 give 0xF7. The table must then follow the screen fields directly.
    const uint8_t flags = global.empty() ? 0x00 : static_cast<uint8_t>(0x80 | 0x70 | (tableBits(global.size()) - 1));
    out.push_back(flags);
    out.push_back(0);  // background colour
    out.push_back(screenAspect);
    if (!global.empty()) appendColourTable(out, global);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

namespace {

std::vector<GifColour> rampColours(int count, uint32_t seed) {
    std::vector<GifColour> colours;
    for (int i = 0; i < count; ++i) {
        // Spreads the entries evenly over 0 to 255: four colours get 0, 85, 170, 255. The max()
        // avoids a division by zero for a single colour.
        const uint32_t v = static_cast<uint32_t>(i) * 255u / static_cast<uint32_t>(std::max(count - 1, 1));
        colours.push_back({static_cast<uint8_t>(v), static_cast<uint8_t>((v * 7 + seed) & 0xFF),
                           static_cast<uint8_t>(255 - v)});
    }
    return colours;
}

}  // namespace

IndexedPicture photoLikePicture(int width, int height, int colourCount, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-12, 12);
    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colours = rampColours(colourCount, seed);
    picture.indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Shifts the waves by 0 to 9.9 depending on the seed.
    const double phase = static_cast<double>(seed % 100) / 10.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The two waves add at most 0.25 and 0.2 either way, so the shade stays between 0.05
            // and 0.95.
            const double shade = 0.5 + 0.25 * std::sin(x * 0.013 + phase) * std::cos(y * 0.021) +
                                 0.2 * std::sin((x + y) * 0.005 + phase * 0.3);
            // The noise scales with the palette: up to 12 levels either way for 256 colours, up to
            // 3 for 64.
            const int level = static_cast<int>(shade * (colourCount - 1)) + noise(random) * colourCount / 256;
            picture.indices[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::clamp(level, 0, colourCount - 1));
        }
    }
    return picture;
}

IndexedPicture flatGraphicPicture(int width, int height, int colourCount, uint32_t seed) {
    std::mt19937 random(seed);
    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colours = rampColours(colourCount, seed);
    picture.indices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Gives 0 to below - 1, and 0 when nothing lies below.
    auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, std::max(below - 1, 0))(random); };
    auto put = [&picture](int x, int y, int colour) {
        // Shapes may start near the right or bottom edge and run past it. Without this check a
        // pixel too far right would land in the next row.
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height) {
            picture.indices[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(colour);
        }
    };
    // The count grows with the area: 200 x 200 gives 4 + 1 = 5 shapes, and later as many pairs of
    // lines.
    const int shapes = 4 + width * height / 40000;
    for (int s = 0; s < shapes; ++s) {
        const int colour = pick(colourCount);
        const int x0 = pick(width), y0 = pick(height);
        const int w = 1 + pick(width / 3 + 1), h = 1 + pick(height / 3 + 1);
        const bool isEllipse = s % 2 == 1;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                // Distances from the centre in units of half the width and height, so the ellipse
                // ends at 1. The sizes are at least 1, which keeps the divisors above zero.
                const double dx = (x - x0 - w / 2.0) / (w / 2.0), dy = (y - y0 - h / 2.0) / (h / 2.0);
                if (!isEllipse || dx * dx + dy * dy <= 1.0) put(x, y, colour);
            }
        }
    }
    // Drawn after the shapes, so the lines cut across them; each turn puts one full row and one
    // full column in the same colour.
    for (int line = 0; line < shapes; ++line) {
        const int colour = pick(colourCount);
        const int y = pick(height);
        const int x = pick(width);
        for (int i = 0; i < width; ++i) put(i, y, colour);
        for (int i = 0; i < height; ++i) put(x, i, colour);
    }
    return picture;
}

std::vector<uint8_t> visibleIndices(const ImageData& image) {
    std::vector<uint8_t> indices;
    for (int row = 0; row < image.height; ++row) {
        // Takes one byte per pixel and stops at the image width, which leaves out the row padding.
        indices.insert(indices.end(), image.rows[row], image.rows[row] + imageWidth(image));
    }
    return indices;
}
