// Reads any text as a layout and checks what came out: records only from a
// layout header, no field holding a separator, and the records, written and
// read again, are the same (less those the writer must leave out).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "layoutfile/LayoutReader.h"
#include "layoutfile/LayoutWriter.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "layout reader broke an invariant: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
        if (isWritableLayoutPath(record.path)) writable.push_back(record);
    }
    const Layout again = parseLayout(formatLayout(layout.records, layout.isConsolidated));
    require(again.version == 2, "written as the current version");
    require(again.isConsolidated == layout.isConsolidated, "consolidation kept");
    require(again.records == writable, "the same records read back");
    return 0;
}
