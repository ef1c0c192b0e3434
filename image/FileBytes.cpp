#include "image/FileBytes.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's length, found by seeking to its end; -1 when it cannot be told
// (a folder opens on some systems, but has no length to seek to).
long fileLength(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return length;
}

}  // namespace

bool readFileBytes(const char* path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    const long length = file ? fileLength(file.get()) : -1;
    bool isRead = length >= 0;
    if (isRead && length > 0) {
        bytes.resize(static_cast<size_t>(length));
        isRead = std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    }
    if (!isRead) {
        bytes.clear();
        std::fprintf(stderr, "can't open %s\n", path);
    }
    return isRead;
}
