#include "testsupport/WinTestSupport_win.h"

#include <cstdio>

#include "base/BuiltinGif_win.h"
#include "base/FileBytes.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"

void pumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // keep it for takeQuitMessage
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::vector<uint8_t> builtinGifBytes(int id) {
    const BuiltinGif gif = lockGifResource(GetModuleHandleA(nullptr), id);
    return std::vector<uint8_t>(gif.data, gif.data + gif.size);
}

std::string writeTempFile(const char* name, const std::vector<uint8_t>& bytes) {
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

std::string readFileText(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path.c_str(), bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

bool takeQuitMessage() {
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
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
