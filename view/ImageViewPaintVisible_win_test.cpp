// A picture far larger than the screen is painted only where the screen can
// show it. Whatever part the window's place brings on screen, and after a
// move that brings another part, the screen shows the picture's own pixels,
// right up to the edges of what was visible before.
#include "testsupport/ImageViewTesting_win.h"

#include <memory>

#include "testsupport/ScreenColour_win.h"

namespace {

// Every pixel of the 24- and 32-bit pictures tells where it lies (up to 4095
// across and down).
COLORREF colourAt(int x, int y) { return RGB(((x >> 8) << 4) | (y >> 8), y & 0xFF, x & 0xFF); }

// The 8-bit picture's colours are all different; a pixel one column or one
// row out shows another.
int indexOf8(int x, int y) { return (x + 3 * y) & 0xFF; }
COLORREF paletteColour(int index) { return RGB(index, 255 - index, (index * 37) & 0xFF); }

ImagePtr pattern(int width, int height, int bitCount) {
    ImagePtr picture(newImageData());
    if (!picture || !allocatePixels(*picture, width, height, bitCount)) return nullptr;
    if (bitCount == 8) {
        picture->bmiHeader.biClrUsed = kColourTableSize;
        for (int i = 0; i < kColourTableSize; ++i) {
            const COLORREF colour = paletteColour(i);
            picture->bmiColors[i] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
        }
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture->rows[y];
        for (int x = 0; x < width; ++x) {
            if (bitCount == 8) {
                row[x] = static_cast<uint8_t>(indexOf8(x, y));
            } else {
                // A 32-bit picture is opaque: over the checkerboard it shows
                // its own colours.
                const COLORREF colour = colourAt(x, y);
                uint8_t* pixel = row + (bitCount / 8) * x;
                pixel[0] = GetBValue(colour);
                pixel[1] = GetGValue(colour);
                pixel[2] = GetRValue(colour);
                if (bitCount == 32) pixel[3] = 255;
            }
        }
    }
    return picture;
}

COLORREF expectedAt(int bitCount, int x, int y) {
    return bitCount == 8 ? paletteColour(indexOf8(x, y)) : colourAt(x, y);
}

// Pixels trail the window: waits, bounded, until the screen shows `expected`
// at `at`; the colour last seen otherwise.
COLORREF awaitScreenColour(POINT at, COLORREF expected) {
    COLORREF seen = CLR_INVALID;
    pumpUntil([&] {
        seen = screenColourAt(at);
        return seen == expected;
    });
    return seen;
}

}  // namespace

TEST_F(ImageViewTest, APictureLargerThanTheScreenShowsItsOwnPixelsWhereverItIsMoved) {
    const int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const POINT screenOrigin{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
    // Two screens and a margin each way: both places below leave picture
    // beyond every edge of the screen.
    const int width = 2 * screenWidth + 200;
    const int height = 2 * screenHeight + 200;
    // The window's top-left, from the screen's: first half a screen up and
    // left, then a whole one, which brings on screen the part just beyond
    // the bottom-right corner of what showed before.
    const POINT places[] = {{-screenWidth / 2, -screenHeight / 2}, {-screenWidth, -screenHeight}};
    // Screen points, from the screen's top-left: its corners and centre, and
    // around the point where the first place's visible part ended.
    const int midX = screenWidth / 2;
    const int midY = screenHeight / 2;
    const POINT probes[] = {{0, 0},
                            {screenWidth - 1, 0},
                            {0, screenHeight - 1},
                            {screenWidth - 1, screenHeight - 1},
                            {midX - 1, midY - 1},
                            {midX, midY},
                            {midX - 1, midY},
                            {midX, midY - 1},
                            {screenWidth - 1, midY},
                            {midX, screenHeight - 1}};
    for (const int bitCount : {24, 8, 32}) {
        SCOPED_TRACE(testing::Message() << bitCount << "-bit picture");
        ImagePtr picture = pattern(width, height, bitCount);
        ASSERT_NE(picture, nullptr);
        std::unique_ptr<ImageView> view =
            ImageView::create(nullptr, programResources(), settings, "pattern", std::move(picture), SW_SHOWNOACTIVATE);
        ASSERT_NE(view, nullptr);
        HWND window = view->window();
        // A picture with alpha opens in its shape: its rectangle is the one
        // painted over the checkerboard.
        if (bitCount == 32) view->toggleTransparency(0, 0);
        ASSERT_FALSE(view->paintsPerPixelAlpha());
        for (const POINT& place : places) {
            SCOPED_TRACE(testing::Message() << "window at " << place.x << ", " << place.y);
            SetWindowPos(window, HWND_TOP, screenOrigin.x + place.x, screenOrigin.y + place.y, 0, 0,
                         SWP_NOSIZE | SWP_NOACTIVATE);
            UpdateWindow(window);
            for (const POINT& probe : probes) {
                const int x = probe.x - place.x;
                const int y = probe.y - place.y;
                const COLORREF expected = expectedAt(bitCount, x, y);
                const COLORREF seen = awaitScreenColour({screenOrigin.x + probe.x, screenOrigin.y + probe.y}, expected);
                EXPECT_EQ(seen, expected)
                    << "picture pixel " << x << ", " << y << " at screen " << probe.x << ", " << probe.y;
            }
        }
        view.reset();
        DestroyWindow(window);
        pumpMessages();
    }
}

// A picture smaller than the smallest window does not cover its client area:
// the rest shows the window's background, not whatever the screen held.
TEST_F(ImageViewTest, TheMarginBeyondATinyPictureShowsTheBackground) {
    ImageView* view = open(flatGif("tiny-red.gif", 4, 4, kRed));
    ASSERT_NE(view, nullptr);
    HWND window = view->window();
    RECT client;
    GetClientRect(window, &client);
    ASSERT_GT(client.right, 8) << "the window is wider than the picture";
    const COLORREF background = RGB(128, 128, 128);  // the class's grey brush
    struct Probe {
        const char* name;
        POINT client;
        COLORREF expected;
    };
    const Probe probes[] = {{"picture", {1, 1}, RGB(255, 0, 0)},
                            {"right of it", {client.right - 2, 1}, background},
                            {"below it", {1, client.bottom - 2}, background}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        const POINT at = screenPoint(window, probe.client.x, probe.client.y);
        EXPECT_EQ(awaitScreenColour(at, probe.expected), probe.expected);
    }
}
