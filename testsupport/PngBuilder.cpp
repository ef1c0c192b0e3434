#include "testsupport/PngBuilder.h"

#include <zlib.h>

#include <algorithm>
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
// big-endian as the format stores samples, after its filter byte.
void putScanline(std::vector<uint8_t>& out, const PngPicture& picture, int y, int x0, int dx) {
    const int channels = pngChannelCount(picture.colourType);
    const int depth = picture.bitDepth;
    out.push_back(0);  // filter: none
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
}

std::vector<uint8_t> rawScanlines(const PngPicture& picture) {
    std::vector<uint8_t> raw;
    if (!picture.isInterlaced) {
        for (int y = 0; y < picture.height; ++y) putScanline(raw, picture, y, 0, 1);
        return raw;
    }
    // Adam7: seven passes over an 8 x 8 grid; a pass with no pixel in the
    // picture has no scanlines.
    static const int kStartX[7] = {0, 4, 0, 2, 0, 1, 0}, kStartY[7] = {0, 0, 4, 0, 2, 0, 1};
    static const int kStepX[7] = {8, 8, 4, 4, 2, 2, 1}, kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
    for (int pass = 0; pass < 7; ++pass) {
        if (kStartX[pass] >= picture.width) continue;
        for (int y = kStartY[pass]; y < picture.height; y += kStepY[pass]) {
            putScanline(raw, picture, y, kStartX[pass], kStepX[pass]);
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
