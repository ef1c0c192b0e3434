/*
 * Sends mouse, focus and command messages to real image windows and checks what the user would
 * see: window rectangles, regions, cursors, the mouse capture and the menu, along with the view's
 * own gesture and picture state. A gesture lives in the view from the press to the release or the
 * loss of focus, so the order of the messages within a case matters. Cases that change the window
 * or its picture open a fresh view and close it again, so that no size, turn or cut-out carries
 * over. The helpers for dragging and clicking take screen points, while messages sent directly
 * carry client points.
 */
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "testsupport/ImageViewTesting_win.h"

namespace {

// Halves in whole numbers. Centres compare exactly before and after a turn because the windows
// turned here have even sides.
POINT centreOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The colour-table entry at a pixel of an 8-bit image.
GifColour colourAt8(const ImageData& image, int x, int y) {
    // The byte in the row is an index into the colour table, which holds only for one byte per
    // pixel. Nothing is checked here: x and y must lie inside the picture.
    const RgbQuad& entry = image.bmiColors[image.rows[y][x]];
    return {entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
}

bool sameColour(GifColour a, GifColour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}  // namespace

TEST_F(ImageViewTest, APressPicksTheCornerTheStripOrTheMoveZone) {
    ImageView* view = open(flatGif("zones-600x400.gif", 600, 400, kRed));
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        int x, y;
        Gesture expected;
    };
    // The corner needs both coordinates within the last 11 pixels: 600 - 11 = 589 and 400 - 11 =
    // 389. The strip is the middle third without its end points, x 201 to 399, in rows 0 to 11.
    // Each border is tried from both sides or at its last pixel.
    const Case cases[] = {
        {"corner at (W - 11, H - 11)", 589, 389, Gesture::Resizing},
        {"(W - 12, H - 11) moves", 588, 389, Gesture::Moving},
        {"(W - 11, H - 12) moves", 589, 388, Gesture::Moving},
        {"strip from x 201", 201, 0, Gesture::Rotating},
        {"strip to x 399 in row 11", 399, 11, Gesture::Rotating},
        {"x 200 moves", 200, 5, Gesture::Moving},
        {"row 12 moves", 300, 12, Gesture::Moving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position is in client coordinates. Alt must be up, since a press with Alt drags the
        // file out instead of starting a gesture.
        SendMessageW(view->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(view->currentGesture(), c.expected);
        EXPECT_EQ(GetCapture(), view->window());
        // Losing the focus ends the gesture without its release action.
        SendMessageW(view->window(), WM_KILLFOCUS, 0, 0);
        // A release here would count as a click, as the mouse has not moved, and would zoom the
        // picture in the move cases. The lost focus clears the gesture and the capture without
        // that.
        EXPECT_EQ(view->currentGesture(), Gesture::None);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    EXPECT_EQ(rectWidth(windowRect(view->window())), 600) << "no press ended in a zoom";
}

// A press and release within 4 pixels is a click; 5 pixels make a move.
TEST_F(ImageViewTest, DraggingMovesTheWindowAndOnlyAShortPressZooms) {
    struct Case {
        const char* name;
        int dx, dy;
        bool zooms;
    };
    // The diagonal case is about 5.7 pixels long yet still a click: the limit of 4 holds for each
    // axis by itself, not for the straight distance.
    const Case cases[] = {
        {"no motion", 0, 0, true},
        {"4 pixels", 4, -4, true},
        {"5 pixels", 5, 0, false},
        {"far", -120, 70, false},
    };
    const std::string path = flatGif("move-400x300.gif", 400, 300, kGreen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        HWND window = view->window();
        const RECT before = windowRect(window);
        // The centre lies in the move zone, away from the corner and the strip, so the press can
        // become either a move or a click.
        const POINT from = centreOf(before);
        drag(window, from, {from.x + c.dx, from.y + c.dy});
        const RECT after = windowRect(window);
        if (c.zooms) {
            // A click without Shift or Ctrl shows the thumbnail, 400 / 8 = 50 wide.
            EXPECT_EQ(rectWidth(after), 50);
        } else {
            // The window follows the pointer by the difference between successive points, so the
            // sum of its steps is the whole drag.
            EXPECT_EQ(after.left, before.left + c.dx);
            EXPECT_EQ(after.top, before.top + c.dy);
            EXPECT_EQ(rectWidth(after), 400);
        }
        EXPECT_EQ(view->currentGesture(), Gesture::None);
        EXPECT_EQ(GetCapture(), nullptr);
        closeAll();
    }
}

TEST_F(ImageViewTest, TheCornerResizeKeepsTheAspectUnlessShiftAndNeverGoesBelow32) {
    struct Case {
        const char* name;
        int toX, toY;  // client position of the release
        WPARAM keys;
        int width, height;
    };
    // With the aspect kept, the 4:3 picture is fitted inside the request: 300 x 100 is limited by
    // its height, 100 * 4 / 3 = 133, and 200 x 300 by its width, 200 * 3 / 4 = 150. Shift takes
    // the request as it is, down to 32 a side.
    const Case cases[] = {
        {"aspect kept: too wide a request", 300, 100, 0, 133, 100},
        {"aspect kept: too tall a request", 200, 300, 0, 200, 150},
        {"Shift: free size", 300, 100, MK_SHIFT, 300, 100},
        {"never below 32 x 32", 5, 5, MK_SHIFT, 32, 32},
        {"larger than the image", 800, 600, 0, 800, 600},
        {"back to its own size shows the image itself", 400, 300, 0, 400, 300},
    };
    const std::string path = flatGif("corner-400x300.gif", 400, 300, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        HWND window = view->window();
        const RECT before = windowRect(window);
        // The press at (395, 295) is inside the corner, which starts at (389, 289). The pointer's
        // client position is itself the requested size; the 5 pixels between the press and the
        // window's edge are not added.
        drag(window, screenPoint(window, 395, 295), screenPoint(window, c.toX, c.toY), c.keys);
        const RECT after = windowRect(window);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(rectWidth(after), c.width);
        EXPECT_EQ(rectHeight(after), c.height);
        // A release at the full size must show the full image itself, the same pointer, and not a
        // resampled copy of equal size.
        const bool isOwnSize = c.width == 400 && c.height == 300;
        EXPECT_EQ(view->showsDerivedImage(), isOwnSize ? 0 : 1);
        if (isOwnSize) {
            EXPECT_EQ(view->shownPicture(), view->fullSizeImage());
        } else {
            ASSERT_NE(view->shownPicture(), nullptr);
            EXPECT_NE(view->shownPicture(), view->fullSizeImage());
            EXPECT_EQ(imageWidth(*view->shownPicture()), c.width);
            EXPECT_EQ(view->shownPicture()->height, c.height);
            // A freely resized picture has no whole reduction factor, unlike a thumbnail, which
            // keeps its 8.
            EXPECT_EQ(view->reduction(), 0);
        }
        closeAll();
    }
}

TEST_F(ImageViewTest, LosingTheFocusDuringAResizeGivesTheWindowBackItsPictureSize) {
    ImageView* view = open(flatGif("cancel-400x300.gif", 400, 300, kBlue));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    sendMouse(window, WM_LBUTTONDOWN, screenPoint(window, 395, 295), MK_LBUTTON);
    // The request of 200 x 200 is fitted to 4:3 as 200 x 150. Only the window has changed so far:
    // the picture is stretched into it and resampled on release.
    sendMouse(window, WM_MOUSEMOVE, screenPoint(window, 200, 200), MK_LBUTTON);
    EXPECT_EQ(rectWidth(windowRect(window)), 200);
    SendMessageW(window, WM_KILLFOCUS, 0, 0);
    // The shown picture is still the full one, so its size is what the window goes back to.
    EXPECT_EQ(rectWidth(windowRect(window)), 400);
    EXPECT_EQ(rectHeight(windowRect(window)), 300);
    EXPECT_EQ(view->showsDerivedImage(), 0);
}

// Left half red, right half blue: a clockwise turn puts red on top.
TEST_F(ImageViewTest, DraggingTheTopStripTurnsOnceAndKeepsTheCentre) {
    struct Case {
        const char* name;
        int dx;
        int quarterTurns;
        GifColour top;
    };
    // A turn needs more than 16 pixels. Turns count clockwise quarters, so one to the left reads
    // as 3. It brings the right half to the top, hence blue. The colour of the last case is not
    // looked at.
    const Case cases[] = {
        {"17 pixels right: clockwise", 17, 1, kRed},
        {"17 pixels left: counter-clockwise", -17, 3, kBlue},
        {"16 pixels: no turn", 16, 0, kRed},
    };
    const std::string path = halvesGif("turn-400x300.gif", 400, 300, kRed, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        HWND window = view->window();
        click(window, screenPoint(window, 10, 150), MK_CONTROL);  // cuts the red half away
        ASSERT_TRUE(hasWindowRegion(window));
        const RECT before = windowRect(window);
        // In a 400 wide window the strip runs from x 134 to 266, so (200, 5) is in it. The point
        // is kept in screen coordinates because a turn changes the window's corner and with it
        // every client position.
        const POINT from = screenPoint(window, 200, 5);
        sendMouse(window, WM_LBUTTONDOWN, from, MK_LBUTTON);
        EXPECT_FALSE(hasWindowRegion(window)) << "the press drops the region";
        sendMouse(window, WM_MOUSEMOVE, {from.x + c.dx, from.y}, MK_LBUTTON);
        // Moving down (ignored) and back across within the same press turns no more.
        sendMouse(window, WM_MOUSEMOVE, {from.x + c.dx, from.y + 30}, MK_LBUTTON);
        // After a turn, the view's flag for this press blocks another. In the 16 pixel case this
        // point is 32 from the last one but only 16 from the press, and the distance is measured
        // from the press, so still nothing turns.
        sendMouse(window, WM_MOUSEMOVE, {from.x - c.dx, from.y}, MK_LBUTTON);
        sendMouse(window, WM_LBUTTONUP, {from.x - c.dx, from.y});
        EXPECT_EQ(view->turns(), c.quarterTurns);
        const RECT after = windowRect(window);
        const bool turned = c.quarterTurns != 0;
        EXPECT_EQ(rectWidth(after), turned ? 300 : 400);
        EXPECT_EQ(rectHeight(after), turned ? 400 : 300);
        EXPECT_EQ(centreOf(after).x, centreOf(before).x);
        EXPECT_EQ(centreOf(after).y, centreOf(before).y);
        if (turned) {
            // The turned picture is 300 x 400, so (150, 10) is the middle of its top edge, well
            // inside the upper half.
            EXPECT_TRUE(sameColour(colourAt8(*view->fullSizeImage(), 150, 10), c.top));
            HRGN probe = CreateRectRgn(0, 0, 0, 0);
            // GetWindowRgn copies into a region that must already exist, which is why an empty one
            // is made first and deleted here.
            EXPECT_EQ(GetWindowRgn(window, probe), ERROR) << "a turned window has no region";
            DeleteObject(probe);
        }
        closeAll();
    }
}

TEST_F(ImageViewTest, ATurnedThumbnailStaysAThumbnailAtTheTurnedSize) {
    ImageView* view = open(halvesGif("turn-thumb-400x320.gif", 400, 320, kRed, kBlue));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    click(window, centreOf(windowRect(window)));
    const RECT thumbnail = windowRect(window);
    ASSERT_EQ(rectWidth(thumbnail), 50);
    ASSERT_EQ(rectHeight(thumbnail), 40);

    // Turning must work on both pictures: the thumbnail goes from 50 x 40 to 40 x 50 and the full
    // image behind it becomes 320 wide, while the reduction stays 8.
    view->rotate(false);
    const RECT turned = windowRect(window);
    EXPECT_EQ(rectWidth(turned), 40);
    EXPECT_EQ(rectHeight(turned), 50);
    EXPECT_EQ(centreOf(turned).x, centreOf(thumbnail).x);
    EXPECT_EQ(centreOf(turned).y, centreOf(thumbnail).y);
    EXPECT_EQ(view->showsDerivedImage(), 1);
    EXPECT_EQ(view->reduction(), 8);
    EXPECT_EQ(imageWidth(*view->fullSizeImage()), 320);

    // The clockwise turn undoes the one before: 3 quarters and 1 more come round to 0.
    view->rotate(true);
    EXPECT_EQ(view->turns(), 0);
    click(window, centreOf(windowRect(window)));
    EXPECT_EQ(rectWidth(windowRect(window)), 400) << "back at actual size, unturned";
    EXPECT_TRUE(sameColour(colourAt8(*view->fullSizeImage(), 10, 10), kRed));
}

namespace {

// A global, because the timer procedure is a plain function pointer and its lambda cannot capture
// a local variable.
HMENU gShownMenu;  // what the menu window showed, seen from inside its loop

// Right-clicks the window and returns the menu that opened, null for none.
// The menu runs its own loop; a timer inside it asks the menu window which
// menu it shows, and closes it.
HMENU rightClickMenu(HWND window) {
    gShownMenu = nullptr;
    // The timer has to be running before the release, since TrackPopupMenuEx returns only once the
    // menu has closed. It belongs to no window, and the menu's own message loop delivers its
    // ticks. The class name is the one Windows gives its popup menus.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu && IsWindowVisible(menu)) {
            gShownMenu = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
        }
        // Called whether or not a menu was found, so that the test does not wait for someone to
        // close it.
        EndMenu();
    });
    // The window must be larger than this point, and rightClickCloses must be off, or the release
    // closes the window instead of opening a menu.
    const POINT at = screenPoint(window, 50, 60);
    sendMouse(window, WM_RBUTTONDOWN, at, MK_RBUTTON);
    sendMouse(window, WM_RBUTTONUP, at);
    // Left running, the timer would go on ending menus that later clicks open.
    KillTimer(nullptr, timer);
    return gShownMenu;
}

}  // namespace

TEST_F(ImageViewTest, TheRightButtonOpensTheContextMenu) {
    ImageView* view = open(flatGif("menu-200x200.gif", 200, 200, kRed));
    ASSERT_NE(view, nullptr);
    EXPECT_NE(rightClickMenu(view->window()), nullptr);
    EXPECT_TRUE(IsWindow(view->window()));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(view->currentGesture(), Gesture::None);
}

// A menu per window would take four of the system's window handles for
// each image: every window shows the one the program loaded.
TEST_F(ImageViewTest, EveryWindowShowsTheOneContextMenu) {
    ImageView* first = open(flatGif("menu-first-200x200.gif", 200, 200, kRed));
    ImageView* second = open(flatGif("menu-second-200x200.gif", 200, 200, kBlue));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const HMENU shownByFirst = rightClickMenu(first->window());
    ASSERT_NE(shownByFirst, nullptr);
    // Equal handles mean the same menu object, not just one with the same items.
    EXPECT_EQ(rightClickMenu(second->window()), shownByFirst);
    owner->closeImage(first);
    // Lets any messages left by the closing run first, so that the second window is asked only
    // after the first is gone.
    pumpMessages();
    EXPECT_EQ(rightClickMenu(second->window()), shownByFirst) << "a closing window leaves the menu to the others";
}

TEST_F(ImageViewTest, ARightDragOpensNoMenu) {
    ImageView* view = open(flatGif("rdrag-200x200.gif", 200, 200, kRed));
    ASSERT_NE(view, nullptr);
    settings.rightClickCloses = 1;  // a release that counted as a click would close the window
    const POINT at = screenPoint(view->window(), 50, 60);
    sendMouse(view->window(), WM_RBUTTONDOWN, at, MK_RBUTTON);
    // Six pixels pass the right-drag distance: the view gives up its pending gesture and the
    // capture before it offers the file. The release then finds no pending gesture and returns
    // before it reads the setting.
    sendMouse(view->window(), WM_MOUSEMOVE, {at.x + 6, at.y}, MK_RBUTTON);
    EXPECT_EQ(GetCapture(), nullptr);
    sendMouse(view->window(), WM_RBUTTONUP, {at.x + 6, at.y});
    EXPECT_TRUE(IsWindow(view->window()));
}

TEST_F(ImageViewTest, RightClickClosesAndTheCloseItemEndTheProgramWithTheLastImage) {
    const std::string path = flatGif("close-100x100.gif", 100, 100, kRed);
    struct Case {
        const char* name;
        bool byRightClick;
    };
    const Case cases[] = {{"Right Click Closes", true}, {"the Close item", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Off for the Close item, so only the command can have closed the windows in that case.
        settings.rightClickCloses = c.byRightClick ? 1 : 0;
        ImageView* first = open(path);
        ImageView* second = open(path);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (ImageView* view : {first, second}) {
            // The handle is read before the close, as the view may be gone afterwards.
            HWND window = view->window();
            if (c.byRightClick) {
                const POINT at = screenPoint(window, 50, 50);
                sendMouse(window, WM_RBUTTONDOWN, at, MK_RBUTTON);
                sendMouse(window, WM_RBUTTONUP, at);
            } else {
                // The command goes straight to the window, without opening the menu.
                SendMessageW(window, WM_COMMAND, IDM_CLOSE, 0);
            }
            EXPECT_FALSE(IsWindow(window));
        }
        EXPECT_TRUE(owner->openViews().empty()) << "the owner closed both";
    }
}

TEST_F(ImageViewTest, TheHoverCursorNamesTheZone) {
    ImageView* view = open(flatGif("hover-600x400.gif", 600, 400, kRed));
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        int x, y;
        HCURSOR expected;
    };
    // Cursors are compared by handle. That works for the system ones because they are shared:
    // loading the same one again gives the same handle.
    const Case cases[] = {
        {"corner", 595, 395, LoadCursorW(nullptr, MAKEINTRESOURCEW(32642))},
        {"strip", 300, 3, LoadCursorW(nullptr, MAKEINTRESOURCEW(32644))},
        {"elsewhere", 100, 100, programResources().openHandCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no gesture under way, a move only sets the cursor, from the client point in the
        // message; where the real pointer stands does not matter.
        SendMessageW(view->window(), WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(GetCursor(), c.expected);
    }
}
