#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "slideshow/SlideShowTiming.h"

// What the slide show dialog's edits and frame list mean, apart from the
// dialog window: the text of a duration both ways, and the frame count
// behind each item of the list.

// The edits are read into a buffer of this size: 80 characters and the NUL.
constexpr size_t kDurationTextCapacity = 81;

// The shortest durations stored: a slide shows at least 10 ms, a dissolve
// frame at least 1 ms.
constexpr int32_t kMinSlidePeriodMs = 10;
constexpr int32_t kMinDissolveStepMs = 1;

struct Duration {
    int32_t seconds;
    int32_t milliseconds;  // 0 ... 999
};

// The leading decimal number of `text` (blanks, sign, digits, a decimal
// point, an exponent; whatever follows, such as " s.", is ignored) as whole
// seconds and milliseconds, the fraction of a millisecond cut off. Text
// without a number, and a negative number, give 0; less than `floorMs` gives
// `floorMs`; more than kMaxTimerPeriodMs gives that.
Duration parseDuration(std::string_view text, int32_t floorMs);

// The text the edits show: "2.500 s." for 2 seconds and 500 milliseconds.
std::string formatDuration(int32_t seconds, int32_t milliseconds);

// The frame list's items, in order; item i stands for 2^(i + 3) frames.
constexpr int kFrameItemCount = 7;
constexpr const char* kFrameItems[kFrameItemCount] = {
    "8 frames", "16 frames", "32 frames", "64 frames", "128 frames", "256 frames", "512 frames",
};

// The frame setting (a power of two) for a list position, and back. No
// selection (-1, or any position outside the list) stands for 2, that is 4
// frames; a setting the list does not offer gives -1, which selects nothing.
int32_t framesLog2FromItem(int item);
int itemFromFramesLog2(int32_t framesLog2);
