#include "view/Opacity.h"

#include <algorithm>

int validOpacity(int percent) { return std::clamp(percent, kLeastOpacity, kFullOpacity); }

int steppedOpacity(int percent, int steps) {
    // Far steps are held before they are multiplied, so no count overflows.
    const int limited = std::clamp(steps, -kFullOpacity, kFullOpacity);
    return validOpacity(validOpacity(percent) + limited * kOpacityStep);
}

uint8_t opacityAlpha(int percent) { return static_cast<uint8_t>((validOpacity(percent) * 255 + 50) / 100); }
