// Reads any text as the slide show dialog's duration edits and checks what
// apply would store: within the floor and the longest timer period, whole
// milliseconds below a second, and shown as text that reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "slideshow/SlideShowEdits.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "duration edit broke an invariant: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int32_t floorMs : {kMinSlidePeriodMs, kMinDissolveStepMs}) {
        const Duration d = parseDuration(text, floorMs);
        require(d.milliseconds >= 0 && d.milliseconds <= 999, "milliseconds below a second");
        const int64_t total = int64_t(d.seconds) * 1000 + d.milliseconds;
        require(total >= floorMs, "at least the floor");
        require(total <= kMaxTimerPeriodMs, "at most the longest timer period");
        require(timerPeriodMs(d.seconds, d.milliseconds) == uint64_t(total), "the period the timer gets");
        const Duration again = parseDuration(formatDuration(d.seconds, d.milliseconds), floorMs);
        require(again.seconds == d.seconds && again.milliseconds == d.milliseconds, "the shown text reads back");
    }
    return 0;
}
