#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

// The pieces of a layout file's text that reader and writer share.

// The header line: this text, then the version number, then for a
// consolidated layout the mark.
inline constexpr std::string_view kLayoutHeader = "Zavel layout file...";
inline constexpr char kConsolidatedMark = 'R';
inline constexpr int kLayoutVersion = 2;  // the version this program writes for plain windows
inline constexpr char kFieldSeparator = '|';
inline constexpr int kRequiredFields = 9;  // a line with fewer is not a record

// A layout whose windows keep an opacity or click-through is written in
// version 3, whose header begins with this text instead: a reader of version
// 2 checks only for the text above, and so refuses these files as no layout
// rather than opening their windows without their looks. Records add two
// fields, the opacity in percent and 1 for click-through.
inline constexpr std::string_view kLookingLayoutHeader = "Zavel layout file v";
inline constexpr int kLookingLayoutVersion = 3;
inline constexpr int kLookingRecordFields = 12;

// The longest lines read. A header never needs more than a few dozen
// characters. A record holds a path, which Windows lets run to 32767 UTF-16
// units, each at most three bytes of UTF-8, and ten numbers with their
// separators. A longer line is no layout line and is passed over.
inline constexpr size_t kLongestHeaderLine = 79;
inline constexpr size_t kLongestRecordLine = 32767 * 3 + 10 * 16;

// The line of `text` that starts at `position`, without its line end (LF or
// CR LF) and cut at a NUL, as a C reader would see it; `position` moves past it.
std::string_view nextLayoutLine(std::string_view text, size_t& position);

// The version a header line announces: 0 when the line is no layout header,
// 1 for the bare header text, otherwise the number after it (read as atoi
// does; after the version-3 header text, 3 or more, else no header),
// negated when the line ends in the consolidated mark.
int layoutVersionOfHeader(std::string_view line);

// Splits a record line into its fields the way strtok would: separators at
// the start are skipped and a run of them counts as one, so no field is
// empty. Version 1 records may also use "," and hold nine fields; version 2
// ones ten; later ones twelve. Fields past the limit are ignored. Returns the
// number of fields.
int splitLayoutLine(std::string_view line, int version, std::vector<std::string_view>& fields);

// A field as a number, as atoi reads it (leading blanks, a sign, the digits
// up to the first other character; 0 when there are none), except that a
// value beyond the range of int is held at its end.
int parseLayoutNumber(std::string_view field);
