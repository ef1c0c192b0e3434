#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// The platform line for text: inside the program every path and caption is
// UTF-8 in a std::string; every Win32 call takes and gives UTF-16. These two
// are the only crossings (the rules are base/Utf, tested natively).
std::wstring toWide(std::string_view utf8);
std::string fromWide(std::wstring_view wide);

// Bytes in the system's ANSI code page, as files and messages from before
// UTF-8 hold them, turned into UTF-8.
std::string utf8FromAnsi(std::string_view ansi);
