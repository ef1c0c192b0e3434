// Files that are no files: devices, folders, endless Unix devices under
// Wine, huge files of no picture format. Each opens at once as the error
// image with one line saying why, and the program goes on.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "testsupport/DiagnosticCapture.h"
#include "base/LongPath_win.h"
#include "testsupport/ViewManagerTesting_win.h"
#include "testsupport/ProcessMemory_win.h"

namespace {

// A file of `bytes` that occupies no disk: its end is set, nothing written.
bool writeSparseFile(const std::string& path, int64_t bytes) {
    HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool isWritten = WriteFile(file, "not a picture", 13, &written, nullptr) != 0;
    LARGE_INTEGER end;
    end.QuadPart = bytes;
    const bool isSized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return isWritten && isSized;
}

// What opening one refused file may add to the commit charge: the error
// image and a window.
constexpr size_t kSmallCommitBytes = 48u << 20;

class RefusedFilesTest : public ViewManagerTest {
protected:
    // Opens `path` as the program opens a file it is handed (the layout
    // test first, then the picture) and returns the newest window.
    ImageView* openHanded(const std::string& path) {
        owner->openFile(path.c_str(), SW_SHOWNOACTIVATE);
        finishOpening(*owner);
        return owner->openViews().empty() ? nullptr : owner->openViews().back().get();
    }
};

}  // namespace

TEST_F(RefusedFilesTest, EachKindOpensAtOnceAsTheErrorImageWithOneLineWhy) {
    const std::string folder = temporaryFolder() + "zavel-refused\\";
    CreateDirectoryW(systemPath(folder).c_str(), nullptr);
    const std::string sparse = temporaryFolder() + "zavel-sparse-2gb.bin";
    ASSERT_TRUE(writeSparseFile(sparse, int64_t{2} << 30));
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {"COM1", "it names a device"},
        {"AUX", "it names a device"},
        {"NUL", "it names a device"},
        {"CON", "it names a device"},
        {"LPT1", "it names a device"},
        {"CONIN$", "it names a device"},
        {folder + "com1.gif", "it names a device"},
        {"\\\\.\\PhysicalDrive0", "it names a device"},
        {"Z:\\dev\\zero", "it is no file on a disk"},
        {"Z:\\dev\\null", "it is no file on a disk"},
        {folder, "it cannot be opened"},
        {sparse, "its first bytes show no format this program reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DiagnosticCapture capture;
        const size_t before = committedBytes();
        const auto start = std::chrono::steady_clock::now();
        ImageView* view = openHanded(c.path);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->showsErrorImage());
        const std::string said = capture.take(DiagnosticStream::Error);
        EXPECT_EQ(said, "not read: " + c.path + ": " + c.why + "\n");
        const size_t after = committedBytes();
        EXPECT_LT(after > before ? after - before : 0, kSmallCommitBytes);
        // The window answers: a message sent to it comes back.
        DWORD_PTR result = 0;
        EXPECT_NE(SendMessageTimeoutW(view->window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result), 0);
        std::printf("[ measure  ] %s: %lld ms\n", c.path.c_str(),
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        closeAll();
    }
    DeleteFileW(systemPath(sparse).c_str());
    RemoveDirectoryW(systemPath(folder).c_str());
}

// A layout whose records name devices opens each as the error image.
TEST_F(RefusedFilesTest, ALayoutNamingDevicesOpensThemAsTheErrorImage) {
    const std::string text = "Zavel layout file... 2\r\nCOM1|10|10|50|50|0|0|0|0|0\r\nC:\\photos\\aux.gif|70|10|50|50|0|0|0|0|0\r\n";
    const std::string layout = writeTempFile("zavel-devices.zavel", std::vector<uint8_t>(text.begin(), text.end()));
    DiagnosticCapture capture;
    ASSERT_TRUE(owner->loadLayout(layout.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    ASSERT_EQ(owner->openViews().size(), 2u);
    for (const auto& view : owner->openViews()) EXPECT_TRUE(view->showsErrorImage());
    EXPECT_EQ(capture.take(DiagnosticStream::Error),
              "not read: COM1: it names a device\nnot read: C:\\photos\\aux.gif: it names a device\n");
}
