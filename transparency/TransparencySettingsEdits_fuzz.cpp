// Reads any text as the transparency dialog's three edits and checks the
// integer against the C library's reading of the same text held to 32 bits,
// and that the settings, shown and read again, stay the same.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transparency/TransparencySettingsEdits.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "transparency edit broke an invariant: %s\n", what);
        std::abort();
    }
}

int32_t libraryReading(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    require(parseEditInteger(text) == libraryReading(text), "the leading integer as the C library reads it");

    const size_t third = text.size() / 3;
    const std::string_view all(text);
    const TransparencySettings stored =
        parseTransparencyEdits(all.substr(0, third), all.substr(third, third), all.substr(2 * third));
    if (stored.nestingDepth == INT32_MIN) return 0;  // shown one less, it no longer fits 32 bits
    const TransparencyEditTexts shown = formatTransparencyEdits(stored);
    const TransparencySettings again = parseTransparencyEdits(shown.tolerance, shown.thinMask, shown.nesting);
    require(again.backgroundTolerance == stored.backgroundTolerance && again.thinMask == stored.thinMask &&
                again.nestingDepth == stored.nestingDepth,
            "settings shown and read again are unchanged");
    return 0;
}
