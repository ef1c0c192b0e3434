// zavel_tool: runs the platform-free core on files, for people and scripts.
#include <cstdio>
#include <cstring>

#include "ToolCommands.h"

static const ToolCommandEntry kCommands[] = {
    {"decode", "decode IN OUT.bmp      decode a GIF or JPEG and write the image unchanged as BMP", runDecode},
};

static int printUsage() {
    std::fprintf(stderr, "usage: zavel_tool COMMAND ARGS...\n");
    for (const ToolCommandEntry& command : kCommands) std::fprintf(stderr, "  %s\n", command.usage);
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2) return printUsage();
    for (const ToolCommandEntry& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
    }
    return printUsage();
}
