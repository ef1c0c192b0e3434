/*
 * Turns records into the text of a layout file, choosing one version for the whole file before any
 * line is written. A single writable record with reduced opacity or click-through switches the
 * header and gives every line two more fields. The same path check guards that choice and the
 * writing loop, so a record that is left out cannot raise the version.
 */
#include "layoutfile/LayoutWriter.h"

#include <algorithm>
#include <charconv>

#include "base/Utf.h"
#include "layoutfile/LayoutText.h"
#include "view/Opacity.h"

namespace {

constexpr size_t kShortestPath = 3;

void appendNumber(std::string& text, int value) {
    // The longest int, "-2147483648", takes 11 characters, so the conversion always fits and its
    // error code needs no check.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end.ptr);
}

void appendField(std::string& text, int value) {
    text += kFieldSeparator;
    appendNumber(text, value);
}

}  // namespace

bool isWritableLayoutPath(std::string_view path) {
    // The explicit length 3 brings the NUL into the set; without it the view would end before it.
    constexpr std::string_view kForbidden("|\n\0", 3);
    return utf16Length(path) >= kShortestPath && path.find_first_of(kForbidden) == std::string_view::npos;
}

std::string formatLayout(const std::vector<LayoutRecord>& records, bool isConsolidated) {
    // Windows all opaque and clickable keep the file a version-2 reader opens.
    const bool keepsLooks = std::any_of(records.begin(), records.end(), [](const LayoutRecord& record) {
        return isWritableLayoutPath(record.path) && (record.opacity != kFullOpacity || record.isClickThrough);
    });
    std::string text(keepsLooks ? kLookingLayoutHeader : kLayoutHeader);
    // The two headers join their number differently: "file... 2" against "file v3".
    if (!keepsLooks) text += ' ';
    appendNumber(text, keepsLooks ? kLookingLayoutVersion : kLayoutVersion);
    if (isConsolidated) text += kConsolidatedMark;
    text += '\n';
    for (const LayoutRecord& record : records) {
        if (!isWritableLayoutPath(record.path)) continue;
        text += record.path;
        // Fields carry no names, so this order is the format itself. The flag becomes 1 or 0
        // because a braced list needs one common type.
        for (int value : {record.left, record.top, record.width, record.height, record.isTransparent ? 1 : 0,
                          record.tolerance, record.thinMask, record.nestingDepth, record.quarterTurns}) {
            appendField(text, value);
        }
        if (keepsLooks) {
            appendField(text, validOpacity(record.opacity));
            appendField(text, record.isClickThrough ? 1 : 0);
        }
        text += '\n';
    }
    return text;
}
