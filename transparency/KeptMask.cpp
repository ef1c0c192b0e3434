#include "transparency/KeptMask.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "transparency/Mask.h"

namespace {

// A kept buffer more than this many times the size a mask needs is freed
// rather than reused.
constexpr uint64_t kMostSpare = 4;

// Below this a fresh mask costs a few milliseconds to touch: not worth a
// thread, nor memory held for a cut that may never come.
constexpr uint64_t kSmallestMadeAhead = 1u << 20;

// The pixel bytes of a width x height mask; 0 for sides newMask refuses.
uint64_t maskBytes(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxMaskSide || height > kMaxMaskSide) return 0;
    return static_cast<uint64_t>(strideFor(width, 8)) * static_cast<uint64_t>(height);
}

}  // namespace

KeptMask::~KeptMask() {
    if (maker.joinable()) maker.join();
}

const KeptMask::Claim* KeptMask::largestClaim() const {
    const auto largest =
        std::max_element(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) { return a.bytes < b.bytes; });
    return largest == claims.end() ? nullptr : &*largest;
}

// The bytes of the largest claim; 0 when nothing is claimed.
uint64_t KeptMask::largestClaimBytes() const {
    const Claim* largest = largestClaim();
    return largest ? largest->bytes : 0;
}

bool KeptMask::suits(uint64_t neededBytes) const {
    const uint64_t served = std::max(neededBytes, largestClaimBytes());
    return neededBytes > 0 && neededBytes <= capacityBytes && capacityBytes / kMostSpare <= served;
}

ImagePtr KeptMask::take(int width, int height) {
    collectAhead(true);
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

void KeptMask::claim(const void* user, int width, int height) {
    const Claim updated{user, width, height, maskBytes(width, height)};
    const auto entry = std::find_if(claims.begin(), claims.end(), [user](const Claim& c) { return c.user == user; });
    if (entry != claims.end()) {
        *entry = updated;
    } else {
        claims.push_back(updated);
    }
    followClaims();
}

void KeptMask::release(const void* user) {
    claims.erase(std::remove_if(claims.begin(), claims.end(), [user](const Claim& c) { return c.user == user; }),
                 claims.end());
    followClaims();
}

void KeptMask::collectAhead(bool wait) {
    if (!maker.joinable() || (!wait && !madeAhead.load(std::memory_order_acquire))) return;
    maker.join();
    madeAhead.store(false, std::memory_order_relaxed);
    if (ahead) {
        kept = std::move(ahead);
        capacityBytes = aheadBytes;
        rowCapacity = static_cast<size_t>(kept->height);
        lentBits = nullptr;
    }
    aheadBytes = 0;
}

void KeptMask::followClaims() {
    // A buffer lent to a cut comes back through keep.
    if (lentBits) return;
    const Claim* largest = largestClaim();
    const uint64_t largestBytes = largest ? largest->bytes : 0;
    // A buffer being made for other claims than these is finished first;
    // one being made for these is taken in when it is ready.
    collectAhead(largestBytes > aheadBytes || aheadBytes / kMostSpare > largestBytes);
    if (maker.joinable()) return;
    if (kept && capacityBytes / kMostSpare > largestBytes) {
        kept.reset();
        capacityBytes = rowCapacity = 0;
    }
    if (largestBytes < kSmallestMadeAhead || largestBytes <= capacityBytes) return;

    kept.reset();  // too small for the largest claim: it goes before the new one comes
    capacityBytes = rowCapacity = 0;
    const int width = largest->width;
    const int height = largest->height;
    aheadBytes = static_cast<size_t>(largestBytes);
    try {
        maker = std::thread([this, width, height] {
            ImagePtr mask = newMask(width, height);
            // Writing every byte maps every page, here rather than in the cut.
            if (mask) std::memset(mask->bits.get(), 0, static_cast<size_t>(maskBytes(width, height)));
            ahead = std::move(mask);
            madeAhead.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        aheadBytes = 0;  // no thread to spare: the cut makes its mask itself
    }
}
