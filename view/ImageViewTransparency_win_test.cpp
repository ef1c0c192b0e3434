/*
 * Ctrl-clicks windows opened from small generated pictures and reads back the window region to see
 * which pixels are still part of the window. The click reaches toggleTransparency, which cuts the
 * shape or, when one is already cut, drops it. Regions are read as copies that each test deletes.
 * The last test clicks nothing, since its windows are cut as they open.
 */
#include "testsupport/ImageViewTesting_win.h"

namespace {

// A ring of index 1 on a background of index 0: a square with a square hole.
std::string ringGif(const char* name) {
    const int side = 60;
    std::vector<uint8_t> indices(side * side, 0);
    for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 50; ++x) {
            const bool inHole = x >= 25 && x < 35 && y >= 25 && y < 35;
            // The ring covers 10 to 49 each way and the hole 25 to 34, so the hole keeps the
            // background's index without touching the background outside.
            if (!inHole) indices[static_cast<size_t>(y * side + x)] = 1;
        }
    }
    return writeTempFile(name, GifBuilder()
                                   .screen(side, side)
                                   .globalColours({kGreen, kRed})
                                   .frame(0, 0, side, side)
                                   .pixels(indices)
                                   .trailer()
                                   .bytes());
}

// The window's region read back, or null when it has none.
HRGN windowRegion(HWND window) {
    // GetWindowRgn copies into a region that must already exist. The caller owns the copy and
    // deletes it.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(window, region) == ERROR) {
        DeleteObject(region);
        return nullptr;
    }
    return region;
}

}  // namespace

TEST_F(ImageViewTest, CtrlClickCutsTheBackgroundAwayAndAgainRestoresTheRectangle) {
    ImageView* view = open(ringGif("ring.gif"));
    ASSERT_NE(view, nullptr);
    click(view->window(), screenPoint(view->window(), 2, 2), MK_CONTROL);
    ASSERT_TRUE(hasWindowRegion(view->window()));
    HRGN region = windowRegion(view->window());
    ASSERT_NE(region, nullptr);
    struct Probe {
        const char* name;
        int x, y;
        bool inside;
    };
    // The hole is cut although it is not joined to the clicked corner. Row 49 is the ring's last,
    // so an outline closed one row early would lose that probe.
    const Probe probes[] = {{"background", 2, 2, false},      {"ring", 12, 12, true},
                            {"hole", 30, 30, false},          {"ring's last row", 40, 49, true},
                            {"right of the ring", 55, 30, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(PtInRegion(region, p.x, p.y) != 0, p.inside);
    }
    DeleteObject(region);

    // The window is already cut, so this click drops the region whatever point it names.
    click(view->window(), screenPoint(view->window(), 2, 2), MK_CONTROL);
    EXPECT_FALSE(hasWindowRegion(view->window()));
    EXPECT_EQ(windowRegion(view->window()), nullptr);
}

TEST_F(ImageViewTest, APictureWithoutForegroundKeepsItsRectangle) {
    ImageView* view = open(flatGif("flat.gif", 80, 60, kGreen));
    ASSERT_NE(view, nullptr);
    // Every pixel matches the clicked one, so there is no shape to keep, and the failed cut must
    // leave the window without a region.
    click(view->window(), screenPoint(view->window(), 5, 5), MK_CONTROL);
    EXPECT_FALSE(hasWindowRegion(view->window()));
    EXPECT_EQ(windowRegion(view->window()), nullptr);
}

TEST_F(ImageViewTest, ACtrlClickOutsideASmallImageReadsOnlyTheImage) {
    ImageView* view = open(flatGif("tiny.gif", 10, 10, kRed));
    ASSERT_NE(view, nullptr);
    // The window is 16 x 16; the click lands beside the 10 x 10 picture.
    click(view->window(), screenPoint(view->window(), 14, 14), MK_CONTROL);
    // The seed 14, 14 is clamped to pixel 9, 9, which is as red as the rest, so nothing is cut.
    EXPECT_FALSE(hasWindowRegion(view->window()));
}

TEST_F(ImageViewTest, TheSplashAndTheErrorImageStartTransparent) {
    ImageView* splash = open("");
    // Two bytes that form no GIF header cannot be decoded, which brings up the error image.
    ImageView* error = open(writeTempFile("junk.gif", {'n', 'o'}));
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(error, nullptr);
    for (ImageView* view : {splash, error}) {
        EXPECT_TRUE(hasWindowRegion(view->window()));
        HRGN region = windowRegion(view->window());
        ASSERT_NE(region, nullptr);
        // A region could still cover the whole window, so the corner is probed too.
        EXPECT_FALSE(PtInRegion(region, 0, 0)) << "the green corner is cut away";
        DeleteObject(region);
    }
}
