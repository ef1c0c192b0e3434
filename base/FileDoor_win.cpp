// The door's Windows side: the file is opened by CreateFileW, by the long
// form of its path when it needs one, and kept only when it is a plain file
// on a disk.
#include <windows.h>

#include "base/DeviceNames.h"
#include "base/FileDoor.h"
#include "base/LongPath_win.h"

struct OpenedFile::SystemFile {
    HANDLE handle;
    ~SystemFile() { CloseHandle(handle); }
};

namespace {

// The one place a file is opened for reading. Other programs may read and
// write it meanwhile (an editor saving it): the door notices a file that
// shrinks.
HANDLE openForReading(const char* path) {
    return CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

}  // namespace

OpenedFile::OpenedFile(std::unique_ptr<SystemFile> file, uint64_t fileSize) : system(std::move(file)), size(fileSize) {}

OpenedFile::~OpenedFile() = default;

std::unique_ptr<OpenedFile> OpenedFile::open(const char* path, std::string& whyNot) {
    if (isDevicePath(path)) {
        whyNot = "it names a device";
        return nullptr;
    }
    const HANDLE handle = openForReading(path);
    if (handle == INVALID_HANDLE_VALUE) {
        whyNot = "it cannot be opened";
        return nullptr;
    }
    std::unique_ptr<SystemFile> file(new SystemFile{handle});
    // Under Wine a Unix device ("Z:\dev\zero") opens like a file; its type
    // gives it away.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        whyNot = "it is no file on a disk";
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION information;
    LARGE_INTEGER fileSize;
    if (!GetFileInformationByHandle(handle, &information) || !GetFileSizeEx(handle, &fileSize)) {
        whyNot = "its size cannot be told";
        return nullptr;
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        whyNot = "it is a folder";
        return nullptr;
    }
    return std::unique_ptr<OpenedFile>(new OpenedFile(std::move(file), static_cast<uint64_t>(fileSize.QuadPart)));
}

int64_t OpenedFile::readSystemFile(SystemFile& file, uint8_t* into, size_t capacity) {
    const DWORD wanted = static_cast<DWORD>(capacity < 0x40000000u ? capacity : 0x40000000u);
    DWORD got = 0;
    if (!ReadFile(file.handle, into, wanted, &got, nullptr)) return -1;
    return got;
}
