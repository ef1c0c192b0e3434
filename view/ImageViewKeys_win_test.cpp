/*
 * Sends key messages straight to real image windows and checks what follows: the window's
 * rectangle, turns, region and place in the stacking order, the help window, or the calls its
 * owner records. HeldKeys sets Shift and Ctrl for these messages. The drag tests need the real
 * pointer and the system-wide Alt key instead. They open a target window, register a drop target
 * on it, wait in pointAt until targetProcedure has noted the pointer there, and only then press on
 * the image with PressedAlt in force.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <ole2.h>
#include <windowsx.h>

#include "resources/resource.h"
#include "base/LongPath_win.h"
#include "testsupport/FileDropTarget_win.h"
#include "testsupport/ImageViewTesting_win.h"

namespace {

// Holds Alt down as the keyboard does, so the system-wide key state sees it:
// a left press reads Alt there, as a key typed while another program has
// the focus never reaches this thread's own state under Wine.
class PressedAlt {
public:
    PressedAlt() { sendAlt(0); }
    // The key goes up system-wide, so without this Alt would stay down for the tests that follow.
    // Pumping lets the windows take the resulting messages before the test goes on.
    ~PressedAlt() {
        sendAlt(KEYEVENTF_KEYUP);
        pumpMessages();
    }
    // A copy would send a second key-up when it is destroyed, and could release Alt too early.
    PressedAlt(const PressedAlt&) = delete;
    PressedAlt& operator=(const PressedAlt&) = delete;

private:
    static void sendAlt(DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_MENU;
        input.ki.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
};

void placeAt(HWND window, int x, int y) {
    const RECT r = windowRect(window);
    MoveWindow(window, x, y, rectWidth(r), rectHeight(r), TRUE);
}

// Walks down the stacking order from other. Windows of other programs may lie between the two, so
// looking at the next window alone would not do. False also when window lies above.
bool isBelow(HWND window, HWND other) {
    for (HWND below = GetWindow(other, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == window) return true;
    }
    return false;
}

// The drop target's window notes where it last saw the pointer: the drag
// reads the pointer from the messages it takes, so the move onto the target
// must have arrived before the drag starts.
POINT gPointerSeen{-1, -1};

// The macros keep the sign of the coordinates, which can be negative for a window holding the
// capture.
LRESULT CALLBACK targetProcedure(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_MOUSEMOVE) gPointerSeen = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    return DefWindowProcW(window, msg, wp, lp);
}

// A 200 x 150 window at (700, 500) over everything.
HWND makeTargetWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = targetProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZavelTestDropTarget";
    // Registering fails when an earlier call has already made the class. The result is not needed,
    // since the class stays registered and the window is created from it all the same.
    RegisterClassW(&windowClass);
    return CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"drop here", WS_POPUP | WS_VISIBLE, 700, 500,
                           200, 150, nullptr, nullptr, windowClass.hInstance, nullptr);
}

// Puts the pointer on the target window's client point and waits until the
// window has seen it there.
void pointAt(int clientX, int clientY) {
    // The old position is forgotten and the pointer first sent to the screen's corner, so the
    // second SetCursorPos is a real move even if the pointer was already there. The target is a
    // popup without a frame, so client (100, 75) is screen (800, 575).
    gPointerSeen = {-1, -1};
    SetCursorPos(0, 0);
    pumpMessages();
    SetCursorPos(700 + clientX, 500 + clientY);
    pumpUntil([clientX, clientY] { return gPointerSeen.x == clientX && gPointerSeen.y == clientY; });
}

}  // namespace

TEST_F(ImageViewTest, ArrowsNudgeByTheStepOfTheModifiersHeldAtThePress) {
    ImageView* view = open(flatGif("nudge.gif", 40, 30, kRed));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    struct Case {
        const char* name;
        UINT key;
        bool shift, control;
        int dx, dy;
    };
    // The steps are 1 pixel alone, 4 with Shift, 10 with Ctrl and 32 with both: down with both
    // takes the top from 300 to 332.
    const Case cases[] = {
        {"left", VK_LEFT, false, false, -1, 0},     {"up with Shift", VK_UP, true, false, 0, -4},
        {"right with Ctrl", VK_RIGHT, false, true, 10, 0}, {"down with both", VK_DOWN, true, true, 0, 32},
        {"left with both", VK_LEFT, true, true, -32, 0},   {"right with Shift", VK_RIGHT, true, false, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeAt(window, 300, 300);
        // Made afresh in each round, so the modifiers of one case are gone before the next window
        // is placed.
        HeldKeys keys(c.shift, c.control);
        SendMessageW(window, WM_KEYDOWN, c.key, 0);
        const RECT r = windowRect(window);
        EXPECT_EQ(r.left, 300 + c.dx);
        EXPECT_EQ(r.top, 300 + c.dy);
        EXPECT_EQ(rectWidth(r), 40);
    }
}

// Shift let go while another window had the focus: this window never sees
// the release, and the next arrow must not go on counting it.
TEST_F(ImageViewTest, AShiftReleasedElsewhereNoLongerCounts) {
    ImageView* view = open(flatGif("nudge-shift.gif", 40, 30, kRed));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    placeAt(window, 300, 300);
    {
        // The window sees Shift go down, but is never sent a WM_KEYUP for it.
        HeldKeys keys(true, false);
        SendMessageW(window, WM_KEYDOWN, VK_SHIFT, 0);
    }
    HeldKeys none(false, false);
    SendMessageW(window, WM_KEYDOWN, VK_LEFT, 0);
    // A plain step from 300 ends at 299; a Shift still counted would give 296.
    EXPECT_EQ(windowRect(window).left, 299);
}

TEST_F(ImageViewTest, ArrowsStopWhereSixteenPixelsStayOnTheScreen) {
    ImageView* view = open(flatGif("nudge-edge.gif", 40, 30, kRed));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    const RECT area = workArea();
    struct Case {
        const char* name;
        int x, y;
        UINT key;
        int expectedX, expectedY;
    };
    // The first four windows already stand at the limit and must not move: at x = 16 - 40 = -24,
    // the 40-pixel window shows its last 16 columns. The fifth is 4 pixels short of the limit, so
    // a step of 32 is cut to 4. The expected values take the work area to begin at (0, 0).
    const Case cases[] = {
        {"right edge at 16", 16 - 40, 300, VK_LEFT, 16 - 40, 300},
        {"left edge at right - 16", area.right - 16, 300, VK_RIGHT, area.right - 16, 300},
        {"bottom edge at 16", 300, 16 - 30, VK_UP, 300, 16 - 30},
        {"top edge at bottom - 16", 300, area.bottom - 16, VK_DOWN, 300, area.bottom - 16},
        {"a step ends at the limit", area.right - 20, 300, VK_RIGHT, area.right - 16, 300},
    };
    HeldKeys both(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeAt(window, c.x, c.y);
        SendMessageW(window, WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(windowRect(window).left, c.expectedX);
        EXPECT_EQ(windowRect(window).top, c.expectedY);
    }
}

TEST_F(ImageViewTest, ShiftDuringACornerResizeLetsTheAspectGoAndItsReleaseBringsItBack) {
    ImageView* view = open(flatGif("resize-shift.gif", 200, 100, kRed));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    // Five pixels inside the bottom-right corner of the 200 x 100 window, near enough to start a
    // resize and not a move.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(195, 95));
    ASSERT_EQ(view->currentGesture(), Gesture::Resizing);
    {
        HeldKeys shift(true, false);
        SendMessageW(window, WM_KEYDOWN, VK_SHIFT, 0);
    }
    EXPECT_EQ(rectWidth(windowRect(window)), 200) << "Shift before any motion keeps the size";
    EXPECT_EQ(rectHeight(windowRect(window)), 100);
    // Asks for 300 x 240. The 2:1 picture keeps the width and takes half of it, 150, as its
    // height; the free size with Shift keeps the 240.
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 240));
    EXPECT_EQ(rectWidth(windowRect(window)), 300);
    EXPECT_EQ(rectHeight(windowRect(window)), 150) << "the image's aspect";
    {
        HeldKeys shift(true, false);
        SendMessageW(window, WM_KEYDOWN, VK_SHIFT, 0);
    }
    EXPECT_EQ(rectWidth(windowRect(window)), 300);
    EXPECT_EQ(rectHeight(windowRect(window)), 240) << "the free size under the mouse";
    SendMessageW(window, WM_KEYUP, VK_SHIFT, 0);
    EXPECT_EQ(rectHeight(windowRect(window)), 150) << "back to the aspect";
    // Asks for 10 x 10 with Shift. Each side is raised to 32 by itself; a picture held to 2:1
    // could not be 32 x 32.
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 10));
    EXPECT_EQ(rectWidth(windowRect(window)), 32) << "never below 32";
    EXPECT_EQ(rectHeight(windowRect(window)), 32);
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
}

TEST_F(ImageViewTest, LetterKeysTurnSinkAndCutTheBackground) {
    ImageView* lower = open(flatGif("keys-lower.gif", 200, 100, kBlue));
    ImageView* view = open(halvesGif("keys-upper.gif", 200, 100, kRed, kGreen));
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    struct Case {
        const char* name;
        UINT msg;
        WPARAM key;
        int turns, width;
        bool hasRegion;
    };
    // The cases run on one window and build on each other, so their order matters. Turns count
    // quarter turns clockwise from 0 to 3: left from 0 gives 3, then right gives 0. An odd count
    // stands the 200 x 100 picture upright, 100 wide. The last case expects the region left by the
    // one before it.
    const Case cases[] = {
        {"l turns left", WM_CHAR, 'l', 3, 100, false},  {"r turns right", WM_CHAR, 'r', 0, 200, false},
        {"R turns right", WM_CHAR, 'R', 1, 100, false}, {"L turns left", WM_CHAR, 'L', 0, 200, false},
        {"t cuts", WM_CHAR, 't', 0, 200, true},          {"T restores", WM_CHAR, 'T', 0, 200, false},
        {"0 cuts", WM_CHAR, '0', 0, 200, true},          {"P alone does nothing", WM_KEYDOWN, 'P', 0, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageW(window, c.msg, c.key, 0);
        EXPECT_EQ(view->turns(), c.turns);
        EXPECT_EQ(rectWidth(windowRect(window)), c.width);
        EXPECT_EQ(hasWindowRegion(window), c.hasRegion);
    }
    const struct {
        const char* name;
        UINT msg;
        WPARAM key;
    } sinks[] = {{"s", WM_CHAR, 's'}, {"S", WM_CHAR, 'S'}, {"keypad point", WM_KEYDOWN, VK_DECIMAL}};
    for (const auto& c : sinks) {
        SCOPED_TRACE(c.name);
        // The case before has left the window at the bottom, so it is raised again. The flags keep
        // its position and size and do not activate it.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_EQ(GetWindow(window, GW_HWNDNEXT), lower->window()) << "starts above";
        SendMessageW(window, c.msg, c.key, 0);
        EXPECT_TRUE(isBelow(window, lower->window())) << "sunk below";
    }
}

TEST_F(ImageViewTest, EscapeClosesTheWindowAndHelpKeysShowTheHelp) {
    HWND help = programResources().helpWindow;
    ASSERT_NE(help, nullptr);
    ImageView* view = open(flatGif("keys-help.gif", 40, 30, kRed));
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        UINT msg;
        WPARAM key;
    } cases[] = {{"F1", WM_KEYDOWN, VK_F1}, {"h", WM_CHAR, 'h'}, {"H", WM_CHAR, 'H'}, {"?", WM_CHAR, '?'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden before each key, so that only this key can have made it visible.
        ShowWindow(help, SW_HIDE);
        SendMessageW(view->window(), c.msg, c.key, 0);
        EXPECT_TRUE(IsWindowVisible(help));
    }
    // The help window belongs to the shared program resources and outlives this test, so it is
    // left hidden.
    ShowWindow(help, SW_HIDE);
    // The handle is copied first: Escape destroys the view, and view may not be used afterwards.
    HWND window = view->window();
    SendMessageW(window, WM_CHAR, VK_ESCAPE, 0);
    EXPECT_TRUE(owner->openViews().empty());
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ImageViewTest, CtrlPAsksTheOwnerForThePathListing) {
    ImageView* view = open(flatGif("list-a.gif", 40, 30, kRed));
    ASSERT_NE(view, nullptr);
    // Forgets what opening the window may have recorded, so the list must hold this one call and
    // nothing else.
    owner->clearCalls();
    {
        HeldKeys control(false, true);
        SendMessageW(view->window(), WM_KEYDOWN, 'P', 0);
    }
    EXPECT_EQ(owner->calls(), std::vector<std::string>{"listPaths"});
}

// The drop goes where the pointer is when the drag starts: with no button
// down, the first question already drops.
class DragOutTest : public ImageViewTest {
protected:
    // RegisterDragDrop works only on a thread where OLE has been initialised.
    void SetUp() override {
        ImageViewTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    }
    void TearDown() override {
        // In the reverse order of SetUp, so that the base fixture is taken down while OLE is still
        // running.
        ImageViewTest::TearDown();
        OleUninitialize();
    }
};

TEST_F(DragOutTest, AltPressDeliversThePathAndOnlyAFileReallyMovedClosesTheWindow) {
    const std::string destination = temporaryFolder() + "zavel-drag-dest";
    CreateDirectoryW(systemPath(destination).c_str(), nullptr);
    struct Case {
        const char* name;
        DWORD effect;          // the target's choice; 0 for a window that takes no drops
        bool moves;            // the target moves the file away
        bool closes;
    };
    const Case cases[] = {
        // A second drop delivered in one process does not arrive under
        // Wine: the copy and the refused move are driven from outside by
        // the end-to-end test.
        {"move", DROPEFFECT_MOVE, true, true},
        {"released over nothing", 0, false, false},
    };
    int caseIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because a move takes the file away.
        const std::string path = flatGif("drag-me.gif", 40, 30, kRed);
        // A file left by an earlier run would be in the way of the move.
        DeleteFileW(systemPath((destination + "\\drag-me.gif")).c_str());
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        placeAt(view->window(), 50, 50);
        HWND targetWindow = makeTargetWindow();
        ASSERT_NE(targetWindow, nullptr);
        FileDropTarget* target = new FileDropTarget(c.effect, c.moves ? destination : "");
        // The test keeps a reference of its own, so the target can still be questioned after
        // RevokeDragDrop has given up the one OLE held.
        target->AddRef();
        if (c.effect) {
            ASSERT_EQ(RegisterDragDrop(targetWindow, target), S_OK);
        }
        pointAt(100 + caseIndex++, 75);  // a new place each time, so the pointer moves
        {
            // Alt is down just for the press. Leaving the block releases it and runs the waiting
            // messages before anything is checked.
            PressedAlt alt;
            SendMessageW(view->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        }
        if (c.effect) RevokeDragDrop(targetWindow);
        // After a real move the view is gone, so the checks from here on use the test's own path
        // and never view.
        EXPECT_EQ(owner->openViews().empty(), c.closes);
        if (c.effect) {
            EXPECT_EQ(target->droppedPaths(), std::vector<std::string>{path});
            IDataObject* data = target->takeKeptData();
            ASSERT_NE(data, nullptr);
            // Release returns the references that remain, so 0 means the test held the last one.
            EXPECT_EQ(data->Release(), 0u) << "the program let go of every reference";
        }
        EXPECT_EQ(GetCapture(), nullptr);
        // Likewise 0 here: neither OLE nor the drag has kept the target.
        EXPECT_EQ(target->Release(), 0u);
        DestroyWindow(targetWindow);
        closeAll();
    }
    // RemoveDirectoryW removes only an empty folder, so the moved file has to go first.
    DeleteFileW(systemPath((destination + "\\drag-me.gif")).c_str());
    RemoveDirectoryW(systemPath(destination).c_str());
}

TEST_F(DragOutTest, BuiltInAndPastedPicturesOfferNoFile) {
    ImageView* error = open(writeTempFile("not-an-image.gif", {'n', 'o'}));
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(error->showsErrorImage());
    ImagePtr picture(newImageData());
    ASSERT_TRUE(picture && allocatePixels(*picture, 40, 30, 24));
    // Fills whole rows by their stride, which covers any padding at the end of a row as well as
    // the pixels.
    std::memset(picture->bits.get(), 0x80, imageStride(*picture) * 30);
    // The test owns this view. It is destroyed when the test's body ends, before TearDown shuts
    // OLE down.
    const std::unique_ptr<ImageView> pasted =
        ImageView::createPasted(owner.get(), programResources(), settings, std::move(picture), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pasted && pasted->showsPastedPicture());
    for (ImageView* view : {pasted.get(), error}) {  // the first drag of the test only arrives under Wine
        SCOPED_TRACE(view->imagePath());
        HWND targetWindow = makeTargetWindow();
        FileDropTarget* target = new FileDropTarget(DROPEFFECT_COPY, "");
        target->AddRef();
        ASSERT_EQ(RegisterDragDrop(targetWindow, target), S_OK);
        pointAt(100, 75);
        {
            PressedAlt alt;
            const RECT r = windowRect(view->window());
            // The press is in the middle of the window, away from the corners that resize. No drag
            // should take it, so the release after it ends whatever gesture it began.
            sendMouse(view->window(), WM_LBUTTONDOWN, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, MK_LBUTTON);
            sendMouse(view->window(), WM_LBUTTONUP, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0);
        }
        RevokeDragDrop(targetWindow);
        // The target is registered and accepts copies, so an empty list means that no file was
        // offered, not that one was refused.
        EXPECT_TRUE(target->droppedPaths().empty());
        EXPECT_EQ(target->Release(), 0u);
        DestroyWindow(targetWindow);
    }
}
