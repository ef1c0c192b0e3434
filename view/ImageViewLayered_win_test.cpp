// The painting of a picture with alpha that shows its shape: per-pixel alpha
// through UpdateLayeredWindow, with the opacity as its constant alpha, and
// back to plain painting over the checkerboard for its rectangle.
#include "testsupport/ImageViewTesting_win.h"

#include <cstdlib>
#include <string>

#include "image/Checkerboard.h"
#include "testsupport/ScreenColour_win.h"
#include "testsupport/PngBuilder.h"
#include "view/Opacity.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;
constexpr int kSoftFrom = 32;   // red at alpha 128 from this column on
constexpr int kClearFrom = 56;  // nothing from this column on
constexpr int kSoftAlpha = 128;

// Opaque red on the left, half-clear red on the right, clear at the edge.
std::string softEdgedPng(const char* name) {
    PngPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.colourType = 6;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint16_t alpha = x < kSoftFrom ? 255 : x < kClearFrom ? kSoftAlpha : 0;
            picture.samples.insert(picture.samples.end(), {255, 0, 0, alpha});
        }
    }
    return writeTempFile(name, buildPng(picture));
}

bool isNear(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

// Waits, bounded, until the screen shows `expected` at the window's client
// point; the colour last seen otherwise.
COLORREF awaitScreenColour(HWND window, int x, int y, COLORREF expected) {
    COLORREF seen = CLR_INVALID;
    pumpUntil([&] {
        seen = screenColourAt(screenPoint(window, x, y));
        return isNear(seen, expected);
    });
    return seen;
}

// Red at `alpha` scaled by the constant alpha: what a display that does not
// blend shows of a per-pixel window, the colours taken as they stand over black.
COLORREF overBlack(int alpha, int constantAlpha) {
    return RGB((255 * alpha / 255 * constantAlpha + 127) / 255, 0, 0);
}

// What the rectangle shows of the picture at (x, y): its pixel laid over the board.
COLORREF overBoard(const ImageData& picture, int x, int y) {
    const ImagePtr boarded(overCheckerboard(picture));
    const uint8_t* p = boarded->rows[y] + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

bool isLayered(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

struct Probe {
    const char* name;
    int x, y, alpha;
};
const Probe kProbes[] = {{"opaque", 10, 16, 255}, {"soft edge", 44, 16, kSoftAlpha}};

void expectPerPixelOnScreen(HWND window, int constantAlpha) {
    for (const Probe& probe : kProbes) {
        SCOPED_TRACE(probe.name);
        const COLORREF expected = overBlack(probe.alpha, constantAlpha);
        EXPECT_PRED2(isNear, awaitScreenColour(window, probe.x, probe.y, expected), expected);
    }
}

TEST_F(ImageViewTest, AnAlphaShapeIsPaintedWithPerPixelAlphaAndItsRectangleOverTheBoard) {
    ImageView* view = open(softEdgedPng("layered-soft.png"));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(view->isCutOut());
    EXPECT_TRUE(hasWindowRegion(window)) << "the region still decides the shape without a compositor";
    EXPECT_TRUE(view->paintsPerPixelAlpha());
    EXPECT_TRUE(isLayered(window));
    expectPerPixelOnScreen(window, 255);

    // The rectangle: painted as before, over the checkerboard, not layered.
    view->toggleTransparency(0, 0);
    EXPECT_FALSE(view->paintsPerPixelAlpha());
    EXPECT_FALSE(isLayered(window));
    for (const Probe& probe : kProbes) {
        SCOPED_TRACE(probe.name);
        const COLORREF expected = overBoard(*view->shownPicture(), probe.x, probe.y);
        EXPECT_PRED2(isNear, awaitScreenColour(window, probe.x, probe.y, expected), expected);
    }

    // And the shape again.
    view->toggleTransparency(0, 0);
    EXPECT_TRUE(view->paintsPerPixelAlpha());
    EXPECT_TRUE(isLayered(window));
    expectPerPixelOnScreen(window, 255);
}

TEST_F(ImageViewTest, TheOpacityOfAnAlphaShapeIsTheConstantAlphaOfItsPerPixelPainting) {
    ImageView* view = open(softEdgedPng("layered-opacity.png"));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    view->setOpacity(50);
    EXPECT_TRUE(view->paintsPerPixelAlpha());
    expectPerPixelOnScreen(window, opacityAlpha(50));

    // The rectangle takes the opacity as its layered attribute.
    view->toggleTransparency(0, 0);
    EXPECT_FALSE(view->paintsPerPixelAlpha());
    EXPECT_EQ(layeredAlpha(window), opacityAlpha(50));
    view->toggleTransparency(0, 0);
    view->setOpacity(100);
    EXPECT_TRUE(view->paintsPerPixelAlpha());
    EXPECT_TRUE(isLayered(window)) << "per-pixel alpha keeps the window layered at full opacity";
    expectPerPixelOnScreen(window, 255);
}

// One window, one picture after the other: each switch of the kind of
// layering leaves the window drawn and see-through as it should be.
TEST_F(ImageViewTest, AWindowSeeThroughKeepsItsOpacityAcrossPicturesWithAndWithoutAlpha) {
    const std::string plain = flatGif("layered-plain.gif", kWidth, kHeight, kBlue);
    ImageView* view = open(plain);
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    view->setOpacity(50);
    ASSERT_EQ(layeredAlpha(window), opacityAlpha(50));

    const std::string softEdged = softEdgedPng("layered-after-gif.png");
    view->loadImage(softEdged.c_str(), kNoAnchor, kNoAnchor);
    ASSERT_TRUE(pumpUntil([&] { return view->imagePath() == softEdged; }));
    EXPECT_TRUE(view->paintsPerPixelAlpha());
    expectPerPixelOnScreen(window, opacityAlpha(50));

    view->loadImage(plain.c_str(), kNoAnchor, kNoAnchor);
    ASSERT_TRUE(pumpUntil([&] { return view->imagePath() == plain; }));
    EXPECT_FALSE(view->paintsPerPixelAlpha());
    EXPECT_EQ(layeredAlpha(window), opacityAlpha(50));
    EXPECT_FALSE(hasWindowRegion(window));
}

TEST_F(ImageViewTest, AZoomedTurnedAndResizedAlphaShapeStaysPerPixelAtItsNewSize) {
    ImageView* view = open(softEdgedPng("layered-zoom.png"));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    view->rotate(true);
    view->rotate(false);
    view->resizeTo(RECT{100, 100, 100 + 2 * kWidth, 100 + 2 * kHeight}, true);
    ASSERT_EQ(imageSize(*view->shownPicture()), (Size{2 * kWidth, 2 * kHeight}));
    EXPECT_TRUE(view->paintsPerPixelAlpha());
    EXPECT_EQ(rectWidth(windowRect(window)), 2 * kWidth);
    for (const Probe& probe : kProbes) {
        SCOPED_TRACE(probe.name);
        const COLORREF expected = overBlack(probe.alpha, 255);
        EXPECT_PRED2(isNear, awaitScreenColour(window, 2 * probe.x, 2 * probe.y, expected), expected);
    }
}

}  // namespace
