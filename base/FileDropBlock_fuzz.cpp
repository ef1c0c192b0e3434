// Judges any bytes as a file drop block; the sanitizers watch that it
// reads nothing outside them.
#include <cstdint>

#include "base/FileDropBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    isWholeFileDropBlock(data, size);
    return 0;
}
