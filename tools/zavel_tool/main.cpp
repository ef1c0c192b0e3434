// zavel_tool: runs the platform-free core on files, for people and scripts.
#include <cstdio>
#include <cstring>

#include "ToolCommands.h"
#include "base/Diagnostics.h"

static const ToolCommandEntry kCommands[] = {
    {"decode", "decode IN OUT.bmp      decode a GIF or JPEG and write the image unchanged as BMP", runDecode},
    {"resize", "resize IN WIDTH HEIGHT OUT.bmp  resize a GIF or JPEG to exactly that size, 24-bit BMP", runResize},
    {"reduce", "reduce IN FACTOR OUT.bmp  shrink a GIF or JPEG by a whole factor (box mean), 24-bit BMP", runReduce},
    {"rotate", "rotate IN right|left OUT.bmp  turn a GIF or JPEG by a quarter, clockwise or not", runRotate},
    {"layout", "layout FILE            list the records of a layout file as loading reads them", runLayout},
    {"transparency", "transparency IN [X Y] [-o PREFIX] [-t TOL] [-m THIN] [-n NEST]  mask, outline tree, region: PREFIX-mask/-trace/-region.bmp", runTransparency},
};

static int printUsage() {
    std::fprintf(stderr, "usage: zavel_tool COMMAND ARGS...\n");
    for (const ToolCommandEntry& command : kCommands) std::fprintf(stderr, "  %s\n", command.usage);
    return 2;
}

// Every diagnostic of the core, the scan report included, goes to the error
// stream: the tool's output stays its own, and it leaves no file behind in
// whatever folder it runs from.
static void toStandardError(const char* text) { std::fputs(text, stderr); }

int main(int argc, char** argv) {
    for (int i = 0; i < kDiagnosticStreamCount; ++i) setDiagnosticSink(static_cast<DiagnosticStream>(i), toStandardError);
    if (argc < 2) return printUsage();
    for (const ToolCommandEntry& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
    }
    return printUsage();
}
