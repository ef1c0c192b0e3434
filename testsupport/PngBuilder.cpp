#include "testsupport/PngBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kIdatChunkBytes = 1024;

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
    putBigEndian(out, static_cast<uint32_t>(body.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + body.size()));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

// One scanline of the pixels at columns x0, x0 + dx, ... of row y, packed
// big-endian as the format stores samples.
std::vector<uint8_t> packedScanline(const PngPicture& picture, int y, int x0, int dx) {
    std::vector<uint8_t> out;
    const int channels = pngChannelCount(picture.colourType);
    const int depth = picture.bitDepth;
    unsigned accumulator = 0;
    int bits = 0;
    for (int x = x0; x < picture.width; x += dx) {
        for (int c = 0; c < channels; ++c) {
            const uint16_t sample = picture.samples[(size_t(y) * size_t(picture.width) + size_t(x)) * channels + c];
            if (depth == 16) {
                out.push_back(static_cast<uint8_t>(sample >> 8));
                out.push_back(static_cast<uint8_t>(sample));
                continue;
            }
            accumulator = accumulator << depth | sample;
            bits += depth;
            if (bits == 8) {
                out.push_back(static_cast<uint8_t>(accumulator));
                accumulator = 0;
                bits = 0;
            }
        }
    }
    if (bits > 0) out.push_back(static_cast<uint8_t>(accumulator << (8 - bits)));
    return out;
}

// The filter's prediction of a byte from the bytes a pixel to the left (a),
// above (b) and above-left (c), as the format defines it.
int predicted(uint8_t type, int a, int b, int c) {
    switch (type) {
    case 1: return a;
    case 2: return b;
    case 3: return (a + b) / 2;
    case 4: {
        const int p = a + b - c;
        const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        if (pa <= pb && pa <= pc) return a;
        return pb <= pc ? b : c;
    }
    default: return 0;
    }
}

// The filter type, then the scanline filtered against the one above in its
// pass (empty for the first); a pixel is `step` bytes, at least one.
void putFiltered(std::vector<uint8_t>& out, uint8_t type, const std::vector<uint8_t>& line,
                 const std::vector<uint8_t>& above, size_t step) {
    out.push_back(type);
    for (size_t i = 0; i < line.size(); ++i) {
        const int a = i >= step ? line[i - step] : 0;
        const int b = above.empty() ? 0 : above[i];
        const int c = i >= step && !above.empty() ? above[i - step] : 0;
        out.push_back(static_cast<uint8_t>(line[i] - predicted(type, a, b, c)));
    }
}

// Scanline y of a pass, filtered against `above` (the previous scanline of
// the pass, empty for its first), which then becomes this one. The row
// number chooses the type when every filter is asked for.
void putScanline(std::vector<uint8_t>& out, const PngPicture& picture, int y, int x0, int dx,
                 std::vector<uint8_t>& above) {
    const std::vector<uint8_t> line = packedScanline(picture, y, x0, dx);
    const size_t step = std::max<size_t>(1, size_t(pngChannelCount(picture.colourType)) * picture.bitDepth / 8);
    const uint8_t type = picture.filter == kPngEveryFilter ? static_cast<uint8_t>(y % 5) : picture.filter;
    putFiltered(out, type, line, above, step);
    above = line;
}

std::vector<uint8_t> rawScanlines(const PngPicture& picture) {
    std::vector<uint8_t> raw;
    std::vector<uint8_t> above;
    if (!picture.isInterlaced) {
        for (int y = 0; y < picture.height; ++y) putScanline(raw, picture, y, 0, 1, above);
        return raw;
    }
    // Adam7: seven passes over an 8 x 8 grid; a pass with no pixel in the
    // picture has no scanlines.
    static const int kStartX[7] = {0, 4, 0, 2, 0, 1, 0}, kStartY[7] = {0, 0, 4, 0, 2, 0, 1};
    static const int kStepX[7] = {8, 8, 4, 4, 2, 2, 1}, kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
    for (int pass = 0; pass < 7; ++pass) {
        if (kStartX[pass] >= picture.width) continue;
        above.clear();
        for (int y = kStartY[pass]; y < picture.height; y += kStepY[pass]) {
            putScanline(raw, picture, y, kStartX[pass], kStepX[pass], above);
        }
    }
    return raw;
}

}  // namespace

int pngChannelCount(uint8_t colourType) {
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

std::vector<uint8_t> buildPng(const PngPicture& picture) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(picture.width));
    putBigEndian(header, static_cast<uint32_t>(picture.height));
    header.insert(header.end(), {picture.bitDepth, picture.colourType, 0, 0, uint8_t(picture.isInterlaced)});
    putChunk(file, "IHDR", header);
    if (!picture.palette.empty()) putChunk(file, "PLTE", picture.palette);
    if (!picture.transparency.empty()) putChunk(file, "tRNS", picture.transparency);
    const std::vector<uint8_t> raw = rawScanlines(picture);
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> compressed(compressedSize);
    compress(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()));
    compressed.resize(compressedSize);
    // Chunks of at most kIdatChunkBytes, as writers split the data.
    for (size_t at = 0; at < compressed.size(); at += kIdatChunkBytes) {
        const size_t count = std::min(kIdatChunkBytes, compressed.size() - at);
        putChunk(file, "IDAT", std::vector<uint8_t>(compressed.begin() + long(at), compressed.begin() + long(at + count)));
    }
    putChunk(file, "IEND", {});
    return file;
}

std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> file, uint32_t width, uint32_t height) {
    // Signature (8), length (4), "IHDR" (4), then width and height.
    constexpr size_t kTypeAt = 12;
    constexpr size_t kBodyBytes = 13;
    std::vector<uint8_t> size;
    putBigEndian(size, width);
    putBigEndian(size, height);
    std::memcpy(file.data() + kTypeAt + 4, size.data(), size.size());
    std::vector<uint8_t> crc;
    putBigEndian(crc, static_cast<uint32_t>(crc32(0, file.data() + kTypeAt, 4 + kBodyBytes)));
    std::memcpy(file.data() + kTypeAt + 4 + kBodyBytes, crc.data(), 4);
    return file;
}
