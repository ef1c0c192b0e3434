#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Shuffled stacking orders and random positions for the group operations.

// The largest number a RandomSource gives.
constexpr int kRandomMax = 32767;

// Gives 0 .. kRandomMax on each call, like the C library's rand on Windows.
// The caller seeds it (with clockSeed) before each shuffle.
using RandomSource = std::function<int()>;

// The seed of a shuffle: the whole seconds of the current time XOR its
// milliseconds (0 .. 999).
unsigned clockSeed(int64_t seconds, int milliseconds);

// A random permutation of the indices 0 .. count - 1. Draws one number that
// is thrown away, then one per index; equal draws keep index order.
std::vector<std::size_t> randomOrder(std::size_t count, const RandomSource& random);

// low + (one draw) × span / kRandomMax, truncating toward zero, so both ends
// of the span can come out.
int randomInSpan(const RandomSource& random, int low, int span);
