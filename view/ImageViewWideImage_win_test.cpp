#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "testsupport/ImageViewTesting_win.h"

namespace {

// Pixels of the window the system really shows inside the work area, on
// the narrower axis of the overlap.
int reachablePixels(HWND window) {
    const RECT rect = windowRect(window);
    const RECT area = workArea();
    const int width = std::min(rect.right, area.right) - std::max(rect.left, area.left);
    const int height = std::min(rect.bottom, area.bottom) - std::max(rect.top, area.top);
    return std::min(width, height);
}

}  // namespace

// Win32 clamps a window's position to 16 signed bits. Clicks near either end
// of a 65535-pixel-wide image, thumbnail and back, must never leave its
// window wholly off-screen.
TEST_F(ImageViewTest, TheWidestImageStaysReachableThroughEveryClick) {
    ImageView* view = open(flatGif("wide-65535x1.gif", 65535, 1, kRed));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    EXPECT_GE(reachablePixels(window), 16) << "as opened";
    const RECT area = workArea();
    const POINT clicks[] = {{area.right - 20, 20}, {area.left + 20, 20}, {area.right - 20, 20},
                            {area.right - 20, 20}, {area.left + 20, 20}, {area.right / 2, 20}};
    for (size_t i = 0; i < sizeof clicks / sizeof clicks[0]; ++i) {
        SCOPED_TRACE(i);
        // Click the part of the window on screen nearest the intended point.
        const RECT rect = windowRect(window);
        const POINT at{std::clamp(clicks[i].x, std::max(rect.left, area.left) + 1,
                                  std::min(rect.right, area.right) - 2),
                       std::clamp(clicks[i].y, std::max(rect.top, area.top) + 1, std::min(rect.bottom, area.bottom) - 2)};
        click(window, at);
        pumpMessages();
        EXPECT_GE(reachablePixels(window), 16);
    }
}
