// decode IN OUT.bmp: the image exactly as the program's loader gives it.
#include <cstdio>

#include "BmpFile.h"
#include "ToolCommands.h"
#include "image/ImageLoader.h"

int runDecode(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zavel_tool decode IN OUT.bmp\n");
        return 2;
    }
    ImagePtr image(loadImageFile(argv[0]));
    if (!image) {
        std::fprintf(stderr, "decode: %s is not an image the program can read\n", argv[0]);
        return 1;
    }
    if (!writeBmpFile(*image, argv[1])) {
        std::fprintf(stderr, "decode: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
