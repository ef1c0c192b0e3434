/*
 * Checks image windows from the outside: each test opens one through the fixture, then compares
 * its size, position, visibility or painted pixels with the picture it asked for. A GIF, a file
 * that can't be decoded and an empty path lead to three different pictures, and for the last two
 * the view reports an internal path. The last test draws over a window and reads pixels back, so
 * the order of painting and sampling matters there.
 */
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "testsupport/ImageViewTesting_win.h"
#include "testsupport/WinTestSupport_win.h"

TEST_F(ImageViewTest, AGifOpensAtActualSizeCentredInTheWorkArea) {
    const std::string path = writeTempFile("strip.gif", builtinGifBytes(IDG_BAR_NORMAL));
    ImageView* view = open(path);
    ASSERT_NE(view, nullptr);
    const RECT area = workArea();
    const RECT rect = windowRect(view->window());
    EXPECT_EQ(rectWidth(rect), 528);
    EXPECT_EQ(rectHeight(rect), 16);
    // Half the leftover width goes to the left: a work area ending at 1920 gives (1920 - 528) / 2
    // = 696.
    EXPECT_EQ(rect.left, (area.right - 528) / 2);
    EXPECT_EQ(rect.top, (area.bottom - 16) / 2);
    EXPECT_EQ(view->imagePath(), path);
    EXPECT_FALSE(view->showsErrorImage());
    EXPECT_TRUE(IsWindowVisible(view->window()));
    EXPECT_EQ(windowText(view->window()), "zavel");
}

TEST_F(ImageViewTest, AnUndecodableFileShowsTheErrorImage) {
    const std::string path = writeTempFile("not-an-image.gif", {'h', 'e', 'l', 'l', 'o'});
    ImageView* view = open(path);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->showsErrorImage());
    EXPECT_EQ(view->imagePath(), kInternalResourcePath);
    const RECT rect = windowRect(view->window());
    EXPECT_EQ(rectWidth(rect), 173);
    EXPECT_EQ(rectHeight(rect), 186);
}

TEST_F(ImageViewTest, TheSplashSitsBesideTheHelpWindowAndClickingItShowsHelp) {
    // Hidden first, so that finding it visible after the click proves the click showed it.
    ShowWindow(programResources().helpWindow, SW_HIDE);
    ImageView* view = open("");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->showsSplash());
    EXPECT_EQ(view->imagePath(), kInternalResourcePath);
    const RECT rect = windowRect(view->window());
    const RECT help = windowRect(programResources().helpWindow);
    EXPECT_EQ(rectWidth(rect), 156);
    EXPECT_EQ(rect.right, help.right + 32);
    EXPECT_EQ(rect.top, (workArea().bottom - 156) / 2);

    // Press and release land at 78, half the splash's width of 156. SendMessageW returns once the
    // window has handled the message, so the check can follow at once.
    SendMessageW(view->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(78, 78));
    SendMessageW(view->window(), WM_LBUTTONUP, 0, MAKELPARAM(78, 78));
    EXPECT_TRUE(IsWindowVisible(programResources().helpWindow));
    ShowWindow(programResources().helpWindow, SW_HIDE);
}

// A transient paint shows another picture until the window next repaints.
TEST_F(ImageViewTest, ATransientPaintLastsUntilTheNextRepaint) {
    ImageView* view = open(flatGif("transient-64x64.gif", 64, 64, kRed));
    ASSERT_NE(view, nullptr);
    ImagePtr blue(newImageData());
    ASSERT_TRUE(allocatePixels(*blue, 64, 64, 24));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* pixel = blue->rows[y] + 3 * x;
            pixel[0] = 255;  // blue, green, red
            pixel[1] = 0;
            pixel[2] = 0;
        }
    }
    auto colourAtCentre = [&] {
        HDC dc = GetDC(view->window());
        const COLORREF colour = GetPixel(dc, 32, 32);
        ReleaseDC(view->window(), dc);
        return colour;
    };
    // Flushes any pending paint, so that red is on screen before it is sampled and painted over.
    UpdateWindow(view->window());
    EXPECT_EQ(colourAtCentre(), RGB(255, 0, 0));
    view->paintTransient(*blue);
    // No UpdateWindow comes before this sample: paintTransient must have drawn by the time it
    // returns.
    EXPECT_EQ(colourAtCentre(), RGB(0, 0, 255));
    EXPECT_EQ(view->shownPicture(), view->fullSizeImage());
    // UpdateWindow paints only when part of the window is invalid, so without this line the blue
    // would stay.
    InvalidateRect(view->window(), nullptr, FALSE);
    UpdateWindow(view->window());
    EXPECT_EQ(colourAtCentre(), RGB(255, 0, 0));
}
