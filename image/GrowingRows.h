#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// Room for decoded rows that follows the data rather than the header: a
// header may claim any picture, so a decoder reserves what its data could
// fill and doubles the room as rows really arrive. A few bytes claiming a
// huge picture then cost what they can fill, not what they claim.

// How many rows to have room for before the next row arrives: at first what
// the data could fill were it compressed 64-fold (photos come at 5- to
// 20-fold), and at least 1 MB; then twice the rows held; never more than
// claimed.
size_t nextRowCapacity(size_t heldRows, size_t claimedRows, size_t stride, size_t dataBytes);

// Moves the `heldRows` rows decoded so far into a buffer of `capacity` rows
// and points the row table at it. False, leaving the image as it was, when
// memory is exhausted.
bool growRowBuffer(ImageData& image, size_t stride, size_t heldRows, size_t capacity);
