#include "layoutfile/LayoutWriter.h"

#include <charconv>

#include "base/Utf.h"
#include "layoutfile/LayoutText.h"

namespace {

constexpr size_t kShortestPath = 3;

void appendNumber(std::string& text, int value) {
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
    constexpr std::string_view kForbidden("|\n\0", 3);
    return utf16Length(path) >= kShortestPath && path.find_first_of(kForbidden) == std::string_view::npos;
}

std::string formatLayout(const std::vector<LayoutRecord>& records, bool isConsolidated) {
    std::string text(kLayoutHeader);
    text += ' ';
    appendNumber(text, kLayoutVersion);
    if (isConsolidated) text += kConsolidatedMark;
    text += '\n';
    for (const LayoutRecord& record : records) {
        if (!isWritableLayoutPath(record.path)) continue;
        text += record.path;
        for (int value : {record.left, record.top, record.width, record.height, record.isTransparent ? 1 : 0,
                          record.tolerance, record.thinMask, record.nestingDepth, record.quarterTurns}) {
            appendField(text, value);
        }
        text += '\n';
    }
    return text;
}
