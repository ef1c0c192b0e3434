#pragma once
#include <cstddef>
#include <cstdint>

// Undoes a PNG row's filter and turns the row into ours in the same pass,
// for 8-bit samples (and, with one channel, packed samples byte by byte):
// one channel (grey or palette index) is copied as it is, red-green-blue
// becomes blue-green-red, red-green-blue-alpha becomes blue-green-red-alpha
// (straight, not yet multiplied by alpha). The filters predict each byte
// from the byte one pixel to the left, the byte above and
// the one above-left in the same channel, so they work as well on our
// channel order as on the file's: the row above is our previous output row.

constexpr uint8_t kPngFilterCount = 5;  // None, Sub, Up, Average, Paeth

// `filtered` holds `rowBytes` bytes after the filter type byte; `above` is
// the row above as this function wrote it (`rowBytes` bytes), all zero for
// the first row. Writes `rowBytes` bytes to `out`, which may overlap
// `filtered` when it starts at or before it (each pixel is read whole
// before it is written), never `above`. False, writing nothing, for a filter type past Paeth or a
// channel count other than 1, 3 or 4.
bool unfilterRow(uint8_t filterType, const uint8_t* filtered, const uint8_t* above, uint8_t* out, size_t rowBytes,
                 int channels);

// Samples packed `bits` (1, 2 or 4; any other leaves the row) to a byte, leftmost in the high bits,
// become a byte each, times `scale` (1 keeps palette indices, 255 over the
// largest sample widens grey to 0..255 as bit replication does). `row`
// holds the packed bytes at its start and has room for `width` bytes; right
// to left, so in place.
void unpackSamples(uint8_t* row, size_t width, int bits, uint8_t scale);
