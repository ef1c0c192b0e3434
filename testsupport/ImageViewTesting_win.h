#pragma once
// Shared by the image window tests: real windows with an owner, picture
// files, and mouse messages sent the way the system sends them.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/SharedSettings_win.h"
#include "testsupport/GifBuilder.h"
#include "testsupport/ProgramResourcesTesting_win.h"
#include "testsupport/TestViewOwner_win.h"
#include "testsupport/WinTestSupport_win.h"
#include "view/ImageView_win.h"

// Image windows opened through an owner: the view manager for the tests of
// the program's own operations, a TestViewOwner for those of the window.
template <typename Owner>
class WindowOwnerTest : public ::testing::Test {
protected:
    void SetUp() override { takeQuitMessage(); }
    void TearDown() override {
        closeAll();
        owner.reset();
        takeQuitMessage();
    }
    ImageView* open(const std::string& path) {
        HWND window = owner->openImage(path.c_str(), SW_SHOWNOACTIVATE);
        pumpMessages();
        return ImageView::fromWindow(window);
    }
    void closeAll() {
        while (owner && !owner->openViews().empty()) owner->closeImage(owner->openViews().front().get());
        pumpMessages();
    }
    // The settings start-up makes, with their defaults; a test changes what it needs.
    SharedSettings settings{kWin32SettingsPlatform};
    std::unique_ptr<Owner> owner = std::make_unique<Owner>(programResources(), settings);
};

using ImageViewTest = WindowOwnerTest<TestViewOwner>;

// A GIF of one colour, written to the temporary folder.
inline std::string flatGif(const char* name, int width, int height, GifColour colour) {
    const std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 0);
    return writeTempFile(name, GifBuilder()
                                   .screen(width, height)
                                   .globalColours({colour, kBlack})
                                   .frame(0, 0, width, height)
                                   .pixels(indices)
                                   .trailer()
                                   .bytes());
}

// A GIF whose left half has one colour and right half another.
inline std::string halvesGif(const char* name, int width, int height, GifColour left, GifColour right) {
    std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = width / 2; x < width; ++x) indices[static_cast<size_t>(y) * width + x] = 1;
    }
    return writeTempFile(name, GifBuilder()
                                   .screen(width, height)
                                   .globalColours({left, right})
                                   .frame(0, 0, width, height)
                                   .pixels(indices)
                                   .trailer()
                                   .bytes());
}

inline std::string viewFixture(const char* name) { return std::string(ZAVEL_SOURCE_DIR) + "/view/testdata/" + name; }

inline POINT screenPoint(HWND window, int clientX, int clientY) {
    POINT p{clientX, clientY};
    ClientToScreen(window, &p);
    return p;
}

// Sends a mouse message for the pointer at `screen`, its position in
// client coordinates of the window as it is at this moment, as the system
// puts it in lParam.
inline void sendMouse(HWND window, UINT msg, POINT screen, WPARAM keys = 0) {
    POINT client = screen;
    ScreenToClient(window, &client);
    SendMessageA(window, msg, keys, MAKELPARAM(client.x, client.y));
}

inline void click(HWND window, POINT screen, WPARAM keys = 0) {
    sendMouse(window, WM_LBUTTONDOWN, screen, keys | MK_LBUTTON);
    sendMouse(window, WM_LBUTTONUP, screen, keys);
}

// Presses at `from`, moves to `to` one pixel at a time along the longer
// axis, and releases there.
inline void drag(HWND window, POINT from, POINT to, WPARAM keys = 0) {
    sendMouse(window, WM_LBUTTONDOWN, from, keys | MK_LBUTTON);
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 1; i <= steps; ++i) {
        const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        sendMouse(window, WM_MOUSEMOVE, at, keys | MK_LBUTTON);
    }
    sendMouse(window, WM_LBUTTONUP, to, keys);
}

// The HDROP the shell hands over for files dropped at a client point.
inline HDROP makeDrop(const std::vector<std::string>& paths, POINT client) {
    size_t listBytes = 1;
    for (const std::string& p : paths) listBytes += p.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + listBytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->pt = client;
    header->fNC = FALSE;
    header->fWide = FALSE;
    char* list = reinterpret_cast<char*>(header + 1);
    for (const std::string& p : paths) {
        std::memcpy(list, p.c_str(), p.size() + 1);
        list += p.size() + 1;
    }
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

inline bool hasWindowRegion(HWND window) {
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, probe);
    DeleteObject(probe);
    return kind != ERROR;
}

inline int rectWidth(const RECT& r) { return r.right - r.left; }
inline int rectHeight(const RECT& r) { return r.bottom - r.top; }
