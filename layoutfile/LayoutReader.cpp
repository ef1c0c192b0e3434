#include "layoutfile/LayoutReader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "layoutfile/LayoutPaths.h"
#include "layoutfile/LayoutText.h"

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

bool parseRecord(std::string_view line, int version, std::vector<std::string_view>& fields, LayoutRecord& record) {
    const int count = splitLayoutLine(line, version, fields);
    if (count < kRequiredFields) return false;
    record.path.assign(fields[0]);
    record.left = parseLayoutNumber(fields[1]);
    record.top = parseLayoutNumber(fields[2]);
    record.width = parseLayoutNumber(fields[3]);
    record.height = parseLayoutNumber(fields[4]);
    record.isTransparent = parseLayoutNumber(fields[5]) != 0;
    record.tolerance = parseLayoutNumber(fields[6]);
    record.thinMask = parseLayoutNumber(fields[7]);
    record.nestingDepth = parseLayoutNumber(fields[8]);
    record.quarterTurns = count > kRequiredFields ? parseLayoutNumber(fields[9]) : 0;
    return true;
}

// Files are read in binary mode and line ends handled by the parser, so a
// layout reads the same on every system whether its lines end in LF or CR LF.
bool readWholeFile(const std::string& path, std::string& text) {
    FilePtr file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    char buffer[8192];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, count);
    return std::ferror(file.get()) == 0;
}

}  // namespace

Layout parseLayout(std::string_view text) {
    Layout layout;
    size_t position = 0;
    const int version = layoutVersionOfHeader(nextLayoutLine(text, position));
    if (version == 0) return layout;
    layout.version = version < 0 ? -version : version;
    layout.isConsolidated = version < 0;
    std::vector<std::string_view> fields;
    LayoutRecord record;
    while (position < text.size()) {
        if (parseRecord(nextLayoutLine(text, position), layout.version, fields, record)) {
            layout.records.push_back(record);
        }
    }
    return layout;
}

int layoutFileVersion(const char* path) {
    FilePtr file(std::fopen(path, "rb"), std::fclose);
    if (!file) return 0;
    std::string line;
    for (int c = std::getc(file.get()); c != EOF && c != '\n'; c = std::getc(file.get())) {
        line += static_cast<char>(c);
        // Most files put to this test are images: stop as soon as the header cannot match.
        if (line.size() == kLayoutHeader.size() && line != kLayoutHeader) return 0;
    }
    size_t position = 0;
    return layoutVersionOfHeader(nextLayoutLine(line, position));
}

Layout readLayoutFile(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text)) return Layout();
    Layout layout = parseLayout(text);
    if (layout.isConsolidated) {
        for (LayoutRecord& record : layout.records) record.path = pathBeside(path, record.path);
        const auto isTooLong = [](const LayoutRecord& record) { return record.path.size() > kMaxImagePathLength; };
        layout.records.erase(std::remove_if(layout.records.begin(), layout.records.end(), isTooLong),
                             layout.records.end());
    }
    return layout;
}
