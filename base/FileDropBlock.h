#pragma once
#include <cstddef>
#include <cstdint>

// A file drop block (the system's DROPFILES header, then the list of
// names) as another program hands it over on the clipboard. The system's
// own reader of the names trusts the header's offset and reads until the
// empty name, so a block is read only once this says it is whole.

// The header's size: the offset of the list, a point, and two flags.
constexpr size_t kFileDropHeaderBytes = 20;

// True when the block holds its header, its list starts after the header
// and inside the block, and the list (UTF-16 names when the header's wide
// flag is set, else bytes) ends with its empty name inside the block.
bool isWholeFileDropBlock(const uint8_t* block, size_t size);
