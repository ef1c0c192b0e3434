// rotate IN right|left OUT.bmp: the image turned by a quarter, same depth.
#include <cstdio>
#include <cstring>

#include "BmpFile.h"
#include "LoadImage.h"
#include "ToolCommands.h"
#include "image/Rotate.h"

int runRotate(int argc, char** argv) {
    const bool isRight = argc == 3 && std::strcmp(argv[1], "right") == 0;
    const bool isLeft = argc == 3 && std::strcmp(argv[1], "left") == 0;
    if (!isRight && !isLeft) {
        std::fprintf(stderr, "usage: zavel_tool rotate IN right|left OUT.bmp\n");
        return 2;
    }
    ImagePtr source(loadImageFile(argv[0]));
    if (!source) {
        std::fprintf(stderr, "rotate: %s is neither a JPEG nor a GIF\n", argv[0]);
        return 1;
    }
    ImageData turned;
    const int bitCount = imageBitCount(*source);
    int result = -1;
    if (bitCount == 8) result = isRight ? rotateRight8(*source, turned) : rotateLeft8(*source, turned);
    if (bitCount == 24) result = isRight ? rotateRight24(*source, turned) : rotateLeft24(*source, turned);
    if (result != 0) {
        std::fprintf(stderr, "rotate: cannot turn %s, a %d-bit image\n", argv[0], bitCount);
        return 1;
    }
    if (!writeBmpFile(turned, argv[2])) {
        std::fprintf(stderr, "rotate: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
