#include "GifWriter.h"

#include <algorithm>

namespace {

constexpr int kMaxCodes = 4096;  // codes are at most 12 bits wide
constexpr int kMaxCodeWidth = 12;

class CodePacker {
public:
    explicit CodePacker(std::vector<uint8_t>& output) : out(output) {}

    void put(int code, int width) {
        pending |= static_cast<uint32_t>(code) << pendingBits;
        pendingBits += width;
        while (pendingBits >= 8) {
            out.push_back(static_cast<uint8_t>(pending & 0xFF));
            pending >>= 8;
            pendingBits -= 8;
        }
    }

    void finish() {
        if (pendingBits > 0) out.push_back(static_cast<uint8_t>(pending & 0xFF));
        pending = 0;
        pendingBits = 0;
    }

private:
    std::vector<uint8_t>& out;
    uint32_t pending = 0;
    int pendingBits = 0;
};

void putWord(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> lzwCompress(const std::vector<uint8_t>& indexes, int minCodeSize) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    const int firstFree = clearCode + 2;

    // extension[code * 256 + index] is the code of the string `code` followed
    // by `index`, or 0 when that string has no code yet (0 is never one:
    // every extension code is above the end code).
    std::vector<uint16_t> extension(static_cast<size_t>(kMaxCodes) * 256, 0);
    int nextCode = firstFree;
    int width = minCodeSize + 1;

    std::vector<uint8_t> out;
    CodePacker packer(out);
    packer.put(clearCode, width);
    if (indexes.empty()) {
        packer.put(endCode, width);
        packer.finish();
        return out;
    }

    int prefix = indexes[0];
    for (size_t i = 1; i < indexes.size(); ++i) {
        const uint8_t index = indexes[i];
        uint16_t& slot = extension[static_cast<size_t>(prefix) * 256 + index];
        if (slot != 0) {
            prefix = slot;
            continue;
        }
        packer.put(prefix, width);
        if (nextCode < kMaxCodes) {
            slot = static_cast<uint16_t>(nextCode);
            // The reader learns each new code one code later than we make
            // it, so it widens its reads on the code after the one that first
            // needs the extra bit: exactly when we widen here.
            if (nextCode == (1 << width) && width < kMaxCodeWidth) ++width;
            ++nextCode;
        } else {
            packer.put(clearCode, width);
            std::fill(extension.begin(), extension.end(), uint16_t{0});
            nextCode = firstFree;
            width = minCodeSize + 1;
        }
        prefix = index;
    }
    packer.put(prefix, width);
    // After reading that last code the reader adds one more entry, and may
    // widen before it reads the end code.
    if (nextCode < kMaxCodes && nextCode == (1 << width) && width < kMaxCodeWidth) ++width;
    packer.put(endCode, width);
    packer.finish();
    return out;
}

std::vector<uint8_t> encodeGif(const Canvas& canvas, uint8_t backgroundIndex) {
    const std::vector<Rgb>& colours = canvas.colours();
    int tableBits = 2;
    while ((1u << tableBits) < colours.size()) ++tableBits;

    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    putWord(out, canvas.width());
    putWord(out, canvas.height());
    out.push_back(static_cast<uint8_t>(0x80 | (7 << 4) | (tableBits - 1)));  // global table, 8-bit colour
    out.push_back(backgroundIndex);
    out.push_back(0);  // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const Rgb colour = i < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(i)] : Rgb{0, 0, 0};
        out.push_back(colour.r);
        out.push_back(colour.g);
        out.push_back(colour.b);
    }

    out.push_back(0x2C);  // image descriptor
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, canvas.width());
    putWord(out, canvas.height());
    out.push_back(0);  // no local table, not interlaced

    out.push_back(static_cast<uint8_t>(tableBits));
    const std::vector<uint8_t> codes = lzwCompress(canvas.indexes(), tableBits);
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t length = std::min<size_t>(255, codes.size() - at);
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                   codes.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    out.push_back(0);     // end of the image data
    out.push_back(0x3B);  // trailer
    return out;
}
