// layout FILE: the records of a layout file as loading sees them, one a line.
#include <cstdio>

#include "ToolCommands.h"
#include "layoutfile/LayoutReader.h"

int runLayout(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: zavel_tool layout FILE\n");
        return 2;
    }
    const Layout layout = readLayoutFile(argv[0]);
    if (layout.version == 0) {
        std::fprintf(stderr, "layout: %s is not a layout file\n", argv[0]);
        return 1;
    }
    std::printf("version %d%s, %zu records, bottom of the stack first\n", layout.version,
                layout.isConsolidated ? ", consolidated" : "", layout.records.size());
    for (const LayoutRecord& record : layout.records) std::printf("%s\n", describeLayoutRecord(record).c_str());
    return 0;
}
