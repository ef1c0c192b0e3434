/*
 * Turns a caller's number source into permutations and scaled positions, with every number
 * range-checked on the way in, and mixes clock values into a seed.
 */
#include "arrange/RandomOrder.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

int draw(const RandomSource& random) {
    const int value = random();
    assert(value >= 0 && value <= kRandomMax);
    return value;
}

}  // namespace

unsigned clockSeed(int64_t seconds, int milliseconds) {
    return static_cast<unsigned>(seconds) ^ static_cast<unsigned>(milliseconds);
}

// Sorting (draw, index) pairs gives the order of the keys index + 65536 ×
// draw without their limit of 65 536 windows.
std::vector<std::size_t> randomOrder(std::size_t count, const RandomSource& random) {
    draw(random);
    std::vector<std::pair<int, std::size_t>> keys(count);
    for (std::size_t i = 0; i < count; ++i) keys[i] = {draw(random), i};
    // std::sort is not stable, but the index in each pair settles equal draws.
    std::sort(keys.begin(), keys.end());
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = keys[i].second;
    return order;
}

int randomInSpan(const RandomSource& random, int low, int span) {
    // The product needs 64 bits, as 32767 times a span above 65538 overflows an int. A draw of
    // 16383 over a span of 176 adds 87.
    return static_cast<int>(low + int64_t(draw(random)) * span / kRandomMax);
}
