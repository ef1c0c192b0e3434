// resize IN WIDTH HEIGHT OUT.bmp: the image resized to exactly that size.
#include <cstdio>

#include "BmpFile.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "image/ImageLoader.h"
#include "image/Resize.h"

int runResize(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc != 4 || !parsePositive(argv[1], width) || !parsePositive(argv[2], height)) {
        std::fprintf(stderr, "usage: zavel_tool resize IN WIDTH HEIGHT OUT.bmp (sizes from 1)\n");
        return 2;
    }
    ImagePtr source(loadImageFile(argv[0]));
    if (!source) {
        std::fprintf(stderr, "resize: %s is neither a JPEG nor a GIF\n", argv[0]);
        return 1;
    }
    ImagePtr result(resizeImage(source.get(), width, height));
    if (!result) {
        // Every loaded image can be resampled: only a size too large to hold fails.
        std::fprintf(stderr, "resize: cannot make %s %dx%d\n", argv[0], width, height);
        return 1;
    }
    if (!writeBmpFile(*result, argv[3])) {
        std::fprintf(stderr, "resize: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
