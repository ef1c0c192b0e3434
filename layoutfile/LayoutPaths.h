#pragma once
#include <string>
#include <string_view>

// File names around a layout: where its images lie and what it is called.

inline constexpr std::string_view kLayoutExtension = ".zavel";

// The longest image path a layout may lead to, in the UTF-16 units the
// system counts; a record that would need a longer one is left out, so every
// record written can be opened again.
inline constexpr size_t kMaxImagePathLength = 260;

// The last component of a path: the text after its last backslash or slash,
// or the whole path when it has neither.
std::string_view fileNameOf(std::string_view path);

// The path of `name` in the folder that holds `file`. A bare file name lies
// in the current folder, so `name` then stays bare too.
std::string pathBeside(std::string_view file, std::string_view name);

// Gives a layout path typed without a usable extension the layout
// extension. Returns true when it appended it, so that the caller knows the
// file it will write is not the one the save dialog asked about.
bool addLayoutExtension(std::string& path);
