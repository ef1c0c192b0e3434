// reduce IN FACTOR OUT.bmp: the zoom-out thumbnail of an image, 24-bit.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "BmpFile.h"
#include "LoadImage.h"
#include "ToolCommands.h"
#include "image/Reduce.h"

int runReduce(int argc, char** argv) {
    char* end = nullptr;
    errno = 0;
    const long long factor = argc == 3 ? std::strtoll(argv[1], &end, 10) : 0;
    if (argc != 3 || end == argv[1] || *end != '\0' || errno == ERANGE || factor < 1 || factor > INT_MAX) {
        std::fprintf(stderr, "usage: zavel_tool reduce IN FACTOR OUT.bmp (factor from 1)\n");
        return 2;
    }
    ImagePtr source(loadImageFile(argv[0]));
    if (!source) {
        std::fprintf(stderr, "reduce: %s is neither a JPEG nor a GIF\n", argv[0]);
        return 1;
    }
    ImageData reduced;
    const int bitCount = imageBitCount(*source);
    const int result = bitCount == 8 ? reduceImage8(*source, static_cast<int>(factor), reduced)
                                     : reduceImage24(*source, static_cast<int>(factor), reduced);
    if (result != 0) {
        // A CMYK JPEG (32 bits) has no colours to average.
        std::fprintf(stderr, "reduce: cannot reduce %s, a %d-bit image\n", argv[0], bitCount);
        return 1;
    }
    if (!writeBmpFile(reduced, argv[2])) {
        std::fprintf(stderr, "reduce: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
