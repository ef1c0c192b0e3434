// rotate IN right|left OUT.bmp: the image turned by a quarter, same depth.
#include <cstdio>
#include <cstring>

#include "BmpFile.h"
#include "ToolCommands.h"
#include "image/ImageLoader.h"
#include "image/Rotate.h"

int runRotate(int argc, char** argv) {
    // Testing the count in both flags keeps strcmp away from an argument that is not there. A
    // wrong count and an unknown word both leave the two flags false, so one check covers them.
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
    // Exactly one flag is true by now, so isRight alone settles the direction.
    ImagePtr turned(turnedImage(*source, isRight ? Turn::Clockwise : Turn::CounterClockwise));
    if (!turned) {
        std::fprintf(stderr, "rotate: cannot turn %s\n", argv[0]);
        return 1;
    }
    if (!writeBmpFile(*turned, argv[2])) {
        std::fprintf(stderr, "rotate: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
