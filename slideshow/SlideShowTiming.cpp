/*
 * Turns a slide interval into a timer period and steps through a list of positions, by arithmetic
 * alone with no stored state.
 */
#include "slideshow/SlideShowTiming.h"

#include <algorithm>

uint32_t timerPeriodMs(int32_t seconds, int32_t milliseconds) {
    // Widened before multiplying: 2147484 seconds times 1000 already overflows 32 bits.
    const int64_t total = int64_t(seconds) * 1000 + milliseconds;
    return static_cast<uint32_t>(std::clamp<int64_t>(total, 0, kMaxTimerPeriodMs));
}

int cycleTarget(int current, int count, bool backward) {
    if (current < 0 || current >= count) return -1;
    if (backward) return current == 0 ? count - 1 : current - 1;
    return current == count - 1 ? 0 : current + 1;
}
