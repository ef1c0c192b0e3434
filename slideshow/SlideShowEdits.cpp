#include "slideshow/SlideShowEdits.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kFirstItemFramesLog2 = 3;
constexpr int32_t kNoSelectionFramesLog2 = 2;
// Beyond this an exponent only decides between 0 and the longest period, so
// larger ones are held here rather than overflowing.
constexpr int64_t kExponentLimit = 1000000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A cursor over the text that never reads past its end.
class Cursor {
public:
    explicit Cursor(std::string_view t) : text(t) {}
    bool atEnd() const { return position >= text.size(); }
    char peek(size_t ahead = 0) const {
        return position + ahead < text.size() ? text[position + ahead] : '\0';
    }
    void skip(size_t count = 1) { position = std::min(text.size(), position + count); }
    size_t at() const { return position; }
    size_t skipDigits() {
        const size_t start = position;
        while (isDigit(peek())) skip();
        return position - start;
    }

private:
    std::string_view text;
    size_t position = 0;
};

// The digits of a decimal number as one sequence, the point left out:
// "12.5" is 1, 2, 5 with two whole digits.
struct Digits {
    std::string_view whole, fraction;
    size_t size() const { return whole.size() + fraction.size(); }
    int at(size_t i) const {
        if (i >= size()) return 0;
        return (i < whole.size() ? whole[i] : fraction[i - whole.size()]) - '0';
    }
};

// The exponent after "e" or "E", or 0 when no digit follows it (then the
// letter is not part of the number and the cursor stays before it).
int64_t readExponent(Cursor& cursor) {
    if (cursor.peek() != 'e' && cursor.peek() != 'E') return 0;
    const size_t signLength = (cursor.peek(1) == '+' || cursor.peek(1) == '-') ? 1 : 0;
    if (!isDigit(cursor.peek(1 + signLength))) return 0;
    const bool isNegative = cursor.peek(1) == '-';
    cursor.skip(1 + signLength);
    int64_t exponent = 0;
    while (isDigit(cursor.peek())) {
        exponent = std::min(kExponentLimit, exponent * 10 + (cursor.peek() - '0'));
        cursor.skip();
    }
    return isNegative ? -exponent : exponent;
}

// The number's value in whole milliseconds, cut toward zero and held at
// kMaxTimerPeriodMs; negative numbers and text without a number give 0.
// Computed on the decimal digits themselves, so that "2.3" is exactly
// 2300 ms and not a binary fraction a hair below it.
int64_t readMilliseconds(std::string_view text) {
    Cursor cursor(text);
    while (isBlank(cursor.peek())) cursor.skip();
    const bool isNegative = cursor.peek() == '-';
    if (cursor.peek() == '+' || cursor.peek() == '-') cursor.skip();

    Digits digits;
    size_t start = cursor.at();
    digits.whole = text.substr(start, cursor.skipDigits());
    if (cursor.peek() == '.') {
        cursor.skip();
        start = cursor.at();
        digits.fraction = text.substr(start, cursor.skipDigits());
    }
    if (digits.size() == 0 || isNegative) return 0;

    // Moving the point three places right gives milliseconds; the digits in
    // front of the point are the whole milliseconds.
    const int64_t wholeDigits = int64_t(digits.whole.size()) + readExponent(cursor) + 3;
    int64_t total = 0;
    for (int64_t i = 0; i < wholeDigits; ++i) {
        total = total * 10 + digits.at(static_cast<size_t>(i));
        if (total >= kMaxTimerPeriodMs) return kMaxTimerPeriodMs;
        if (total == 0 && size_t(i) >= digits.size()) return 0;  // only zeros are left
    }
    return total;
}

}  // namespace

Duration parseDuration(std::string_view text, int32_t floorMs) {
    const int64_t total = std::max<int64_t>(readMilliseconds(text), floorMs);
    return Duration{static_cast<int32_t>(total / 1000), static_cast<int32_t>(total % 1000)};
}

std::string formatDuration(int32_t seconds, int32_t milliseconds) {
    const int64_t total = int64_t(seconds) * 1000 + milliseconds;
    const int64_t magnitude = total < 0 ? -total : total;
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld.%03lld s.", total < 0 ? "-" : "", static_cast<long long>(magnitude / 1000),
                  static_cast<long long>(magnitude % 1000));
    return text;
}

int32_t framesLog2FromItem(int item) {
    if (item < 0 || item >= kFrameItemCount) return kNoSelectionFramesLog2;
    return kFirstItemFramesLog2 + item;
}

int itemFromFramesLog2(int32_t framesLog2) {
    const int64_t item = int64_t(framesLog2) - kFirstItemFramesLog2;
    return item >= 0 && item < kFrameItemCount ? static_cast<int>(item) : -1;
}
