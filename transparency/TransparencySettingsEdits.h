#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the transparency dialog's three edits mean, apart from the dialog
// window: the settings as the edits show them, and the edits' text as the
// settings it stores.

// The edits are read into a buffer of this size: 80 characters and the NUL.
constexpr size_t kTransparencyTextCapacity = 81;

// The three settings the dialog edits, with the meanings of the shared settings.
struct TransparencySettings {
    int32_t backgroundTolerance;
    int32_t thinMask;
    int32_t nestingDepth;
};

// The texts of the three edits. The nesting edit counts the levels below
// the outer outlines, one less than the stored depth.
struct TransparencyEditTexts {
    std::string tolerance;
    std::string thinMask;
    std::string nesting;
};

// The leading decimal integer of `text`: blanks, an optional sign, then
// digits up to the first other character; no digits give 0. A number beyond
// 32 bits is held at the nearest 32-bit value instead of overflowing.
int32_t parseEditInteger(std::string_view text);

TransparencyEditTexts formatTransparencyEdits(const TransparencySettings& settings);

// The settings the edits store, as typed and without limits: the mask and
// the edge tree bound what they do with any value.
TransparencySettings parseTransparencyEdits(std::string_view tolerance, std::string_view thinMask,
                                            std::string_view nesting);
