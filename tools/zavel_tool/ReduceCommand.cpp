// reduce IN FACTOR OUT.bmp: the zoom-out thumbnail of an image, 24-bit.
#include <cstdio>

#include "BmpFile.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "image/ImageLoader.h"
#include "image/Reduce.h"

int runReduce(int argc, char** argv) {
    int factor = 0;
    // The count is tested first, so argv[1] is read only when it exists. The default 0 never
    // reaches the reduction, since parsePositive accepts nothing below 1.
    if (argc != 3 || !parsePositive(argv[1], factor)) {
        std::fprintf(stderr, "usage: zavel_tool reduce IN FACTOR OUT.bmp (factor from 1)\n");
        return 2;
    }
    ImagePtr source(loadImageFile(argv[0]));
    if (!source) {
        std::fprintf(stderr, "reduce: %s is neither a JPEG nor a GIF\n", argv[0]);
        return 1;
    }
    ImagePtr reduced(reducedImage(*source, factor));
    if (!reduced) {
        std::fprintf(stderr, "reduce: cannot reduce %s by %d\n", argv[0], factor);
        return 1;
    }
    // The output file is opened only here, so an unreadable source or a failed reduction leaves an
    // existing file at that path untouched.
    if (!writeBmpFile(*reduced, argv[2])) {
        std::fprintf(stderr, "reduce: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
