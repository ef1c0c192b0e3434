#include "image/PngUnfilter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Where the file's channel `c` goes in our pixel: red and blue trade places.
constexpr int ourChannel(int channels, int c) { return channels >= 3 && c < 3 ? 2 - c : c; }

// The Paeth predictor: of the left, upper and upper-left bytes, the one
// closest to left + upper - upper-left, ties in that order.
inline int paeth(int left, int upper, int upperLeft) {
    const int toLeft = std::abs(upper - upperLeft);
    const int toUpper = std::abs(left - upperLeft);
    const int toUpperLeft = std::abs(left + upper - 2 * upperLeft);
    // Selections rather than branches: in a photo each way is as likely.
    const int nearerAbove = toUpper <= toUpperLeft ? upper : upperLeft;
    return toLeft <= std::min(toUpper, toUpperLeft) ? left : nearerAbove;
}

// Channel C and those after it of one pixel, from its filtered bytes (read
// whole before anything is written) and the pixels at its left, above and
// above-left, each pointer at a pixel's first byte, in our order. Spelled
// out channel by channel, so the channels' chains of dependence run side
// by side.
template <int Channels, int C = 0, typename Predict>
void unfilterChannels(const uint8_t (&pixel)[Channels], const uint8_t* left, const uint8_t* upper,
                      const uint8_t* upperLeft, uint8_t* out, Predict predict) {
    if constexpr (C < Channels) {
        constexpr int at = ourChannel(Channels, C);
        out[at] = static_cast<uint8_t>(pixel[C] + predict(left[at], upper[at], upperLeft[at]));
        unfilterChannels<Channels, C + 1>(pixel, left, upper, upperLeft, out, predict);
    }
}

// One pass over the row, each byte its stored value plus the prediction;
// `predict(left, upper, upperLeft)` sees zeros left of the first pixel.
// Reads only bytes [0, rowBytes) of `filtered` and `above` and bytes of
// `out` it has already written; `rowBytes` is a whole number of pixels.
template <int Channels, typename Predict>
void unfilterPixels(const uint8_t* filtered, const uint8_t* above, uint8_t* out, size_t rowBytes, Predict predict) {
    static const uint8_t kNothing[Channels] = {};
    uint8_t pixel[Channels];
    std::memcpy(pixel, filtered, Channels);
    unfilterChannels<Channels>(pixel, kNothing, above, kNothing, out, predict);
    for (size_t x = Channels; x < rowBytes; x += Channels) {
        std::memcpy(pixel, filtered + x, Channels);
        unfilterChannels<Channels>(pixel, out + x - Channels, above + x, above + x - Channels, out + x, predict);
    }
}

template <int Channels>
bool unfilterRowOf(uint8_t filterType, const uint8_t* filtered, const uint8_t* above, uint8_t* out, size_t rowBytes) {
    switch (filterType) {
    case 0:
        unfilterPixels<Channels>(filtered, above, out, rowBytes, [](int, int, int) { return 0; });
        return true;
    case 1:
        unfilterPixels<Channels>(filtered, above, out, rowBytes, [](int left, int, int) { return left; });
        return true;
    case 2:
        unfilterPixels<Channels>(filtered, above, out, rowBytes, [](int, int upper, int) { return upper; });
        return true;
    case 3:
        unfilterPixels<Channels>(filtered, above, out, rowBytes,
                                 [](int left, int upper, int) { return (left + upper) >> 1; });
        return true;
    case 4:
        unfilterPixels<Channels>(filtered, above, out, rowBytes, paeth);
        return true;
    default:
        return false;
    }
}

template <int Bits> void unpackSamplesOf(uint8_t* row, size_t width, uint8_t scale) {
    constexpr size_t perByte = 8 / Bits;
    constexpr unsigned mask = (1u << Bits) - 1;
    const auto sample = [scale](unsigned packed, size_t position) {
        return static_cast<uint8_t>((packed >> ((perByte - 1 - position) * Bits) & mask) * scale);
    };
    // The last byte's samples may stop short of its end; every byte before
    // it is spread whole, which writes at or past the byte itself and so
    // only over bytes already read.
    const size_t wholeBytes = width / perByte;
    const unsigned last = wholeBytes < (width + perByte - 1) / perByte ? row[wholeBytes] : 0;
    for (size_t x = wholeBytes * perByte; x < width; ++x) row[x] = sample(last, x % perByte);
    for (size_t at = wholeBytes; at-- > 0;) {
        const unsigned packed = row[at];
        for (size_t position = 0; position < perByte; ++position)
            row[at * perByte + position] = sample(packed, position);
    }
}

}  // namespace

bool unfilterRow(uint8_t filterType, const uint8_t* filtered, const uint8_t* above, uint8_t* out, size_t rowBytes,
                 int channels) {
    switch (channels) {
    case 1:
        return unfilterRowOf<1>(filterType, filtered, above, out, rowBytes);
    case 3:
        return unfilterRowOf<3>(filterType, filtered, above, out, rowBytes);
    case 4:
        return unfilterRowOf<4>(filterType, filtered, above, out, rowBytes);
    default:
        return false;
    }
}

void unpackSamples(uint8_t* row, size_t width, int bits, uint8_t scale) {
    switch (bits) {
    case 1:
        return unpackSamplesOf<1>(row, width, scale);
    case 2:
        return unpackSamplesOf<2>(row, width, scale);
    case 4:
        return unpackSamplesOf<4>(row, width, scale);
    default:
        return;
    }
}
