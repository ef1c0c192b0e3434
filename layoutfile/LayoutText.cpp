/*
 * Takes layout text apart in steps: a line from the text, a version from the first line, fields
 * from a record line, a number from a field. The version decides how record lines split, so the
 * header has to be read first. Lines and fields are views into the caller's text, which must
 * outlive them.
 */
#include "layoutfile/LayoutText.h"

#include <climits>
#include <cstdint>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The leading integer of `text` as atoi finds it, held within +-kLimit so
// that no digit string can overflow; callers clamp to their own range.
int64_t leadingInteger(std::string_view text) {
    constexpr int64_t kLimit = int64_t{1} << 40;
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool isNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        isNegative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits stop counting once value reaches kLimit, so it stays below about ten times 2^40,
        // well inside int64_t yet far past int, and clamping still picks the right end.
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    return isNegative ? -value : value;
}

int clampToInt(int64_t value, int64_t lowest) {
    return static_cast<int>(value < lowest ? lowest : value > INT_MAX ? INT_MAX : value);
}

}  // namespace

std::string_view nextLayoutLine(std::string_view text, size_t& position) {
    const size_t end = text.find('\n', position);
    std::string_view line = text.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
    // Never goes past text.size(), which substr above needs to not throw; callers stop when it
    // gets there.
    position = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line.substr(0, line.find('\0'));
}

int layoutVersionOfHeader(std::string_view line) {
    int64_t version = 0;
    if (line.substr(0, kLookingLayoutHeader.size()) == kLookingLayoutHeader) {
        version = leadingInteger(line.substr(kLookingLayoutHeader.size()));
        // A bare "v" reads as 0 and is refused here too.
        if (version < kLookingLayoutVersion) return 0;
    } else if (line.substr(0, kLayoutHeader.size()) == kLayoutHeader) {
        if (line.size() == kLayoutHeader.size()) return 1;  // the first files had no version number
        version = leadingInteger(line.substr(kLayoutHeader.size()));
    } else {
        return 0;
    }
    // The line is not empty here, since a header text matched. "... 2R" gives -2.
    if (line.back() == kConsolidatedMark) version = -version;
    return clampToInt(version, -INT_MAX);  // kept off INT_MIN so the magnitude always fits
}

int splitLayoutLine(std::string_view line, int version, std::vector<std::string_view>& fields) {
    const std::string_view separators = version == 1 ? ",|" : "|";
    const size_t limit = version == 1 ? 9 : version == 2 ? 10 : size_t(kLookingRecordFields);
    fields.clear();
    size_t start = line.find_first_not_of(separators);
    while (start != std::string_view::npos && fields.size() < limit) {
        const size_t end = line.find_first_of(separators, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // Jumps over the whole run of separators, so "a||b" gives two fields.
        start = end == std::string_view::npos ? end : line.find_first_not_of(separators, end);
    }
    return static_cast<int>(fields.size());
}

int parseLayoutNumber(std::string_view field) { return clampToInt(leadingInteger(field), INT_MIN); }
