/*
 * Decides whether a drop block given as raw bytes is whole, walking its list of names without
 * leaving the block.
 */
#include "base/FileDropBlock.h"

namespace {

constexpr size_t kListOffsetField = 0;
constexpr size_t kWideFlagField = 16;

uint32_t field32(const uint8_t* at) {
    // Put together bytewise, so `at` needs no alignment.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace

bool isWholeFileDropBlock(const uint8_t* block, size_t size) {
    if (!block || size < kFileDropHeaderBytes) return false;
    const size_t listOffset = field32(block + kListOffsetField);
    if (listOffset < kFileDropHeaderBytes || listOffset >= size) return false;
    const size_t unitBytes = field32(block + kWideFlagField) != 0 ? 2 : 1;
    // The list ends where a terminating zero directly follows another one,
    // or comes first: the empty name.
    bool isNameStart = true;
    // Takes whole units only: an odd last byte of a wide list is not paired with one beyond the
    // block.
    for (size_t at = listOffset; at + unitBytes <= size; at += unitBytes) {
        const bool isZero = block[at] == 0 && (unitBytes == 1 || block[at + 1] == 0);
        if (isZero && isNameStart) return true;
        isNameStart = isZero;
    }
    return false;
}
