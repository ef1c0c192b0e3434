/*
 * Serialises a picture into the bytes of a Windows cursor or icon file with a single image. Both
 * encoders write a 6-byte file header, a 16-byte directory entry, a 40-byte bitmap header, the
 * colour pixels and last the AND mask, in that order. Sizes come before the data they describe, so
 * they are calculated up front and must match what the plane and pixel loops then append. Numbers
 * go out low byte first through two small helpers.
 */
#include "IconFiles.h"

namespace {

constexpr int kCursorSize = 32;
constexpr uint32_t kInfoHeaderSize = 40;

// Keeps the low 16 bits only; anything above them is dropped.
void putWord(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Low word first, so 0x00FFFFFF becomes FF FF FF 00: blue, green, red and a zero byte when used as
// a colour entry.
void putLong(std::vector<uint8_t>& out, uint32_t value) {
    putWord(out, value & 0xFFFF);
    putWord(out, value >> 16);
}

// The bitmap header of an icon or cursor image: the height counts the
// colour image and the AND mask together.
void putInfoHeader(std::vector<uint8_t>& out, int width, int height, int bitCount, uint32_t imageBytes) {
    putLong(out, kInfoHeaderSize);
    putLong(out, static_cast<uint32_t>(width));
    putLong(out, static_cast<uint32_t>(height * 2));
    putWord(out, 1);
    putWord(out, static_cast<uint32_t>(bitCount));
    putLong(out, 0);  // uncompressed
    putLong(out, imageBytes);
    putLong(out, 0);
    putLong(out, 0);
    putLong(out, 0);
    putLong(out, 0);
}

// A 1-bit plane, rows bottom-up, each padded to 4 bytes.
template <typename IsSet>
void putPlane(std::vector<uint8_t>& out, int width, int height, IsSet isSet) {
    // Rounds up to whole 32-bit units: 32 pixels take 4 bytes, 33 take 8.
    const int rowBytes = ((width + 31) / 32) * 4;
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in
            // byte 1.
            if (isSet(x, y)) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<uint8_t> encodeCursor(const MonoCursor& cursor) {
    // The plane callbacks below index rows[y][x] unchecked, so a picture of the wrong size has to
    // be turned away here.
    if (cursor.rows.size() != kCursorSize) return {};
    for (const std::string& row : cursor.rows) {
        if (row.size() != kCursorSize) return {};
    }
    const uint32_t planeBytes = kCursorSize * kCursorSize / 8;
    // Header, two 4-byte colours and two planes: 40 + 8 + 2 * 128 = 304 bytes.
    const uint32_t imageBytes = kInfoHeaderSize + 2 * 4 + 2 * planeBytes;

    std::vector<uint8_t> out;
    putWord(out, 0);
    putWord(out, 2);  // cursor
    putWord(out, 1);  // one image
    out.push_back(kCursorSize);
    out.push_back(kCursorSize);
    out.push_back(2);  // colours
    out.push_back(0);
    // In a cursor the hot spot occupies the two words that hold planes and bit depth in an icon's
    // entry.
    putWord(out, static_cast<uint32_t>(cursor.hotX));
    putWord(out, static_cast<uint32_t>(cursor.hotY));
    putLong(out, imageBytes);
    putLong(out, 6 + 16);  // the image follows this one directory entry

    putInfoHeader(out, kCursorSize, kCursorSize, 1, 2 * planeBytes);
    putLong(out, 0x000000);  // colour 0 black
    putLong(out, 0xFFFFFF);  // colour 1 white
    // Black and white: AND 0 with XOR 0 or 1. Transparent: AND 1, XOR 0.
    putPlane(out, kCursorSize, kCursorSize, [&](int x, int y) { return cursor.rows[y][x] == 'o'; });
    // The AND mask, which must follow the XOR plane. A '#' is set in neither plane and so comes
    // out black, as does a character other than 'o' or '.'.
    putPlane(out, kCursorSize, kCursorSize, [&](int x, int y) { return cursor.rows[y][x] == '.'; });
    return out;
}

std::vector<uint8_t> encodeIcon(const Canvas& canvas, uint8_t transparentIndex) {
    const int width = canvas.width();
    const int height = canvas.height();
    // Four bytes per pixel keep each row a multiple of 4, so only the mask needs row padding. A 32
    // x 32 canvas gives 4096 colour bytes and 128 mask bytes.
    const uint32_t colourBytes = static_cast<uint32_t>(width * height * 4);
    const uint32_t maskBytes = static_cast<uint32_t>(((width + 31) / 32) * 4 * height);
    const uint32_t imageBytes = kInfoHeaderSize + colourBytes + maskBytes;

    std::vector<uint8_t> out;
    putWord(out, 0);
    putWord(out, 1);  // icon
    putWord(out, 1);  // one image
    out.push_back(static_cast<uint8_t>(width));
    out.push_back(static_cast<uint8_t>(height));
    out.push_back(0);  // more than 256 colours
    out.push_back(0);
    putWord(out, 1);   // planes
    putWord(out, 32);  // bits per pixel
    putLong(out, imageBytes);
    putLong(out, 6 + 16);

    putInfoHeader(out, width, height, 32, colourBytes + maskBytes);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t index = canvas.at(x, y);
            const Rgb colour = canvas.colours()[index];
            const bool isClear = index == transparentIndex;
            out.push_back(isClear ? 0 : colour.b);
            out.push_back(isClear ? 0 : colour.g);
            out.push_back(isClear ? 0 : colour.r);
            out.push_back(isClear ? 0 : 255);
        }
    }
    // Repeats the transparency as a mask, for readers that ignore the alpha byte.
    putPlane(out, width, height, [&](int x, int y) { return canvas.at(x, y) == transparentIndex; });
    return out;
}
