#pragma once
#include <string>

// The wide path a file call is given for `path` (UTF-8). A path longer than
// MAX_PATH is made full and given the "\\?\" form, which reaches any length
// Windows allows without the system's long-path setting; shorter paths, and
// paths already in a "\\?\" or "\\.\" form, go as they are.
std::wstring systemPath(const std::string& path);
