// The view manager with its icon bar: events sent to the real bar window
// reach the commands, the menu's toggles flip the settings and their check
// marks, the settings broadcast acts on the top image, and the two-image
// buttons follow the number of open images.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "base/SharedSettings_win.h"
#include "app/ViewManager_win.h"
#include "image/GifDecoder.h"
#include "resources/resource.h"
#include "testsupport/ImageViewTesting_win.h"
#include "testsupport/WinTestSupport_win.h"

namespace {

// Searches the button table backwards, from command to button. A command without a button fails
// the test but still returns 0, so the caller carries on with the first column.
int buttonOf(int command) {
    for (const ButtonBinding& binding : kButtonBindings) {
        if (findCommand(binding.commandName) == command) return binding.button;
    }
    ADD_FAILURE() << "no button for command " << command;
    return 0;
}

// The point is in the artwork's pixels and is used unchanged as a client coordinate, so these
// tests count on a bar drawn at its unscaled size.
POINT middleOfButton(int button) { return {(kStripColumns[button].left + kStripColumns[button].right) / 2, 8}; }

// Reads what is really on the screen, so the bar must be visible and its painting done; callers
// pump the messages first.
COLORREF barPixel(HWND bar, POINT client) {
    HDC dc = GetDC(bar);
    const COLORREF c = GetPixel(dc, client.x, client.y);
    ReleaseDC(bar, dc);
    return c;
}

// Each byte of a strip's row is an index into its colour table, so the colour takes two steps. The
// result has the form GetPixel returns and can be compared with it directly.
COLORREF stripColour(const ImageData& strip, POINT at) {
    const RgbQuad& c = strip.bmiColors[strip.rows[at.y][at.x]];
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

// Decodes the built-in GIF afresh on each call and hands its ownership to the caller; the result
// is null when decoding fails.
ImagePtr decodedStrip(int id) {
    const std::vector<uint8_t> bytes = builtinGifBytes(id);
    return ImagePtr(loadGifData(bytes.data(), static_cast<int>(bytes.size())));
}

// A pixel of the button whose colour tells the active look from the
// inactive one, found in the artwork itself.
POINT telltalePixel(int button) {
    // The search leaves out the button's edges, taking rows 1 to 14 and columns from left + 1 to
    // right - 1, and stops at the first pixel that differs. (-1, -1) means that a strip did not
    // decode or that the two looks are alike.
    ImagePtr normal = decodedStrip(IDG_BAR_NORMAL);
    ImagePtr inactive = decodedStrip(IDG_BAR_INACTIVE);
    if (!normal || !inactive) return {-1, -1};
    for (int y = 1; y < 15; ++y) {
        for (int x = kStripColumns[button].left + 1; x < kStripColumns[button].right; ++x) {
            if (stripColour(*normal, {x, y}) != stripColour(*inactive, {x, y})) return {x, y};
        }
    }
    return {-1, -1};
}

class ViewManagerCommandsTest : public ::testing::Test {
protected:
    // A quit message left in this thread's queue by an earlier test would be taken for one from
    // this test, so it is removed before the manager is made.
    void SetUp() override {
        takeQuitMessage();
        makeManager();
    }
    void TearDown() override {
        while (manager && !manager->openViews().empty()) manager->closeImage(manager->openViews().front().get());
        // The images are closed while their manager still exists. After it is gone, the remaining
        // messages are handled, and a quit message that the closing posted is taken away last.
        manager.reset();
        pumpMessages();
        takeQuitMessage();
    }
    void makeManager() {
        manager.reset();  // one bar at a time: the class is registered once
        // The manager gets the fixture's settings, not fresh ones, so a test can change them and
        // call this again to see set-up start from other values.
        manager = std::make_unique<ViewManager>(programResources(), settings);
        ASSERT_TRUE(manager->setUp(GetModuleHandleW(nullptr)));
        // A new manager has a new bar window, so the handle must be read again each time.
        bar = manager->iconBarWindow();
        pumpMessages();
    }
    // Opens the image without activating it and lets the messages that follow run before the view
    // is looked up. An empty path opens the splash.
    ImageView* open(const std::string& path) {
        HWND window = manager->openImage(path.c_str(), SW_SHOWNOACTIVATE);
        pumpMessages();
        return ImageView::fromWindow(window);
    }
    // Takes the mode apart into what the mouse would report: the right-click bit picks the
    // messages, the Shift bit goes into the key flags. The press and release are sent and so
    // handled at once; the pump then handles what they posted.
    void clickButton(int command, int mode) {
        const POINT at = middleOfButton(buttonOf(command));
        const bool right = (mode & kRightClick) != 0;
        const WPARAM keys = (mode & kShiftLeftClick) ? MK_SHIFT : 0;
        SendMessageW(bar, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys, MAKELPARAM(at.x, at.y));
        SendMessageW(bar, right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
        pumpMessages();
    }
    bool isChecked(int menuId) const {
        return (GetMenuState(manager->mainMenuHandle(), static_cast<UINT>(menuId), MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    // Declared before the manager so that it is destroyed after it, since the manager uses these
    // settings as long as it lives.
    SharedSettings settings{kWin32SettingsPlatform};
    std::unique_ptr<ViewManager> manager;
    HWND bar = nullptr;
};

TEST_F(ViewManagerCommandsTest, RotateTurnsTheTopImageByTheButtonAndItsMode) {
    struct Case {
        const char* name;
        int mode;
        // A single turn counter-clockwise counts as 3, because turns are counted clockwise only.
        int turns;  // clockwise quarter turns afterwards
    };
    const Case cases[] = {
        {"left click turns counter-clockwise", kLeftClick, 3},
        {"right click turns clockwise", kRightClick, 1},
        {"Shift-click turns clockwise", kShiftLeftClick, 1},
        {"Shift with the right button does nothing", kShiftRightClick, 0},
    };
    const std::string path = halvesGif("rotate-60x20.gif", 60, 20, kRed, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is opened twice, and the image opened last lies on top. The lower one
        // shows whether the command reached more than the top image.
        ImageView* below = open(path);
        ImageView* top = open(path);
        ASSERT_NE(top, nullptr);
        ASSERT_EQ(manager->topImageWindow(), top->window());
        clickButton(kCommandRotate, c.mode);
        EXPECT_EQ(top->turns(), c.turns);
        EXPECT_EQ(below->turns(), 0) << "only the top image turns";
        manager->closeImage(top);
        manager->closeImage(below);
        // Closing the images may leave a quit message behind, which must not reach the next case.
        takeQuitMessage();
    }
}

TEST_F(ViewManagerCommandsTest, ButtonsActOnTheTopImage) {
    ImageView* view = open(halvesGif("top-200x100.gif", 200, 100, kRed, kBlue));
    ASSERT_NE(view, nullptr);

    // The view starts as a plain rectangle without a window region, so having one shows that the
    // first click took effect.
    clickButton(kCommandTransparent, kLeftClick);
    EXPECT_TRUE(hasWindowRegion(view->window())) << "the background at the corner is cut away";
    clickButton(kCommandTransparent, kLeftClick);
    EXPECT_FALSE(hasWindowRegion(view->window())) << "a second click gives back the rectangle";

    clickButton(kCommandSizeScreen, kLeftClick);
    RECT box = workArea();
    // The 16 repeats kScreenFitMargin, which is private to the command code; the two must be
    // changed together.
    InflateRect(&box, -16, -16);
    const RECT fitted = windowRect(view->window());
    EXPECT_GE(fitted.left, box.left);
    EXPECT_GE(fitted.top, box.top);
    EXPECT_LE(fitted.right, box.right);
    EXPECT_LE(fitted.bottom, box.bottom);
    // The image is twice as wide as high, so its width is the limit on a work area less wide than
    // that. In a box of 1888 x 1008 it becomes 1888 x 944.
    EXPECT_EQ(rectWidth(fitted), rectWidth(box)) << "the wide image fills the box's width";
    // The height is doubled for the comparison and a rounding error with it, so 2 allows the
    // height to be off by one pixel.
    EXPECT_NEAR(rectHeight(fitted) * 2, rectWidth(fitted), 2) << "and keeps its shape";

    // Makes sure that no quit message is waiting beforehand, so the one found after the click must
    // come from the Close button.
    EXPECT_FALSE(takeQuitMessage());
    clickButton(kCommandClose, kLeftClick);
    EXPECT_TRUE(takeQuitMessage());
}

// No image is open, so the clicks have nothing to resize and the stored factor alone is checked.
TEST_F(ViewManagerCommandsTest, ZoomButtonsSetTheGroupFactor) {
    struct Case {
        const char* name;
        int command;
        int before, after;
    };
    const Case cases[] = {
        {"1/8 sets eight", kCommandZoomAllEighth, 3, 8},
        {"bigger steps down", kCommandSizeBigger, 3, 2},
        {"bigger at two shows actual size, keeping two", kCommandSizeBigger, 2, 2},
        {"smaller steps up", kCommandSizeSmaller, 8, 9},
        {"smaller stops at ten", kCommandSizeSmaller, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, so that each case starts from its own factor and not from what the case
        // before it left.
        manager->zoomFactor = c.before;
        clickButton(c.command, kLeftClick);
        EXPECT_EQ(manager->zoomFactor, c.after);
    }
}

TEST_F(ViewManagerCommandsTest, AKeyOnTheBarActsOnTheTopImage) {
    const std::string path = flatGif("key-40x40.gif", 40, 40, kRed);
    ImageView* below = open(path);
    ImageView* top = open(path);
    ASSERT_NE(top, nullptr);
    // The handle is taken now because closing destroys the view, and the pointer to it must not be
    // used afterwards.
    HWND topWindow = top->window();
    SendMessageW(bar, WM_KEYDOWN, VK_ESCAPE, 0);
    // The bar posts the key on to the image, so the window is still there when SendMessage
    // returns; the messages must be pumped until it closes.
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(topWindow); })) << "Escape closes the top image";
    ASSERT_EQ(manager->openViews().size(), 1u);
    EXPECT_EQ(manager->openViews().front().get(), below);
}

// The three paths are sent without pumping in between, so they pile up before they are opened, and
// the final order shows that none overtook another.
TEST_F(ViewManagerCommandsTest, PathsHandedToTheBarOpenInOrder) {
    const std::vector<std::string> paths = {flatGif("first.gif", 30, 30, kRed), flatGif("second.gif", 40, 30, kBlue),
                                            flatGif("third.gif", 50, 30, kRed)};
    for (const std::string& p : paths) {
        // The size counts the terminating zero, so the receiver gets a complete C string. The cast
        // is needed only because the structure's pointer is not const.
        COPYDATASTRUCT data{0, static_cast<DWORD>(p.size() + 1), const_cast<char*>(p.c_str())};
        SendMessageW(bar, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    // Handing over a path does not open it at once, so the views are waited for before they are
    // compared.
    ASSERT_TRUE(pumpUntil([&] { return manager->openViews().size() == paths.size(); }));
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(manager->openViews()[i]->imagePath(), paths[i]);
        EXPECT_TRUE(IsWindowVisible(manager->openViews()[i]->window()));
    }
}

TEST_F(ViewManagerCommandsTest, MenuTogglesFlipTheirOptionAndCheckMark) {
    struct Case {
        const char* name;
        int menuId;
        int32_t SharedSettings::*option;
    };
    const Case cases[] = {
        {"Suppress Zoom", IDM_SUPPRESS_ZOOM, &SharedSettings::suppressZoom},
        {"Stay Open", IDM_STAY_OPEN, &SharedSettings::stayOpen},
        {"Stay On Top", IDM_STAY_ON_TOP, &SharedSettings::stayOnTop},
        {"Right Click Closes", IDM_RIGHT_CLICK_CLOSES, &SharedSettings::rightClickCloses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool startsOn = settings.*c.option != 0;
        EXPECT_EQ(isChecked(c.menuId), startsOn) << "the mark starts with the option";
        // Two flips bring each option back to where it started, so one case leaves nothing behind
        // for the next.
        for (int flip = 1; flip <= 2; ++flip) {
            SendMessageW(bar, WM_COMMAND, static_cast<WPARAM>(c.menuId), 0);
            // An option that starts on is expected off after the first flip and on after the
            // second; one that starts off goes the other way.
            const bool on = (flip == 1) != startsOn;
            EXPECT_EQ(settings.*c.option != 0, on);
            EXPECT_EQ(isChecked(c.menuId), on);
        }
    }
    EXPECT_FALSE(isChecked(IDM_SLIDE_SHOW));
    // The slide show's mark is no settings toggle: it changes when the manager is told whether the
    // show runs.
    manager->setSlideShowCheck(true);
    EXPECT_TRUE(isChecked(IDM_SLIDE_SHOW));
}

TEST_F(ViewManagerCommandsTest, StayOnTopAndStayOpenChangeTheBar) {
    // Asks the window itself and not the setting, so it shows whether the change reached the bar.
    auto isTopmost = [&] { return (GetWindowLongW(bar, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    // The default settings have the option on, so the first command below switches it off and the
    // second on again.
    ASSERT_TRUE(isTopmost());
    SendMessageW(bar, WM_COMMAND, IDM_STAY_ON_TOP, 0);
    pumpMessages();
    EXPECT_FALSE(isTopmost());
    // Another window comes up over the bar; turned back on, the bar rises
    // above it. The z-order is what is read: Wine does not report the
    // extended style again after the second change.
    HWND other = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    SendMessageW(bar, WM_COMMAND, IDM_STAY_ON_TOP, 0);
    pumpMessages();
    // GW_HWNDNEXT leads downwards in the z-order. Starting at the bar, the walk meets the other
    // window only if that lies below; otherwise it ends at null and the comparison fails.
    HWND above = bar;
    while (above && above != other) above = GetWindow(above, GW_HWNDNEXT);
    EXPECT_EQ(above, other) << "the bar lies above the other window";
    DestroyWindow(other);

    // The background of the menu button, in the artwork and on the screen.
    ImagePtr normal = decodedStrip(IDG_BAR_NORMAL);
    ASSERT_TRUE(normal);
    const COLORREF light = RGB(181, 165, 90);
    POINT background{-1, -1};
    // Looks along row 8 of the menu button for the first pixel of the background colour. Finding
    // none leaves x at -1, which the assertion below catches before the point is used.
    for (int x = menuButtonLeft() + 1; x < menuButtonLeft() + 30 && background.x < 0; ++x) {
        if (stripColour(*normal, {x, 8}) == light) background = {x, 8};
    }
    ASSERT_GE(background.x, 0);
    EXPECT_EQ(barPixel(bar, background), light);
    SendMessageW(bar, WM_COMMAND, IDM_STAY_OPEN, 0);
    pumpMessages();
    // The pixel that had the artwork's light colour must now have the quiet one, and the second
    // toggle must bring back the first colour exactly.
    EXPECT_EQ(barPixel(bar, background), RGB(kStayOpenBarColour.red, kStayOpenBarColour.green, kStayOpenBarColour.blue));
    SendMessageW(bar, WM_COMMAND, IDM_STAY_OPEN, 0);
    pumpMessages();
    EXPECT_EQ(barPixel(bar, background), light);
}

TEST_F(ViewManagerCommandsTest, SetUpChecksRightClickClosesWhenItIsOn) {
    settings.rightClickCloses = 1;
    settings.stayOnTop = 0;
    // The fixture has already set up a manager with the default settings, and the marks are set
    // from the options during set-up, so a second manager is needed to see the changed values.
    makeManager();
    EXPECT_TRUE(isChecked(IDM_RIGHT_CLICK_CLOSES));
    EXPECT_FALSE(isChecked(IDM_STAY_ON_TOP));
}

TEST_F(ViewManagerCommandsTest, TheTransparencyBroadcastReshapesTheTopImage) {
    ImageView* view = open(halvesGif("broadcast-80x40.gif", 80, 40, kRed, kBlue));
    ASSERT_NE(view, nullptr);
    // The message carries the subscriber id first and the change second. Id 2 is not the bar's, so
    // barSettingsChanged returns before it touches the image.
    SendMessageW(bar, kSettingsChangedMessage, 2, kTransparencyChanged);
    EXPECT_FALSE(hasWindowRegion(view->window())) << "another subscriber id is not the bar's";
    settings.notify(kTransparencyChanged, bar);
    EXPECT_FALSE(hasWindowRegion(view->window())) << "the bar as sender is not told";
    // With null as the sender no subscriber is left out, so the bar hears of the change and
    // reshapes its top image.
    settings.notify(kTransparencyChanged, nullptr);
    EXPECT_TRUE(hasWindowRegion(view->window()));
}

TEST_F(ViewManagerCommandsTest, TwoImageButtonsFollowTheNumberOfImages) {
    const int commands[] = {kCommandTab, kCommandTile, kCommandPullTogether};
    // Compares the screen with the normal artwork at a pixel where the two looks differ; at
    // another pixel an inactive button could pass for an active one.
    auto looksActive = [&](int command) {
        const POINT at = telltalePixel(buttonOf(command));
        ImagePtr normal = decodedStrip(IDG_BAR_NORMAL);
        return barPixel(bar, at) == stripColour(*normal, at);
    };
    auto expectAll = [&](bool active, const char* when) {
        for (int command : commands) {
            EXPECT_EQ(looksActive(command), active) << kCommands[command].name << " " << when;
        }
        // Rotate does not depend on the number of images, so it shows that the buttons are
        // switched one by one and the bar is not dimmed as a whole.
        EXPECT_TRUE(looksActive(kCommandRotate)) << "other buttons stay active " << when;
    };
    const std::string path = flatGif("count-30x30.gif", 30, 30, kRed);
    expectAll(false, "at set-up");
    ImageView* first = open(path);
    expectAll(false, "with one image");
    open(path);
    expectAll(true, "with two images");
    open(path);
    // Going from three images to two must leave the buttons active: what counts is how many are
    // left, not that one was closed.
    manager->closeImage(first);
    expectAll(true, "with two left of three");
    manager->closeImage(manager->openViews().front().get());
    expectAll(false, "with one left");
    open(path);
    expectAll(true, "with two again");
}

TEST_F(ViewManagerCommandsTest, AnImageTakingTheFocusShowsTheHiddenBar) {
    ImageView* view = open(flatGif("focus-30x30.gif", 30, 30, kRed));
    ASSERT_NE(view, nullptr);
    ShowWindow(bar, SW_HIDE);
    // The focus is taken away first, because setting it to a window that already has it sends no
    // focus message, and that message is what should bring the bar back.
    SetFocus(nullptr);
    pumpMessages();
    ASSERT_FALSE(IsWindowVisible(bar));
    SetForegroundWindow(view->window());
    SetFocus(view->window());
    pumpMessages();
    EXPECT_EQ(GetFocus(), view->window());
    EXPECT_TRUE(IsWindowVisible(bar));
}

TEST_F(ViewManagerCommandsTest, ClosingTheSplashKeepsTheProgramWithItsBar) {
    // The empty path gives the splash, the only view here, so closing it leaves no image open
    // while the bar keeps the program running.
    ImageView* splash = open("");
    ASSERT_NE(splash, nullptr);
    manager->closeImage(splash);
    EXPECT_FALSE(takeQuitMessage());
    EXPECT_TRUE(IsWindowVisible(bar));
}

}  // namespace

// The hot key a program holds while its bar is up: Ctrl+Alt+O, typed as
// the keyboard types it, makes every click-through image clickable again.
TEST_F(ViewManagerCommandsTest, TheHotKeyReleasesEveryClickThroughImage) {
    ImageView* a = open(flatGif("hot-key-a.gif", 60, 50, kRed));
    ImageView* b = open(flatGif("hot-key-b.gif", 60, 50, kGreen));
    ASSERT_TRUE(a && b);
    for (ImageView* view : {a, b}) view->setClickThrough(true);
    const WORD keys[] = {VK_CONTROL, VK_MENU, 'O'};
    INPUT inputs[6] = {};
    for (int i = 0; i < 3; ++i) {
        // Filled from both ends, so the keys are released in reverse order: Ctrl, Alt and O go
        // down as inputs 0 to 2, then O, Alt and Ctrl come up as 3 to 5.
        inputs[i].type = inputs[5 - i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = inputs[5 - i].ki.wVk = keys[i];
        inputs[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    // The input goes through the system like real typing, which is what triggers a registered hot
    // key; key messages sent to the bar would not.
    SendInput(6, inputs, sizeof(INPUT));
    // The hot key arrives as a message later, hence the wait. Its result is not used, since the
    // check below asks the windows themselves.
    pumpUntil([a, b] { return !a->isClickThrough() && !b->isClickThrough(); });
    EXPECT_FALSE(isClickThroughWindow(a->window()) || isClickThroughWindow(b->window()));
}
