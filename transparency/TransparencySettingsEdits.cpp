/*
 * Converts between the edits' text and the stored settings, with the nesting edit shifted by one
 * each way. Sums that could leave 32 bits are done in 64 and then clamped, so extreme input is
 * held at a limit.
 */
#include "transparency/TransparencySettingsEdits.h"

#include <algorithm>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int32_t clampToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

int32_t parseEditInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    const bool isNegative = i < text.size() && text[i] == '-';
    // Just one sign is skipped, so "--4" stops at the second and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // One past the largest 32-bit magnitude is enough to know where to hold.
    constexpr int64_t kMagnitudeLimit = int64_t(INT32_MAX) + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Capping at each digit keeps the product far inside 64 bits however long the text is. The
        // cap of 2147483648 lets a negative number reach INT32_MIN exactly; a positive one is
        // clamped one lower.
        magnitude = std::min(kMagnitudeLimit, magnitude * 10 + (text[i] - '0'));
    }
    return clampToInt32(isNegative ? -magnitude : magnitude);
}

// The smallest depth shows as -2147483649, which does not read back as the same depth.
TransparencyEditTexts formatTransparencyEdits(const TransparencySettings& settings) {
    return TransparencyEditTexts{std::to_string(settings.backgroundTolerance), std::to_string(settings.thinMask),
                                 std::to_string(int64_t(settings.nestingDepth) - 1)};
}

TransparencySettings parseTransparencyEdits(std::string_view tolerance, std::string_view thinMask,
                                            std::string_view nesting) {
    return TransparencySettings{parseEditInteger(tolerance), parseEditInteger(thinMask),
                                clampToInt32(int64_t(parseEditInteger(nesting)) + 1)};
}
