// Reads any text as a layout and checks what came out: records only from a
// layout header, no field holding a separator, and the records, written and
// read again, are the same (less those the writer must leave out). The same
// text is also read as lines of a short bound, so that inputs of fuzzing
// length pass over long lines: each line comes out as a plain split of the
// text says, and the reader holds no more than its bound and one read-ahead.
// Read with a decoder for older lines, every path comes out UTF-8.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/Utf.h"
#include "layoutfile/LayoutLines.h"
#include "layoutfile/LayoutReader.h"
#include "layoutfile/LayoutWriter.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "layout reader broke an invariant: %s\n", what);
        std::abort();
    }
}

constexpr size_t kShortBound = 40;

void checkShortLines(std::string_view text) {
    size_t handedOut = 0;
    LayoutLineReader lines([text, &handedOut](uint8_t* into, size_t capacity) {
        const size_t count = capacity < text.size() - handedOut ? capacity : text.size() - handedOut;
        std::copy_n(text.data() + handedOut, count, into);
        handedOut += count;
        return static_cast<int64_t>(count);
    });
    size_t start = 0;
    std::string line;
    for (LineRead read; (read = lines.next(line, kShortBound)) != LineRead::End;) {
        require(start < text.size(), "no line past the end of the text");
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        require((read == LineRead::TooLong) == (raw.size() > kShortBound), "too long exactly past the bound");
        if (read == LineRead::Line) require(line == raw.substr(0, raw.find('\0')), "the line as split");
        require(lines.heldBytes() <= (size_t{1} << 16) + 4 * kShortBound + 64, "no more held than the bound");
    }
    require(start >= text.size(), "every line read");
}

// Latin-1 as the code page of an older save: every byte is a character.
std::string fromLatin1(std::string_view ansi) { return utf8FromUtf16(std::u16string(ansi.begin(), ansi.end())); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkShortLines(text);
    const Layout layout = parseLayout(text);
    require(layout.version >= 0, "a version of 0 or more");
    if (layout.version == 0) {
        require(layout.records.empty() && !layout.isConsolidated, "no records without a header");
        return 0;
    }
    const std::string_view separators = layout.version == 1 ? ",|" : "|";
    std::vector<LayoutRecord> writable;
    for (const LayoutRecord& record : layout.records) {
        require(!record.path.empty(), "a path in every record");
        require(record.path.find_first_of(separators) == std::string::npos, "no separator in a path");
        require(record.path.find_first_of(std::string_view("\n\0", 2)) == std::string::npos, "no line end in a path");
        require(layout.version > 1 || record.quarterTurns == 0, "no turns in a first-version record");
        require(record.opacity >= 10 && record.opacity <= 100, "an opacity the window can take");
        require(layout.version > 2 || (record.opacity == 100 && !record.isClickThrough), "looks only from version 3");
        if (isWritableLayoutPath(record.path)) writable.push_back(record);
    }
    const Layout decoded = parseLayout(text, fromLatin1);
    require(decoded.records.size() == layout.records.size(), "a code page changes no record's fields");
    for (const LayoutRecord& record : decoded.records) require(isValidUtf8(record.path), "every path read is UTF-8");
    const bool hasLooks = std::any_of(writable.begin(), writable.end(), [](const LayoutRecord& record) {
        return record.opacity != 100 || record.isClickThrough;
    });
    const Layout again = parseLayout(formatLayout(layout.records, layout.isConsolidated));
    require(again.version == (hasLooks ? 3 : 2), "written as version 2 unless a window has looks");
    require(again.isConsolidated == layout.isConsolidated, "consolidation kept");
    require(again.records == writable, "the same records read back");
    return 0;
}
