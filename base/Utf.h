#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text inside the program is UTF-8; the system speaks UTF-16. These are the
// rules between the two, free of the platform so they are tested natively.
// Neither direction ever fails or cuts the text short: what is not valid in
// the source (a stray or truncated UTF-8 sequence, an overlong form, an
// encoded surrogate, a lone surrogate from the system) becomes U+FFFD, one
// per maximal invalid sequence, and decoding goes on after it. A NUL is a
// character like any other.

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u16string utf16FromUtf8(std::string_view utf8);
std::string utf8FromUtf16(std::u16string_view utf16);

// True when `bytes` is well-formed UTF-8 throughout (pure ASCII is).
bool isValidUtf8(std::string_view bytes);

// How many UTF-16 units `utf8` becomes: the length the system counts a
// path in.
size_t utf16Length(std::string_view utf8);
