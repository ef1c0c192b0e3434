#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The one door through which the program reads files. It never opens a
// device (a serial port blocks its reader for as long as it likes), a pipe
// or a folder, and it never reads more than the caller's format allows: the
// first bytes are read alone, the caller judges them, and only a known
// format is read on, up to its limit and never past the size the file had
// when it was opened.

// Reads up to `capacity` bytes into `into`: the count read, 0 at the end of
// the data, -1 when reading failed.
using ReadSome = std::function<int64_t(uint8_t* into, size_t capacity)>;

// A file opened through the door. Move-free and copy-free; closes itself.
class OpenedFile {
public:
    // Null when the path names a device, something other than a file on a
    // disk, or a folder, or when it cannot be opened; `whyNot` then says
    // which, in a few words.
    static std::unique_ptr<OpenedFile> open(const char* path, std::string& whyNot);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    uint64_t sizeAtOpen() const { return size; }
    // As ReadSome, never past sizeAtOpen() in all.
    int64_t readSome(uint8_t* into, size_t capacity);

    struct SystemFile;  // the platform's handle, defined beside open()

private:
    OpenedFile(std::unique_ptr<SystemFile> file, uint64_t fileSize);
    // One read of the platform's handle, as ReadSome; defined beside open().
    static int64_t readSystemFile(SystemFile& file, uint8_t* into, size_t capacity);

    std::unique_ptr<SystemFile> system;
    uint64_t size;
    uint64_t consumed = 0;
};

// How many bytes of a file whose first bytes are `prefix` its format lets
// it hold; 0 when those bytes show no format the caller reads.
using FormatLimit = std::function<uint64_t(const uint8_t* prefix, size_t size)>;

// Reads a file of `fileSize` bytes from `read`: first the signature,
// `signatureBytes` long (less when the file is shorter), judged by
// `limitOf`; then, for a known format no longer than its limit, the rest.
// A file that ends before `fileSize` fails. On failure `bytes` is empty and
// `whyNot` says why.
bool readKnownFormat(const ReadSome& read, uint64_t fileSize, size_t signatureBytes, const FormatLimit& limitOf,
                     std::vector<uint8_t>& bytes, std::string& whyNot);

// Opens `path` through the door and reads it as readKnownFormat does. On
// failure writes one line to the error diagnostics naming the file and why
// it was not read.
bool readFileOfKnownFormat(const char* path, size_t signatureBytes, const FormatLimit& limitOf,
                           std::vector<uint8_t>& bytes);

// The one line that says a file was not read and why.
void reportUnreadFile(const char* path, const std::string& why);
