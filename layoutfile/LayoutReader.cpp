#include "layoutfile/LayoutReader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/FileDoor.h"
#include "base/Utf.h"
#include "layoutfile/LayoutLines.h"
#include "layoutfile/LayoutPaths.h"
#include "layoutfile/LayoutText.h"
#include "view/Opacity.h"

namespace {

// The fields are split on the bytes as written: an old line's code page may
// hold a separator's byte inside a character, and its writer split there too.
bool parseRecord(std::string_view line, int version, const AnsiDecoder& fromAnsi,
                 std::vector<std::string_view>& fields, LayoutRecord& record) {
    const int count = splitLayoutLine(line, version, fields);
    if (count < kRequiredFields) return false;
    if (fromAnsi && !isValidUtf8(line)) {
        record.path = fromAnsi(fields[0]);
    } else {
        record.path.assign(fields[0]);
    }
    record.left = parseLayoutNumber(fields[1]);
    record.top = parseLayoutNumber(fields[2]);
    record.width = parseLayoutNumber(fields[3]);
    record.height = parseLayoutNumber(fields[4]);
    record.isTransparent = parseLayoutNumber(fields[5]) != 0;
    record.tolerance = parseLayoutNumber(fields[6]);
    record.thinMask = parseLayoutNumber(fields[7]);
    record.nestingDepth = parseLayoutNumber(fields[8]);
    record.quarterTurns = count > kRequiredFields ? parseLayoutNumber(fields[9]) : 0;
    record.opacity = count > kRequiredFields + 1 ? validOpacity(parseLayoutNumber(fields[10])) : kFullOpacity;
    record.isClickThrough = count > kRequiredFields + 2 && parseLayoutNumber(fields[11]) != 0;
    return true;
}

// Layouts are read as bytes and line ends handled here, so a layout reads
// the same on every system whether its lines end in LF or CR LF.
Layout readLayoutLines(LayoutLineReader& lines, const AnsiDecoder& fromAnsi) {
    Layout layout;
    std::string line;
    if (lines.next(line, kLongestHeaderLine) != LineRead::Line) return layout;
    const int version = layoutVersionOfHeader(line);
    if (version == 0) return layout;
    layout.version = version < 0 ? -version : version;
    layout.isConsolidated = version < 0;
    std::vector<std::string_view> fields;
    LayoutRecord record;
    for (LineRead read; (read = lines.next(line, kLongestRecordLine)) != LineRead::End;) {
        if (read == LineRead::Line && parseRecord(line, layout.version, fromAnsi, fields, record)) {
            layout.records.push_back(record);
        }
    }
    return layout;
}

ReadSome readerOf(OpenedFile& file) {
    return [&file](uint8_t* into, size_t capacity) { return file.readSome(into, capacity); };
}

}  // namespace

Layout parseLayout(std::string_view text, const AnsiDecoder& fromAnsi) {
    size_t position = 0;
    LayoutLineReader lines([text, &position](uint8_t* into, size_t capacity) {
        const size_t count = std::min(capacity, text.size() - position);
        std::copy_n(text.data() + position, count, into);
        position += count;
        return static_cast<int64_t>(count);
    });
    return readLayoutLines(lines, fromAnsi);
}

int layoutFileVersion(const char* path) {
    // Most files put to this test are images or worse: nothing is said about
    // them here, and nothing read past the header's length.
    std::string whyNot;
    std::unique_ptr<OpenedFile> file = OpenedFile::open(path, whyNot);
    if (!file) return 0;
    LayoutLineReader lines(readerOf(*file));
    std::string line;
    return lines.next(line, kLongestHeaderLine) == LineRead::Line ? layoutVersionOfHeader(line) : 0;
}

Layout readLayoutFile(const std::string& path, const AnsiDecoder& fromAnsi) {
    std::string whyNot;
    std::unique_ptr<OpenedFile> file = OpenedFile::open(path.c_str(), whyNot);
    if (!file) {
        reportUnreadFile(path.c_str(), whyNot);
        return Layout();
    }
    LayoutLineReader lines(readerOf(*file));
    Layout layout = readLayoutLines(lines, fromAnsi);
    if (lines.hasFailed()) {
        reportUnreadFile(path.c_str(), "reading failed");
        return Layout();
    }
    if (layout.isConsolidated) {
        for (LayoutRecord& record : layout.records) record.path = pathBeside(path, record.path);
        const auto isTooLong = [](const LayoutRecord& record) { return utf16Length(record.path) > kMaxImagePathLength; };
        layout.records.erase(std::remove_if(layout.records.begin(), layout.records.end(), isTooLong),
                             layout.records.end());
    }
    return layout;
}
