/*
 * Reads a whole file into memory in two steps, so that a file of unknown format or excess size
 * costs no more than its first bytes. readFileOfKnownFormat opens the path and passes the open
 * file on as a plain source; readKnownFormat takes the prefix, asks the caller's limit, then takes
 * the rest. The reason for a failure travels in one string to a single diagnostic line.
 */
#include "base/FileDoor.h"

#include <algorithm>

#include "base/Diagnostics.h"

namespace {

// Fills `into` with exactly `count` bytes; false when the data ends first or
// reading fails.
bool readExactly(const ReadSome& read, uint8_t* into, size_t count) {
    // Large reads go in blocks: a system read of gigabytes at once may fail
    // where blocks succeed, and a block stays within a 32-bit count.
    constexpr size_t kBlock = size_t{1} << 24;
    size_t done = 0;
    while (done < count) {
        const int64_t got = read(into + done, std::min(count - done, kBlock));
        // An early end counts as failure too: a source that keeps returning 0 would hold this loop
        // for ever.
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

int64_t OpenedFile::readSome(uint8_t* into, size_t capacity) {
    // Cannot wrap: each read adds at most `wanted`, so `consumed` never passes `size`.
    const uint64_t left = size - consumed;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(capacity, left));
    if (wanted == 0) return 0;
    const int64_t got = readSystemFile(*system, into, wanted);
    if (got > 0) consumed += static_cast<uint64_t>(got);
    return got;
}

bool readKnownFormat(const ReadSome& read, uint64_t fileSize, size_t signatureBytes, const FormatLimit& limitOf,
                     std::vector<uint8_t>& bytes, std::string& whyNot) {
    bytes.clear();
    const size_t prefixSize = static_cast<size_t>(std::min<uint64_t>(signatureBytes, fileSize));
    bytes.resize(prefixSize);
    bool isRead = readExactly(read, bytes.data(), prefixSize);
    if (!isRead) {
        whyNot = "it ended or failed while its first bytes were read";
    } else if (const uint64_t limit = limitOf(bytes.data(), prefixSize); limit == 0) {
        whyNot = "its first bytes show no format this program reads";
        isRead = false;
    } else if (fileSize > limit || fileSize > bytes.max_size()) {
        whyNot = "it is larger than its format allows";
        isRead = false;
    } else {
        // The prefix stays in front as the vector grows: of 60 bytes with a signature of 16, 44
        // are still to read.
        bytes.resize(static_cast<size_t>(fileSize));
        isRead = readExactly(read, bytes.data() + prefixSize, bytes.size() - prefixSize);
        if (!isRead) whyNot = "it shrank or failed while it was read";
    }
    if (!isRead) {
        bytes.clear();
        // clear() alone would keep the memory reserved for the whole file.
        bytes.shrink_to_fit();
    }
    return isRead;
}

bool readFileOfKnownFormat(const char* path, size_t signatureBytes, const FormatLimit& limitOf,
                           std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::string whyNot;
    std::unique_ptr<OpenedFile> file = OpenedFile::open(path, whyNot);
    // When open() gave null, && stops before `file` is used, and `whyNot` already holds its
    // reason.
    const bool isRead = file && readKnownFormat([&file](uint8_t* into, size_t capacity) {
        return file->readSome(into, capacity);
    }, file->sizeAtOpen(), signatureBytes, limitOf, bytes, whyNot);
    if (!isRead) reportUnreadFile(path, whyNot);
    return isRead;
}

void reportUnreadFile(const char* path, const std::string& why) {
    writeDiagnostic(DiagnosticStream::Error, "not read: %s: %s\n", path, why.c_str());
}
