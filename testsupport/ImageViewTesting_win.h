#pragma once
// Shared by the image window tests: real windows with an owner, picture
// files, and mouse messages sent the way the system sends them.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/SharedSettings_win.h"
#include "testsupport/GifBuilder.h"
#include "testsupport/ProgramResourcesTesting_win.h"
#include "testsupport/TestViewOwner_win.h"
#include "testsupport/WinTestSupport_win.h"
#include "testsupport/WindowInput_win.h"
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
