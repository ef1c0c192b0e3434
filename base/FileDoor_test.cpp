/*
 * Checks the door at two levels. The first tests feed readKnownFormat from sources in memory,
 * which count what is taken or fail at once, so they can tell how far it read as well as what it
 * returned. The last goes through readFileOfKnownFormat with real paths, a pipe and devices among
 * them, and compares the error line word for word. It needs a POSIX system for mkfifo and the /dev
 * names.
 */
#include "base/FileDoor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "testsupport/DiagnosticCapture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A source of `length` bytes (endless when told so), all 'x', that counts
// what it hands out.
struct CountingSource {
    uint64_t length;
    uint64_t handedOut = 0;

    // The reader keeps a pointer to this source, so the source must outlive it and stay where it
    // is.
    ReadSome reader() {
        return [this](uint8_t* into, size_t capacity) {
            // Becomes 0 once `length` bytes are handed out, which a ReadSome caller takes as the
            // end of the data.
            const size_t count = static_cast<size_t>(std::min<uint64_t>(capacity, length - handedOut));
            std::memset(into, 'x', count);
            handedOut += count;
            return static_cast<int64_t>(count);
        };
    }
};

// Finite, but more than a test could drain; it also serves as the largest size a file can claim.
constexpr uint64_t kEndless = UINT64_MAX;

// A format that starts "xx" and may be 100 bytes long; nothing else is known.
uint64_t xxFormat(const uint8_t* prefix, size_t size) {
    // The size is tested first, so a prefix of one byte or none is not read past its end.
    return size >= 2 && prefix[0] == 'x' && prefix[1] == 'x' ? 100 : 0;
}
uint64_t noFormat(const uint8_t*, size_t) { return 0; }

TEST(FileDoor, ReadsOnlyTheSignatureOfAnUnknownFormat) {
    CountingSource endless{kEndless};
    Bytes bytes;
    std::string whyNot;
    // The size told at open is what an endless device claims.
    EXPECT_FALSE(readKnownFormat(endless.reader(), kEndless, 16, noFormat, bytes, whyNot));
    // One byte more would mean that reading went on before the format was judged.
    EXPECT_EQ(endless.handedOut, 16u);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(whyNot, "its first bytes show no format this program reads");
}

TEST(FileDoor, ReadsAKnownFormatUpToTheSizeAtOpenAndItsLimit) {
    struct Case {
        const char* name;
        // Where these two differ, the file changed between its opening and its reading.
        uint64_t sourceLength, sizeAtOpen;
        bool isRead;
        uint64_t handedOut;
        const char* whyNot;
    };
    // With a signature of 16 and a limit of 100, a size of 101 is refused after 16 bytes. A source
    // of 40 that claimed 60 gives 16, then 24, then ends, so all 40 are handed out and the read
    // still fails.
    const Case cases[] = {
        {"whole", 60, 60, true, 60, ""},
        {"shorter than the signature", 5, 5, true, 5, ""},
        {"grown since it was opened", 1000, 60, true, 60, ""},
        {"larger than the format allows", kEndless, 101, false, 16, "it is larger than its format allows"},
        {"endless, claiming the most", kEndless, kEndless, false, 16, "it is larger than its format allows"},
        {"shrunk while read", 40, 60, false, 40, "it shrank or failed while it was read"},
        {"shrunk before its signature", 10, 60, false, 10, "it ended or failed while its first bytes were read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingSource source{c.sourceLength};
        Bytes bytes;
        std::string whyNot;
        EXPECT_EQ(readKnownFormat(source.reader(), c.sizeAtOpen, 16, xxFormat, bytes, whyNot), c.isRead);
        EXPECT_EQ(source.handedOut, c.handedOut);
        EXPECT_EQ(bytes.size(), c.isRead ? c.sizeAtOpen : 0u);
        EXPECT_EQ(whyNot, c.whyNot);
    }
}

TEST(FileDoor, AFailingReadFailsCleanly) {
    Bytes bytes;
    std::string whyNot;
    const ReadSome failing = [](uint8_t*, size_t) { return int64_t{-1}; };
    // The buffer already has room for 16 bytes when the read fails, so it must be emptied again.
    EXPECT_FALSE(readKnownFormat(failing, 50, 16, xxFormat, bytes, whyNot));
    EXPECT_TRUE(bytes.empty());
}

std::string writeTemporary(const char* name, const std::string& content) {
    const std::string path = testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    return path;
}

// Files on the disk, and things that are none: each refused at open, with
// one line saying why, and without blocking (a pipe without a writer).
TEST(FileDoor, OpensOnlyPlainFiles) {
    // These 11 bytes are fewer than the signature's 16, so the prefix is the whole file.
    const std::string plain = writeTemporary("zavel-door-plain", "xx and more");
    const std::string pipe = testing::TempDir() + "zavel-door-pipe";
    // A pipe left by an interrupted run would make mkfifo fail.
    std::remove(pipe.c_str());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* whyNot;  // null: read
    };
    // The last two paths are never created; com1.gif is refused by its name before the system is
    // asked to open it.
    const Case cases[] = {
        {plain, nullptr},
        {"/dev/zero", "it is no regular file"},
        {"/dev/null", "it is no regular file"},
        {pipe, "it is no regular file"},
        {testing::TempDir(), "it is a folder"},
        {testing::TempDir() + "zavel-door-missing", "it cannot be opened"},
        {testing::TempDir() + "com1.gif", "it names a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DiagnosticCapture capture;
        Bytes bytes;
        EXPECT_EQ(readFileOfKnownFormat(c.path.c_str(), 16, xxFormat, bytes), c.whyNot == nullptr);
        const std::string said = capture.take(DiagnosticStream::Error);
        if (c.whyNot) {
            EXPECT_EQ(said, "not read: " + c.path + ": " + c.whyNot + "\n");
        } else {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "xx and more");
            EXPECT_EQ(said, "");
        }
    }
    std::remove(plain.c_str());
    std::remove(pipe.c_str());
}

}  // namespace
