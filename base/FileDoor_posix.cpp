// The door's side on Linux, where the tool and the native tests run: the
// file is opened without waiting (a pipe with no writer would block the
// open) and kept only when it is a regular file.
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/DeviceNames.h"
#include "base/FileDoor.h"

struct OpenedFile::SystemFile {
    int descriptor;
    ~SystemFile() { close(descriptor); }
};

OpenedFile::OpenedFile(std::unique_ptr<SystemFile> file, uint64_t fileSize) : system(std::move(file)), size(fileSize) {}

OpenedFile::~OpenedFile() = default;

std::unique_ptr<OpenedFile> OpenedFile::open(const char* path, std::string& whyNot) {
    // The same names are refused everywhere, so a layout behaves alike.
    if (isDevicePath(path)) {
        whyNot = "it names a device";
        return nullptr;
    }
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        whyNot = "it cannot be opened";
        return nullptr;
    }
    std::unique_ptr<SystemFile> file(new SystemFile{descriptor});
    struct stat status;
    if (fstat(descriptor, &status) != 0) {
        whyNot = "its size cannot be told";
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        whyNot = S_ISDIR(status.st_mode) ? "it is a folder" : "it is no regular file";
        return nullptr;
    }
    return std::unique_ptr<OpenedFile>(new OpenedFile(std::move(file), static_cast<uint64_t>(status.st_size)));
}

int64_t OpenedFile::readSystemFile(SystemFile& file, uint8_t* into, size_t capacity) {
    ssize_t got;
    do {
        got = read(file.descriptor, into, capacity);
    } while (got < 0 && errno == EINTR);
    return got;
}
