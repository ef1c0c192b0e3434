#include "transparency/KeptMask.h"

#include <new>
#include <utility>

#include "transparency/Mask.h"

namespace {

// A kept buffer more than this many times the size a mask needs is freed
// rather than reused.
constexpr uint64_t kMostSpare = 4;

// The pixel bytes of a width x height mask; 0 for sides newMask refuses.
uint64_t maskBytes(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxMaskSide || height > kMaxMaskSide) return 0;
    return static_cast<uint64_t>(strideFor(width, 8)) * static_cast<uint64_t>(height);
}

}  // namespace

bool KeptMask::suits(uint64_t neededBytes) const {
    return neededBytes > 0 && neededBytes <= capacityBytes && capacityBytes / kMostSpare <= neededBytes;
}

ImagePtr KeptMask::take(int width, int height) {
    const uint64_t needed = maskBytes(width, height);
    if (kept && suits(needed)) {
        ImagePtr mask = std::move(kept);
        std::unique_ptr<uint8_t*[]> rows = std::move(mask->rows);
        const auto rowCount = static_cast<size_t>(height);
        if (rowCount > rowCapacity) {
            rows.reset(new (std::nothrow) uint8_t*[rowCount]);
            if (!rows) {
                capacityBytes = rowCapacity = 0;  // the buffer goes with `mask`
                return nullptr;
            }
            rowCapacity = rowCount;
        }
        const size_t stride = strideFor(width, 8);
        for (size_t y = 0; y < rowCount; ++y) rows[y] = mask->bits.get() + y * stride;
        adoptPixels(*mask, std::move(mask->bits), std::move(rows), width, height, 8);
        lentBits = mask->bits.get();
        return mask;
    }
    kept.reset();  // the old buffer goes before the new one comes
    capacityBytes = rowCapacity = 0;
    lentBits = nullptr;
    ImagePtr mask = newMask(width, height);
    if (mask) {
        lentBits = mask->bits.get();
        capacityBytes = static_cast<size_t>(needed);
        rowCapacity = static_cast<size_t>(height);
    }
    return mask;
}

void KeptMask::keep(ImagePtr mask) {
    if (!mask || !hasPixels(*mask) || imageBitCount(*mask) != 8) return;
    if (mask->bits.get() != lentBits) {
        // Not the buffer lent last: all that is known of it is its shape.
        capacityBytes = static_cast<size_t>(maskBytes(imageWidth(*mask), mask->height));
        rowCapacity = static_cast<size_t>(mask->height);
    }
    lentBits = nullptr;
    kept = std::move(mask);
}

void KeptMask::fitTo(int width, int height) {
    if (kept && maskBytes(width, height) < capacityBytes / kMostSpare) {
        kept.reset();
        capacityBytes = rowCapacity = 0;
    }
}
