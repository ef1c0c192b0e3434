/*
 * Drives real image windows with synthesized mouse and command messages and checks the rectangle,
 * the reduction and the picture each one ends up with. A test opens a picture through the fixture,
 * sends a click or a menu command, then reads the window's screen rectangle again, because zooming
 * moves the window as well as sizing it. Expected sizes come from integer division of the
 * picture's own size, so 300 reduced by 8 is 37. Click points are in screen coordinates, which
 * lets one point be used before and after a zoom.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "resources/resource.h"
#include "testsupport/ImageViewTesting_win.h"

namespace {

// The image point under `at` is the same before and after, to within
// `tolerance` pixels of the new window: `at` lies at the same share of the
// window's width and height.
void expectAnchorKept(const RECT& before, const RECT& after, POINT at, double tolerance) {
    // The shares are taken in doubles so that only the window's own rounding counts against the
    // tolerance. A point 100 into a 400-wide window has share 0.25 and belongs 12.5 into a 50-wide
    // one; a window placed so that it lies at 12 is off by 0.5 and passes with tolerance 1.
    // `before` must not be empty, as its sides are divisors.
    const double shareX = double(at.x - before.left) / rectWidth(before);
    const double shareY = double(at.y - before.top) / rectHeight(before);
    EXPECT_LE(std::abs((at.x - after.left) - shareX * rectWidth(after)), tolerance);
    EXPECT_LE(std::abs((at.y - after.top) - shareY * rectHeight(after)), tolerance);
}

// GW_HWNDNEXT steps downwards in the z-order, so the walk from `upper` meets `lower` only if that
// lies beneath it. The same window given twice yields false, since the walk starts one below.
bool isAbove(HWND upper, HWND lower) {
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == lower) return true;
    }
    return false;
}

// A Ctrl-click on the left half cuts it away: the window has a region of its own making.
void giveRegion(HWND window) {
    click(window, screenPoint(window, 10, 10), MK_CONTROL);
    // A failed ASSERT here leaves only this helper; the calling test runs on, with the failure
    // recorded.
    ASSERT_TRUE(hasWindowRegion(window));
}

}  // namespace

TEST_F(ImageViewTest, AClickMakesTheThumbnailAndTheNextOneActualSizeKeepingTheClickedPoint) {
    ImageView* view = open(halvesGif("zoom-400x300.gif", 400, 300, kRed, kBlue));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    const RECT full = windowRect(window);
    const POINT at = screenPoint(window, 100, 75);

    giveRegion(window);
    // The Ctrl-click cut a region but left the size alone, so `full` still describes the window
    // this click shrinks.
    click(window, at);
    const RECT thumbnail = windowRect(window);
    EXPECT_EQ(rectWidth(thumbnail), 50);
    EXPECT_EQ(rectHeight(thumbnail), 37);
    EXPECT_EQ(view->showsDerivedImage(), 1);
    EXPECT_NE(view->shownPicture(), view->fullSizeImage());
    EXPECT_FALSE(hasWindowRegion(window));
    expectAnchorKept(full, thumbnail, at, 1);

    const ImageData* cached = view->shownPicture();
    // The same screen point still hits the thumbnail: the anchor kept it about 12 pixels from the
    // left and 9 from the top.
    click(window, at);
    const RECT again = windowRect(window);
    EXPECT_EQ(rectWidth(again), 400);
    EXPECT_EQ(rectHeight(again), 300);
    EXPECT_EQ(view->showsDerivedImage(), 0);
    EXPECT_EQ(view->shownPicture(), view->fullSizeImage());
    expectAnchorKept(thumbnail, again, at, 8);  // one thumbnail pixel is 8 full-size pixels

    click(window, at);
    // Comparing addresses, not pixels, is the point: a reduction made afresh would look the same.
    // The copy has to survive the return to actual size in between.
    EXPECT_EQ(view->shownPicture(), cached) << "the same factor reuses the reduction";
}

// Near the edges the anchor moves 16 pixels inside the work area first.
TEST_F(ImageViewTest, ZoomClicksNearTheEdgeAnchorSixteenPixelsInside) {
    // The second case is written relative to the work area, the first in plain screen numbers: it
    // expects the area's left edge at 0 and a top edge that leaves y 20 unclamped.
    const RECT area = workArea();
    struct Case {
        const char* name;
        POINT windowOrigin;
        POINT clickAt;
        RECT expected;
    };
    // Worked by hand: a 400 x 300 window shrinks to 50 x 37 around the
    // clamped anchor, x' = ax - (ax - left) * 50 / 400, y' = ay - (ay - top) * 37 / 300.
    const Case cases[] = {
        {"left edge: anchor x 5 becomes 16", {-100, 10}, {5, 20}, {2, 19, 52, 56}},
        {"bottom-right corner",
         {area.right - 324, area.bottom - 268},
         {area.right - 4, area.bottom - 8},
         {area.right - 54, area.bottom - 47, area.right - 4, area.bottom - 10}},
    };
    const std::string path = flatGif("edge-400x300.gif", 400, 300, kGreen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        // Each case needs a known starting rectangle. In the first, the anchor 16 lies 116 from
        // the left edge at -100; 116 * 50 / 400 truncates to 14, so the thumbnail starts at 2.
        MoveWindow(view->window(), c.windowOrigin.x, c.windowOrigin.y, 400, 300, TRUE);
        click(view->window(), c.clickAt);
        const RECT got = windowRect(view->window());
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
        closeAll();
    }
}

// A size of one's own under 45 % of the area is remembered across actual
// size; a larger one gives way to the standard thumbnail.
TEST_F(ImageViewTest, CustomSizesUnderFortyFivePercentAreRemembered) {
    ImageView* view = open(flatGif("custom-400x300.gif", 400, 300, kBlue));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    auto sizeOf = [&] { return SIZE{rectWidth(windowRect(window)), rectHeight(windowRect(window))}; };
    // Read anew at each call, because every zoom or resize may move the window and a stored point
    // could fall outside it.
    auto centre = [&] {
        const RECT r = windowRect(window);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };

    view->resizeTo(RECT{0, 0, 219, 164}, false);  // 35916 pixels: 29 % of 120000
    EXPECT_EQ(sizeOf().cx, 219);
    // A reduction of 0 marks a size that no divisor produced.
    EXPECT_EQ(view->reduction(), 0);
    click(window, centre());
    EXPECT_EQ(sizeOf().cx, 400) << "a click on the small custom size shows actual size";
    click(window, centre());
    EXPECT_EQ(sizeOf().cx, 219) << "and the next returns to the custom size";
    EXPECT_EQ(sizeOf().cy, 164);

    view->resizeTo(RECT{0, 0, 380, 284}, false);  // 89 %
    click(window, centre());
    EXPECT_EQ(sizeOf().cx, 50) << "a large custom size gives way to the thumbnail";
    EXPECT_EQ(sizeOf().cy, 37);
    EXPECT_EQ(view->reduction(), 8);
}

TEST_F(ImageViewTest, AClickThatActivatedACoveredWindowDoesNotZoom) {
    const std::string path = flatGif("covered-200x200.gif", 200, 200, kRed);
    ImageView* first = open(path);
    ImageView* second = open(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two overlapping windows, whichever of them the system keeps on top.
    MoveWindow(first->window(), 100, 100, 200, 200, TRUE);
    MoveWindow(second->window(), 250, 250, 200, 200, TRUE);
    pumpMessages();
    const bool firstOnTop = isAbove(first->window(), second->window());
    ImageView* covered = firstOnTop ? second : first;
    ImageView* onTop = firstOnTop ? first : second;
    // The windows span 100 to 300 and 250 to 450 on both axes and share only 250 to 300. Their
    // middles, (200, 200) and (350, 350), lie outside that overlap, so each point belongs to one
    // window alone.
    const POINT inCovered = screenPoint(covered->window(), 100, 100);
    const POINT inOnTop = screenPoint(onTop->window(), 100, 100);

    // The press activates the covered window, which repaints before the release.
    SendMessageW(covered->window(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(covered->window()),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // The paint must come between press and release: onPaint is what turns Activated into
    // ActivatedAndPainted, the state in which a release does not zoom.
    pumpUntil([&] { return !GetUpdateRect(covered->window(), nullptr, FALSE); });  // the repaint is done
    click(covered->window(), inCovered);
    EXPECT_EQ(rectWidth(windowRect(covered->window())), 200) << "the activating click does not zoom";
    click(covered->window(), inCovered);
    EXPECT_EQ(rectWidth(windowRect(covered->window())), 25) << "the next click does";

    // Nothing covers the other one now: its activating click zooms.
    SendMessageW(onTop->window(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(onTop->window()),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    pumpMessages();
    // The first window is now a 25-pixel thumbnail around its own middle and no longer reaches
    // this one. The activation therefore asked for no repaint, the state stays Activated, and the
    // release counts as a zoom click.
    click(onTop->window(), inOnTop);
    EXPECT_EQ(rectWidth(windowRect(onTop->window())), 25);
}

TEST_F(ImageViewTest, SuppressZoomStopsZoomButShiftStillSinks) {
    settings.suppressZoom = 1;
    const std::string path = flatGif("suppress-200x200.gif", 200, 200, kRed);
    ImageView* lower = open(path);
    ImageView* upper = open(path);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    // Fixes which window is on top instead of relying on the order of opening, and does so without
    // activating either.
    SetWindowPos(upper->window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const POINT at = screenPoint(upper->window(), 100, 100);

    click(upper->window(), at);
    EXPECT_EQ(rectWidth(windowRect(upper->window())), 200);
    click(upper->window(), at, MK_CONTROL);
    EXPECT_EQ(rectWidth(windowRect(upper->window())), 200) << "Ctrl-click never zooms";
    // Sinking proves nothing unless this window is on top beforehand, so the test stops here
    // otherwise.
    ASSERT_EQ(owner->topImageWindow(), upper->window());

    click(upper->window(), at, MK_SHIFT);
    EXPECT_EQ(owner->topImageWindow(), lower->window()) << "Shift-click sinks the window";
    EXPECT_EQ(rectWidth(windowRect(upper->window())), 200);
    EXPECT_EQ(GetForegroundWindow(), lower->window()) << "the new top image takes the focus";

    // Changed while both windows are open: a view keeps a pointer to the shared settings, so the
    // next click follows the new value.
    settings.suppressZoom = 0;
    click(lower->window(), screenPoint(lower->window(), 100, 100));
    EXPECT_EQ(rectWidth(windowRect(lower->window())), 25);
}

TEST_F(ImageViewTest, ContextMenuZoomsAnchorAtTheRightPressAndFitScreenFillsTheWorkArea) {
    ImageView* view = open(flatGif("menu-400x300.gif", 400, 300, kRed));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    const RECT full = windowRect(window);
    const POINT pressedAt = screenPoint(window, 300, 60);
    sendMouse(window, WM_RBUTTONDOWN, pressedAt, MK_RBUTTON);
    SendMessageW(window, WM_KILLFOCUS, 0, 0);  // the menu is not opened: end the press
    // The command carries an id but no position, so the anchor has to be the point remembered from
    // the right press, which must outlast the lost focus.
    SendMessageW(window, WM_COMMAND, IDM_ZOOM_3, 0);
    const RECT third = windowRect(window);
    EXPECT_EQ(rectWidth(third), 133);
    EXPECT_EQ(rectHeight(third), 100);
    EXPECT_EQ(view->reduction(), 3);
    expectAnchorKept(full, third, pressedAt, 1);

    SendMessageW(window, WM_COMMAND, IDM_ZOOM_8, 0);
    // Each reduction starts from the full image: 400 / 8 is 50, whereas reducing the 133-wide copy
    // again would give 16.
    EXPECT_EQ(rectWidth(windowRect(window)), 50);

    SendMessageW(window, WM_COMMAND, IDM_FIT_SCREEN, 0);
    const RECT area = workArea();
    const RECT fitted = windowRect(window);
    // 400 x 300 into the work area, aspect kept and centred.
    const int fitWidth = std::min(rectWidth(area), rectHeight(area) * 4 / 3);
    // In a work area of 1920 x 1040 the height decides: 1040 * 4 / 3 is 1386, less than 1920, and
    // 1386 * 3 / 4 gives 1039. Height is derived from the already truncated width, so the order of
    // the two steps matters.
    const int fitHeight = fitWidth * 3 / 4;
    EXPECT_EQ(rectWidth(fitted), fitWidth);
    EXPECT_EQ(rectHeight(fitted), fitHeight);
    EXPECT_EQ(fitted.left, area.left + (rectWidth(area) - fitWidth) / 2);
    EXPECT_EQ(fitted.top, area.top + (rectHeight(area) - fitHeight) / 2);
    EXPECT_EQ(view->reduction(), 0);

    // The owner puts the window back into its cell of the screen tiling.
    owner->clearCalls();
    SendMessageW(window, WM_COMMAND, IDM_REPLACE_TILE, 0);
    // The whole list is compared, so any further recorded call would fail too; that is why the
    // earlier ones are cleared first.
    EXPECT_EQ(owner->calls(), std::vector<std::string>{"tileScreen"});
}

TEST_F(ImageViewTest, TheErrorImageNeverZooms) {
    // Four bytes that do not decode make adoptImage fall back to the built-in error picture.
    ImageView* view = open(writeTempFile("junk.gif", {'j', 'u', 'n', 'k'}));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->showsErrorImage());
    click(view->window(), screenPoint(view->window(), 80, 80));
    SendMessageW(view->window(), WM_COMMAND, IDM_ZOOM_2, 0);
    EXPECT_EQ(rectWidth(windowRect(view->window())), 173);
    EXPECT_EQ(view->showsDerivedImage(), 0);
}

TEST_F(ImageViewTest, ACmykJpegShowsItsColoursAndZoomsResizesAndTurns) {
    ImageView* view = open(viewFixture("cmyk-red-64x48.jpg"));
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->showsErrorImage());
    // The pixel address below counts 3 bytes per pixel, so another depth must end the test before
    // it is read.
    ASSERT_EQ(imageBitCount(*view->fullSizeImage()), 24);
    const uint8_t* pixel = view->fullSizeImage()->rows[10] + 3 * 10;
    // Bytes run blue, green, red. The bounds leave room for JPEG loss and colour conversion
    // instead of asking for exactly 255 and 0.
    EXPECT_GE(pixel[2], 240);  // red
    EXPECT_LE(pixel[1], 20);
    EXPECT_LE(pixel[0], 20);

    SendMessageW(view->window(), WM_COMMAND, IDM_ZOOM_2, 0);
    EXPECT_EQ(rectWidth(windowRect(view->window())), 32);
    view->resizeTo(RECT{0, 0, 100, 100}, true);
    EXPECT_EQ(rectWidth(windowRect(view->window())), 100);
    // A 64 x 48 picture is 4:3, so the width fills the 100 x 100 box and the height stops at 75.
    EXPECT_EQ(rectHeight(windowRect(view->window())), 75);
    view->rotate(true);
    // The turn swaps the sides of the resized window, 100 x 75 to 75 x 100, and does not fall back
    // to the picture's own size.
    EXPECT_EQ(rectWidth(windowRect(view->window())), 75);
    EXPECT_EQ(rectHeight(windowRect(view->window())), 100);
    EXPECT_EQ(view->turns(), 1);
}

TEST_F(ImageViewTest, MatchAreaKeepsTheTopLeftAndTheAspect) {
    ImageView* view = open(flatGif("match-400x300.gif", 400, 300, kRed));
    ASSERT_NE(view, nullptr);
    const RECT before = windowRect(view->window());
    view->matchArea(30000);
    const RECT after = windowRect(view->window());
    // Unlike resizeTo, which centres in its box, matchArea leaves the top-left corner where it
    // was.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(rectWidth(after), 199);  // 200 x 150 covers 30000 pixels; one short of it
    EXPECT_EQ(rectHeight(after), 149);
    EXPECT_EQ(view->showsDerivedImage(), 1);
    EXPECT_EQ(view->reduction(), 0);
}
