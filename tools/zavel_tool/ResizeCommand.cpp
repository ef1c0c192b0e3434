// resize IN WIDTH HEIGHT OUT.bmp: the image resized to exactly that size.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "BmpFile.h"
#include "LoadImage.h"
#include "ToolCommands.h"
#include "image/Resize.h"

namespace {

// A whole number from 1 to INT_MAX with nothing after it.
bool parseSize(const char* text, int& size) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < 1 || value > INT_MAX) return false;
    size = static_cast<int>(value);
    return true;
}

}  // namespace

int runResize(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc != 4 || !parseSize(argv[1], width) || !parseSize(argv[2], height)) {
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
        // A CMYK JPEG has no colours to resample; any other image fails only
        // for a size too large to hold.
        std::fprintf(stderr, "resize: cannot make %s %dx%d\n", argv[0], width, height);
        return 1;
    }
    if (!writeBmpFile(*result, argv[3])) {
        std::fprintf(stderr, "resize: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
