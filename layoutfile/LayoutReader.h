#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "layoutfile/LayoutRecord.h"

// Turns a path written in the system's ANSI code page into UTF-8. Layouts
// store paths as UTF-8; a record line that is not valid UTF-8 was written
// before they did, in the code page of the system that saved it. Empty:
// such paths are kept as their bytes.
using AnsiDecoder = std::function<std::string(std::string_view ansi)>;

// The records of a layout file's whole text, bottom of the window stack
// first. Version 0 and no records when the first line is no layout header
// (or longer than any header). A line longer than kLongestRecordLine or of
// fewer than nine fields is skipped and reading goes on. Paths are given as
// written, those of lines that are not valid UTF-8 through `fromAnsi`.
Layout parseLayout(std::string_view text, const AnsiDecoder& fromAnsi = AnsiDecoder());

// The layout-file test, run on every path before it is opened as an image:
// 0 when the file cannot be read or does not begin with the layout header,
// otherwise its version, negative for a consolidated layout. Reads no more
// than the longest header and says nothing about a file it refuses.
int layoutFileVersion(const char* path);

// Reads a layout file for loading. A consolidated layout's file names become
// paths in the folder that holds the layout; a record whose path would then
// be longer than an image path may be is left out. Version 0 when the file
// cannot be read or is no layout. The file is read through the door
// (base/FileDoor) as a stream of lines: memory stays within the longest line
// whatever the file's length. Paths are read as parseLayout reads them.
Layout readLayoutFile(const std::string& path, const AnsiDecoder& fromAnsi = AnsiDecoder());
