/*
 * Sizes and enlarges the pixel buffer of an image whose rows arrive one at a time.
 */
#include "image/GrowingRows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint64_t kPixelBytesPerDataByte = 64;
constexpr uint64_t kFirstReserveFloor = uint64_t(1) << 20;

}  // namespace

size_t nextRowCapacity(size_t heldRows, size_t claimedRows, size_t stride, size_t dataBytes) {
    const uint64_t firstBytes = std::max(kFirstReserveFloor, uint64_t(dataBytes) * kPixelBytesPerDataByte);
    // With a stride of 1024 and 100 data bytes, the 1 MB floor gives 1024 rows at first, then
    // 2048, unless fewer are claimed.
    const uint64_t rows = heldRows == 0 ? firstBytes / stride : 2 * uint64_t(heldRows);
    return static_cast<size_t>(std::min<uint64_t>(claimedRows, std::max<uint64_t>(rows, 1)));
}

bool growRowBuffer(ImageData& image, size_t stride, size_t heldRows, size_t capacity) {
    std::unique_ptr<uint8_t[]> bits(new (std::nothrow) uint8_t[stride * capacity]);
    std::unique_ptr<uint8_t*[]> rows(new (std::nothrow) uint8_t*[capacity]);
    if (!bits || !rows) return false;
    if (heldRows > 0) std::memcpy(bits.get(), image.bits.get(), stride * heldRows);
    // The old row pointers die with the old buffer, so the table is rebuilt rather than copied.
    for (size_t i = 0; i < capacity; ++i) rows[i] = bits.get() + i * stride;
    image.bits = std::move(bits);
    image.rows = std::move(rows);
    return true;
}
