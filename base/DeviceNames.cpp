#include "base/DeviceNames.h"

#include <cctype>

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool equalsIgnoringCase(std::string_view text, std::string_view upperCase) {
    if (text.size() != upperCase.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (upper(text[i]) != upperCase[i]) return false;
    }
    return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view upperCase) {
    return text.size() >= upperCase.size() && equalsIgnoringCase(text.substr(0, upperCase.size()), upperCase);
}

// The four-character prefix of a device or long-path name: two separators,
// then "." or "?", then a separator, either slash.
bool hasNamespacePrefix(std::string_view path, char marker) {
    return path.size() >= 4 && isSeparator(path[0]) && isSeparator(path[1]) && path[2] == marker &&
           isSeparator(path[3]);
}

// The last part of the path as Windows compares it with its device names:
// without a drive ("C:com1" is relative to drive C), a stream or the colon
// that may follow a device ("COM1:"), the extension, and the dots and
// spaces Windows drops from the end of a name.
std::string_view baseName(std::string_view path) {
    size_t start = path.size();
    while (start > 0 && !isSeparator(path[start - 1])) --start;
    std::string_view name = path.substr(start);
    if (start == 0 && name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
    name = name.substr(0, name.find(':'));
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

bool isReservedName(std::string_view name) {
    for (std::string_view reserved : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (equalsIgnoringCase(name, reserved)) return true;
    }
    // COM and LPT with one digit from 1 to 9 (Windows also takes the
    // superscript digits, which a narrow path cannot spell).
    return name.size() == 4 && (startsWithIgnoringCase(name, "COM") || startsWithIgnoringCase(name, "LPT")) &&
           name[3] >= '1' && name[3] <= '9';
}

}  // namespace

bool isDevicePath(std::string_view path) {
    if (hasNamespacePrefix(path, '.')) return true;
    if (hasNamespacePrefix(path, '?') && startsWithIgnoringCase(path.substr(4), "GLOBALROOT")) return true;
    return isReservedName(baseName(path));
}
