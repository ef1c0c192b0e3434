#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "image/ImageData.h"

// The mask buffer the program keeps from one cut to the next, shared by every
// window. A mask takes a byte per pixel, and the system maps fresh memory
// page by page on its first touch: on a large picture that costs more than
// the whole cut, while a buffer touched before fills at the speed of the
// cache. So each window claims the mask its picture would need, and a buffer
// for the largest claim is made and touched ahead of time on a thread of its
// own, before the user asks for a cut. Memory stays bounded: one buffer for
// the program, at most four times the largest claim (or the last cut's mask
// when nothing is claimed), freed when the claims shrink below a quarter of it.
class KeptMask {
public:
    KeptMask() = default;
    ~KeptMask();  // waits for a buffer being made ahead
    KeptMask(const KeptMask&) = delete;
    KeptMask& operator=(const KeptMask&) = delete;

    // A mask of width x height with the mask colour table and its pixels not
    // set, as newMask makes: the kept buffer when it is large enough and not
    // too large, else a new one (the kept buffer freed first). Null as newMask.
    // Waits for a buffer being made ahead.
    ImagePtr take(int width, int height);
    // Keeps `mask` for the next take, in place of any kept before. Null is fine.
    void keep(ImagePtr mask);
    // Records that `user` shows a picture of width x height now, which a cut
    // would mask; the largest claim of all is made ahead when it outgrows the
    // buffer held, and a buffer far larger than every claim is freed.
    void claim(const void* user, int width, int height);
    // `user` shows nothing any more (its window closed).
    void release(const void* user);
    // The bytes held now: the pixel buffer kept or lent out by take, and a
    // buffer being made ahead.
    size_t heldBytes() const { return capacityBytes + aheadBytes; }

private:
    struct Claim {
        const void* user;
        int width, height;
        uint64_t bytes;  // of its mask
    };

    bool suits(uint64_t neededBytes) const;
    // The claim of the most bytes, or null when there is none.
    const Claim* largestClaim() const;
    uint64_t largestClaimBytes() const;
    // Takes in the buffer made ahead once it is ready, or at once when `wait`.
    void collectAhead(bool wait);
    // Frees or makes ahead what the claims now ask for.
    void followClaims();

    ImagePtr kept;
    const uint8_t* lentBits = nullptr;  // the buffer take handed out last, not owned
    size_t capacityBytes = 0;  // the size of that buffer
    size_t rowCapacity = 0;    // the length of its row table
    std::vector<Claim> claims;

    // The buffer being made ahead: written only by `maker` until `madeAhead`
    // is set, read only after `maker` is joined.
    std::thread maker;
    ImagePtr ahead;
    size_t aheadBytes = 0;
    std::atomic<bool> madeAhead{false};
};
