#include "layoutfile/LayoutPaths.h"

#include "base/Utf.h"

namespace {

// Both separators name folders to the system's file calls.
constexpr std::string_view kPathSeparators = "\\/";

// The save dialog's buffer must still hold the path once extended.
constexpr size_t kMaxPathBeforeExtension = 252;

// A dot this far from the end no longer starts an extension ("photo.jpeg" does).
constexpr size_t kMaxExtensionLength = 6;

}  // namespace

std::string_view fileNameOf(std::string_view path) {
    const size_t separator = path.find_last_of(kPathSeparators);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string pathBeside(std::string_view file, std::string_view name) {
    const size_t folderLength = file.size() - fileNameOf(file).size();  // separator included
    std::string path(file.substr(0, folderLength));
    path += name;
    return path;
}

// The dot is looked for in the whole path, so a dot in a folder name can
// pass for an extension ("C:\a.b\c" stays as it is).
bool addLayoutExtension(std::string& path) {
    const size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && path.size() - dot <= kMaxExtensionLength;
    if (hasExtension || utf16Length(path) > kMaxPathBeforeExtension) return false;
    path += kLayoutExtension;
    return true;
}
