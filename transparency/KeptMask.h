#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "image/ImageData.h"

// The mask buffer a window keeps from one cut to the next. A mask takes a
// byte per pixel, and the system maps fresh memory page by page on its first
// touch: on a large picture under load that costs more than the whole cut,
// while a buffer touched before fills at the speed of the cache. Memory stays
// bounded: one buffer, freed with its owner or as soon as the picture it
// serves needs less than a quarter of it.
class KeptMask {
public:
    KeptMask() = default;
    KeptMask(const KeptMask&) = delete;
    KeptMask& operator=(const KeptMask&) = delete;

    // A mask of width x height with the mask colour table and its pixels not
    // set, as newMask makes: the kept buffer when it is large enough and not
    // too large, else a new one (the kept buffer freed first). Null as newMask.
    ImagePtr take(int width, int height);
    // Keeps `mask` for the next take, in place of any kept before. Null is fine.
    void keep(ImagePtr mask);
    // Frees the kept buffer when a mask of width x height would leave most of
    // it unused.
    void fitTo(int width, int height);
    // The bytes held now: the pixel buffer kept, or lent out by take.
    size_t heldBytes() const { return capacityBytes; }

private:
    bool suits(uint64_t neededBytes) const;

    ImagePtr kept;
    const uint8_t* lentBits = nullptr;  // the buffer take handed out last, not owned
    size_t capacityBytes = 0;  // the size of that buffer
    size_t rowCapacity = 0;    // the length of its row table
};
