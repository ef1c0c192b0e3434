/*
 * Reads a file whole by passing the door a limit function that ignores the content and always
 * allows 2^30 bytes.
 */
#include "base/FileBytes.h"

#include "base/FileDoor.h"

namespace {

constexpr uint64_t kLargestWholeFile = uint64_t{1} << 30;

}  // namespace

bool readFileBytes(const char* path, std::vector<uint8_t>& bytes) {
    const FormatLimit anyContent = [](const uint8_t*, size_t) { return kLargestWholeFile; };
    return readFileOfKnownFormat(path, 0, anyContent, bytes);
}
