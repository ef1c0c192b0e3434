#pragma once
#include <cstdint>

// The view manager's timers that drive the slide show: one step of the show,
// and one frame of a dissolve.
constexpr unsigned kSlideShowTimerId = 3;
constexpr unsigned kDissolveTimerId = 4;
// The first dissolve frame follows the start after this delay; later frames
// follow at the dissolve step.
constexpr uint32_t kDissolveFirstFrameDelayMs = 50;

// The longest period a timer can be given (the system clamps anything above
// it), and the longest seconds * 1000 + milliseconds that fits 32 signed bits.
constexpr int32_t kMaxTimerPeriodMs = 0x7FFFFFFF;

// seconds * 1000 + milliseconds as a timer period, brought into
// 0 ... kMaxTimerPeriodMs: a negative period would reach the system as an
// enormous unsigned one and silently stop the show.
uint32_t timerPeriodMs(int32_t seconds, int32_t milliseconds);

// The position in a list of `count` windows that cycling reaches from
// `current`: the next one, wrapping from the last to the first, or with
// `backward` the previous one, wrapping from the first to the last. -1 when
// `current` is not a position in the list.
int cycleTarget(int current, int count, bool backward);
