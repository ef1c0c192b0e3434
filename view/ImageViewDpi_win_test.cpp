// An image pixel is a screen pixel at every DPI: these tests run with all
// the others at 96 DPI, and again at 144 and 192 DPI
// (scripts/wine-dpi-tests.sh).
#include <gtest/gtest.h>

#include <string>

#include "testsupport/ImageViewTesting_win.h"

namespace {

COLORREF screenPixel(POINT at) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return c;
}

}  // namespace

// A picture of two halves at actual size: the window is exactly its width
// and height, the left half's colour reaches the first column and the
// right half's the last, and the pixels just outside are not the picture's.
TEST_F(ImageViewTest, AtEveryDpiActualSizeCoversExactlyThePicturesPixels) {
    const int width = 301, height = 203;
    ImageView* view = open(halvesGif("dpi-halves.gif", width, height, kRed, kBlue));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const RECT r = windowRect(window);
    EXPECT_EQ(rectWidth(r), width);
    EXPECT_EQ(rectHeight(r), height);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);

    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    ASSERT_TRUE(pumpUntil([&] { return screenPixel({r.right - 1, r.bottom - 1}) == blue; })) << "never painted";
    EXPECT_EQ(screenPixel({r.left, r.top}), red);
    EXPECT_EQ(screenPixel({r.left + width / 2 - 1, r.top + height / 2}), red) << "the left half ends at the middle";
    EXPECT_EQ(screenPixel({r.left + width / 2, r.top + height / 2}), blue);
    EXPECT_EQ(screenPixel({r.right - 1, r.top}), blue);
    EXPECT_EQ(screenPixel({r.left, r.bottom - 1}), red);
    EXPECT_NE(screenPixel({r.right, r.top + height / 2}), blue) << "the picture ends at its last column";
    EXPECT_NE(screenPixel({r.left + width / 4, r.bottom}), red) << "and at its last row";
}
