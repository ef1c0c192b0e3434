/*
 * Adapts the portable UTF conversions to Windows' wchar_t strings, and takes ANSI text to UTF-8 by
 * way of UTF-16.
 */
#include "base/WideText_win.h"

#include <climits>

#include "base/Utf.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring toWide(std::string_view utf8) {
    const std::u16string utf16 = utf16FromUtf8(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string fromWide(std::wstring_view wide) { return utf8FromUtf16(std::u16string(wide.begin(), wide.end())); }

std::string utf8FromAnsi(std::string_view ansi) {
    // MultiByteToWideChar takes its length as an int and treats zero as an error.
    if (ansi.empty() || ansi.size() > INT_MAX) return std::string();
    const int length = static_cast<int>(ansi.size());
    // Without a buffer the call just counts the units needed; the second call fills them in.
    const int units = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
    if (units <= 0) return std::string();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, &wide[0], units);
    return fromWide(wide);
}
