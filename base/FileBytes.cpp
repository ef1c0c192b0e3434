#include "base/FileBytes.h"

#include <cstdio>
#include <memory>

#include "base/Diagnostics.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's length, found by seeking to its end, serves only as a hint for
// the reservation: a folder opens on some systems and claims the largest
// length there is. -1 when it cannot be told.
long lengthHint(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return length;
}

constexpr long kLargestReservation = 1L << 30;

}  // namespace

bool readFileBytes(const char* path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    bool isRead = file != nullptr;
    if (isRead) {
        const long hint = lengthHint(file.get());
        if (hint > 0 && hint <= kLargestReservation) bytes.reserve(static_cast<size_t>(hint));
        uint8_t block[1 << 16];
        size_t count;
        while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) {
            bytes.insert(bytes.end(), block, block + count);
        }
        isRead = !std::ferror(file.get());
    }
    if (!isRead) {
        bytes.clear();
        writeDiagnostic(DiagnosticStream::Error, "can't open %s\n", path);
    }
    return isRead;
}
