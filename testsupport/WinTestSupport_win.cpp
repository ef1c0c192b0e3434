/*
 * Test helpers that drive real windows and files through the Win32 API. Paths and texts travel as
 * UTF-8 and become UTF-16 only at the system call. The folder and file helpers all build on the
 * temporary folder's path, and the message helpers share the calling thread's queue, so they reach
 * only windows that thread created.
 */
#include "testsupport/WinTestSupport_win.h"

#include <cstdio>

#include "base/BuiltinGif_win.h"
#include "base/FileBytes.h"
#include "base/LongPath_win.h"
#include "base/WideText_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"

void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // keep it for takeQuitMessage
            // Going on would fetch the reposted WM_QUIT again on the next turn, and the loop would
            // never end.
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::vector<uint8_t> builtinGifBytes(int id) {
    const BuiltinGif gif = lockGifResource(GetModuleHandleW(nullptr), id);
    return std::vector<uint8_t>(gif.data, gif.data + gif.size);
}

std::string temporaryFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // When the buffer is too small, GetTempPathW returns the size it needs instead of filling it,
    // so a larger length gives an empty string, as a failure's 0 does.
    return fromWide(std::wstring_view(folder, length <= MAX_PATH ? length : 0));
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = _wfopen(systemPath(path).c_str(), L"wb");
    if (!file) return false;
    const bool isWritten = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return std::fclose(file) == 0 && isWritten;
}

std::string freshFolder(const std::string& name) {
    const std::string folder = temporaryFolder() + name + "\\";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(systemPath(folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // DeleteFileW fails on directories, so "." and ".." and any subfolder pass through
            // here untouched.
            DeleteFileW(systemPath(folder + fromWide(found.cFileName)).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    CreateDirectoryW(systemPath(folder).c_str(), nullptr);
    return folder;
}

std::string windowText(HWND window) {
    // One extra unit leaves room for the terminator; the resize then trims to the length actually
    // copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return fromWide(text);
}

void setWindowText(HWND window, const std::string& text) { SetWindowTextW(window, toWide(text).c_str()); }

std::string writeTempFile(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = temporaryFolder() + name;
    writeFileBytes(path, bytes);
    return path;
}

std::string readFileText(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path.c_str(), bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

bool takeQuitMessage() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

bool isDialogSizeAtDpi(HWND dialog, SIZE measuredAt96, int dpi) {
    RECT client{};
    GetClientRect(dialog, &client);
    const auto isNear = [dpi](int got, int at96) {
        // For 300 at 96 DPI and a dpi of 144, wanted is 450 and the slack 450 / 12 = 37, so 413 to
        // 487 passes.
        const int wanted = at96 * dpi / 96;
        return got >= wanted - wanted / 12 && got <= wanted + wanted / 12;
    };
    const bool isRight = isNear(client.right, measuredAt96.cx) && isNear(client.bottom, measuredAt96.cy);
    if (!isRight) std::printf("the dialog is %ld x %ld at %d DPI\n", client.right, client.bottom, dpi);
    return isRight;
}

RECT workArea() { return toRECT(readMonitorNear({0, 0, 1, 1}).workArea); }

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}
