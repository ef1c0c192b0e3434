/*
 * Writes an image as file header, info header, colour table for 8 bits only, then the pixel rows,
 * and attempts nothing further after the first failed write.
 */
#include "BmpFile.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The lowest byte goes first whatever the machine's own order: 1078, which is 0x436, in four bytes
// becomes 36 04 00 00.
void putLittleEndian(uint8_t* at, uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool writeBmpFile(const ImageData& image, const char* path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
    if (!file) return false;
    const size_t stride = imageStride(image);
    const uint32_t tableBytes = imageBitCount(image) == 8 ? kColourTableSize * 4 : 0;
    const uint32_t pixelOffset = 14 + kBitmapHeaderSize + tableBytes;
    const uint64_t pixelBytes = static_cast<uint64_t>(stride) * static_cast<uint64_t>(image.height);

    uint8_t fileHeader[14] = {'B', 'M'};
    putLittleEndian(fileHeader + 2, static_cast<uint32_t>(pixelOffset + pixelBytes), 4);
    putLittleEndian(fileHeader + 10, pixelOffset, 4);

    BitmapInfoHeader header = image.bmiHeader;  // negative height: rows top-down
    // A BMP without compression may give its image size as 0.
    header.biSizeImage = 0;
    bool ok = std::fwrite(fileHeader, sizeof fileHeader, 1, file.get()) == 1 &&
              std::fwrite(&header, sizeof header, 1, file.get()) == 1;
    if (ok && tableBytes) ok = std::fwrite(image.bmiColors, tableBytes, 1, file.get()) == 1;
    for (int32_t row = 0; ok && row < image.height; ++row) {
        ok = std::fwrite(image.rows[row], 1, stride, file.get()) == stride;
    }
    // The closer drops the result of fclose, so buffered bytes are flushed here, where a failure
    // can still be returned.
    return ok && std::fflush(file.get()) == 0;
}
