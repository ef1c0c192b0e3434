// Opacity, click-through and the wheel on real image windows.
#include <gtest/gtest.h>

#include "testsupport/ImageViewTesting_win.h"

namespace {

LONG_PTR extendedStyle(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE); }

void typeCharacter(HWND window, char character) {
    SendMessageW(window, WM_CHAR, static_cast<WPARAM>(character), 1);
}

// A wheel message as the system posts it: the keys held and the travel in
// the high word, the pointer in screen coordinates.
void postWheel(HWND window, int delta, POINT screen, bool control) {
    const WPARAM keys = control ? MK_CONTROL : 0;
    // Negative travel must fit the unsigned high word: -240 goes through short to the word 0xFF10,
    // which still reads as -240 when taken back as a signed 16-bit value.
    PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                 MAKELPARAM(screen.x, screen.y));
}

}  // namespace

TEST_F(ImageViewTest, OpacityStepsReachTheWindowWhichIsLayeredOnlyBelowAHundred) {
    ImageView* view = open(flatGif("looks-opacity.gif", 120, 90, kRed));
    ASSERT_TRUE(view);
    HWND window = view->window();
    EXPECT_EQ(layeredAlpha(window), -1) << "an opaque window is not layered";
    struct Step {
        const char* keys;
        int opacity;
    };
    // The view is not reset between steps, so each one starts from the opacity the last one left:
    // 100, 90, 70, 10, 20, 100. The long runs press more often than needed, to show that the
    // opacity stops at 10 and at 100.
    const Step steps[] = {{"[", 90}, {"[[", 70}, {"[[[[[[[[", 10}, {"]", 20}, {"]]]]]]]]]]", 100}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        for (const char* key = step.keys; *key; ++key) typeCharacter(window, *key);
        EXPECT_EQ(view->opacityPercent(), step.opacity);
        // At 100 a plain GIF without click-through has no reason left for layering, so applyLooks
        // takes the style away and the helper gives -1.
        EXPECT_EQ(layeredAlpha(window), step.opacity == 100 ? -1 : opacityAlpha(step.opacity));
    }
}

TEST_F(ImageViewTest, ControlAndTheWheelStepTheOpacityOfTheImageUnderThePointer) {
    ImageView* view = open(flatGif("looks-wheel-opacity.gif", 120, 90, kGreen));
    ASSERT_TRUE(view);
    HWND window = view->window();
    MoveWindow(window, 200, 200, 120, 90, TRUE);
    // onMouseWheel looks up the window at the pointer, so a window lying on top would take the
    // wheel instead.
    bringToTop(window);
    // Two notches of 120 backwards take two steps of 10 off 100; the point is the middle of the
    // window just moved to (200, 200).
    postWheel(window, -240, {260, 245}, true);
    pumpUntil([view] { return view->opacityPercent() == 80; });
    EXPECT_EQ(view->opacityPercent(), 80);
    EXPECT_EQ(layeredAlpha(window), opacityAlpha(80));
    const RECT r = windowRect(window);
    EXPECT_EQ(rectWidth(r), 120) << "Ctrl and the wheel do not zoom";
}

TEST_F(ImageViewTest, ClickThroughSetsAndClearsTheStylesThatLetTheMouseThrough) {
    ImageView* view = open(flatGif("looks-click-through.gif", 120, 90, kBlue));
    ASSERT_TRUE(view);
    HWND window = view->window();
    typeCharacter(window, 'o');
    EXPECT_TRUE(view->isClickThrough());
    EXPECT_TRUE(isClickThroughWindow(window));
    EXPECT_EQ(layeredAlpha(window), 255) << "click-through alone keeps the picture opaque";
    typeCharacter(window, '[');
    EXPECT_EQ(layeredAlpha(window), opacityAlpha(90));
    // Layering has two independent reasons here: without click-through, the opacity of 90 still
    // keeps it.
    view->setClickThrough(false);
    EXPECT_EQ(extendedStyle(window) & WS_EX_TRANSPARENT, 0);
    EXPECT_EQ(layeredAlpha(window), opacityAlpha(90)) << "still see-through";
    typeCharacter(window, ']');
    EXPECT_EQ(extendedStyle(window) & (WS_EX_LAYERED | WS_EX_TRANSPARENT), 0);
}

// A burst of notches zooms once, by 1.25 a notch, the image point under the
// pointer staying there; the wheel goes to the image under the pointer even
// when the system gave it to another window.
TEST_F(ImageViewTest, TheWheelZoomsTheImageUnderThePointerAroundThePointer) {
    ImageView* focus = open(flatGif("looks-wheel-focus.gif", 100, 100, kWhite));
    ImageView* view = open(halvesGif("looks-wheel-zoom.gif", 400, 300, kRed, kBlue));
    ASSERT_TRUE(focus && view);
    // Placed clear of the pointer, so that a wheel message sent to this window has to be handed on
    // to the other.
    MoveWindow(focus->window(), 600, 500, 100, 100, TRUE);
    MoveWindow(view->window(), 100, 100, 400, 300, TRUE);
    bringToTop(view->window());
    const POINT pointer{200, 175};  // a quarter across, a quarter down
    // The three notches are gathered into one zoom: 1.25 cubed is about 1.953, which makes 781 of
    // 400 and 586 of 300. A single notch would give a width of 500.
    for (int notch = 0; notch < 3; ++notch) postWheel(focus->window(), 120, pointer, false);
    pumpUntil([view] { return rectWidth(windowRect(view->window())) != 400; });
    const RECT zoomed = windowRect(view->window());
    EXPECT_EQ(rectWidth(zoomed), 781);
    EXPECT_EQ(rectHeight(zoomed), 586);
    // The window edges are whole pixels, so the quarter point may be off by one.
    EXPECT_NEAR(pointer.x - zoomed.left, 0.25 * 781, 1.0);
    EXPECT_NEAR(pointer.y - zoomed.top, 0.25 * 586, 1.0);
    EXPECT_TRUE(view->showsDerivedImage());
    ASSERT_TRUE(view->shownPicture());
    EXPECT_EQ(imageSize(*view->shownPicture()), (Size{781, 586}));
    EXPECT_EQ(rectWidth(windowRect(focus->window())), 100) << "the window the system chose stays as it was";

    // About 17 notches would bring 586 down to 16; the rest must change nothing. The height is
    // checked because it is the shorter side and meets the limit first.
    for (int notch = 0; notch < 40; ++notch) postWheel(view->window(), -120, pointer, false);
    pumpUntil([view] { return rectHeight(windowRect(view->window())) == 16; });
    EXPECT_EQ(rectHeight(windowRect(view->window())), 16) << "smaller stops at 16 pixels";
}
