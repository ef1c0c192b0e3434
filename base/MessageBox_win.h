#pragma once
#include <windows.h>

#include <string_view>

// MessageBoxW for the program's own UTF-8 text and caption; returns what
// MessageBoxW returns.
int messageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);
