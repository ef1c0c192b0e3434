/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The functions that read UTF-8 share
 * one loop: decodeOne looks at the front of the view, and the caller drops as many bytes as it
 * reports. That length is at least 1, even for invalid input, so the loops end. Because they share
 * the decoder, utf16Length and isValidUtf8 agree with what utf16FromUtf8 produces.
 */
#include "base/Utf.h"

namespace {

struct Decoded {
    char32_t codePoint;  // kReplacementCharacter for an invalid sequence
    size_t length;       // bytes taken, at least 1
    // A flag of its own, because a real U+FFFD in the text is valid and has the same code point as
    // a replacement.
    bool isValid;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One code point from the front of `bytes`, which is not empty. An invalid
// sequence takes its longest prefix that could have begun a valid one, so
// the byte that broke it starts the next decode.
Decoded decodeOne(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {lead, 1, true};
    size_t length = 0;
    char32_t codePoint = 0;
    // The second byte's range shuts out overlong forms (E0, F0), encoded
    // surrogates (ED) and values past U+10FFFF (F4).
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could begin nothing but overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {kReplacementCharacter, 1, false};  // a continuation byte, C0, C1 or F5..FF
    }
    for (size_t i = 1; i < length; ++i) {
        // The bytes before i all fitted, so a sequence cut off by the end counts as one invalid
        // piece of i bytes.
        if (i >= bytes.size()) return {kReplacementCharacter, i, false};
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool fits = i == 1 ? byte >= low && byte <= high : isContinuation(byte);
        // The byte at i isn't taken: E7 8C 'z' returns length 2, and 'z' is decoded next.
        if (!fits) return {kReplacementCharacter, i, false};
        // Each continuation byte adds six bits: E7 8C AB goes from 7 to 0x1CC to 0x732B.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {codePoint, length, true};
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    // The remaining 20 bits split into two halves of ten: U+1F600 leaves 0xF600, whose halves 0x3D
    // and 0x200 give D83D DE00.
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

// Expects a scalar value; utf8FromUtf16 has replaced lone surrogates before calling, since the
// three-byte branch would encode them as they are.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, since no sequence becomes more units than it has bytes: one byte gives
    // one unit, four give two.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded decoded = decodeOne(utf8);
        appendUtf16(out, decoded.codePoint);
        utf8.remove_prefix(decoded.length);
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view utf16) {
    std::string out;
    // A starting size that may grow, since one unit can take three bytes.
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        char32_t codePoint = unit;
        // The bounds test comes before the look at the next unit, so a high surrogate at the end
        // falls through to the replacement below.
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            codePoint = 0x10000 + ((static_cast<char32_t>(unit - 0xD800) << 10) | (utf16[i + 1] - 0xDC00));
            // The low half is used up; without this step it would come round again as a lone
            // surrogate.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            codePoint = kReplacementCharacter;
        }
        appendUtf8(out, codePoint);
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Decoded decoded = decodeOne(bytes);
        if (!decoded.isValid) return false;
        bytes.remove_prefix(decoded.length);
    }
    return true;
}

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    while (!utf8.empty()) {
        const Decoded decoded = decodeOne(utf8);
        // A replacement is below 0x10000 and counts as one unit, just as appendUtf16 writes it.
        units += decoded.codePoint >= 0x10000 ? 2 : 1;
        utf8.remove_prefix(decoded.length);
    }
    return units;
}
