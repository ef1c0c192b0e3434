#pragma once
#include <cstddef>
#include <cstdint>

// Zero bytes the LZW decoder may read after the end of the code data.
constexpr size_t kLzwCodePadding = 4;

// Expands the LZW codes of one GIF image into `pixelCount` colour indices,
// one after the other, exactly `pixelCount` bytes. `codes` holds the image's
// data sub-blocks joined together, `codeBytes` long and followed by
// kLzwCodePadding zero bytes; `minCodeSize` is the byte stored before them.
// Pixels the codes do not reach are 0. Malformed codes never fail: they give
// whatever the table makes of them, and an overlong string or the end of the
// data stops the image early. A full table goes on decoding codes as it
// stands until a clear code comes.
void decodeLzw(const uint8_t* codes, size_t codeBytes, int minCodeSize, uint8_t* pixels,
               size_t pixelCount);

// The most pixels decodeLzw can take from `codeBytes` bytes of codes: an
// image that claims more cannot be filled by its data, whatever the codes.
// Pixels past what the codes give are 0 anyway.
size_t lzwPixelCapacity(size_t codeBytes, int minCodeSize);
