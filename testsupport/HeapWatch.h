#pragma once
#include <cstddef>
#include <functional>

// The most heap bytes allocated and not yet freed at once while `work` ran,
// read from the address sanitizer's allocator. isHeapWatchable() is false
// in a build without it; peakHeapDuring then runs `work` and returns 0.
bool isHeapWatchable();
size_t peakHeapDuring(const std::function<void()>& work);
