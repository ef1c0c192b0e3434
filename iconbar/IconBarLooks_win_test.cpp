// What the icon bar shows, read back from its window's pixels, what its
// tooltip does, and that painting holds on to no memory.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/ProcessMemory_win.h"
#include "base/WideText_win.h"
#include "iconbar/IconBarTesting_win.h"
#include "image/GifDecoder.h"

namespace {

struct Colour {
    int red, green, blue;
    bool operator==(const Colour& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// GoogleTest prints the operands of a failed EXPECT_EQ through this operator, so a mismatch reads
// as channel values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

const Colour kBlackGlyph{0, 0, 0};
const Colour kLight{181, 165, 90};
const Colour kDark{125, 113, 57};
const Colour kHoverGlyph{102, 255, 51};
const Colour kPressedGlyph{255, 0, 255};
const Colour kSubdued{140, 122, 70};

// Reads back what the window really shows, so a look counts only once it has been painted.
// GetPixel answers CLR_INVALID for a point outside the clipping region, which becomes (255, 255,
// 255) here and equals none of the colours above.
Colour pixelAt(HWND window, POINT client) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, client.x, client.y);
    ReleaseDC(window, dc);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// A pixel of the button that holds glyph in the hover strip, and one that
// holds background in every strip, found in the strip artwork itself.
struct ButtonPixels {
    // A negative x means not found; the search relies on it and the first test asserts against it.
    POINT glyph{-1, -1};
    POINT background{-1, -1};
};

// Scans the hover artwork row by row and keeps the first match of either colour. The strip's
// coordinates serve directly as client coordinates because the bar copies a button to the same
// place it has in the strip, which holds while the strip is shown unscaled.
ButtonPixels pixelsOf(int button) {
    const std::vector<uint8_t> bytes = builtinGifBytes(IDG_BAR_HOVER);
    ImagePtr hover(loadGifData(bytes.data(), static_cast<int>(bytes.size())));
    ButtonPixels found;
    if (!hover) return found;
    for (int y = 1; y < 15; ++y) {
        for (int x = kStripColumns[button].left + 1; x < kStripColumns[button].right; ++x) {
            // A decoded pixel is an index, so its colour has to be looked up in the image's colour
            // table.
            const RgbQuad& c = hover->bmiColors[hover->rows[y][x]];
            const Colour colour{c.rgbRed, c.rgbGreen, c.rgbBlue};
            if (colour == kHoverGlyph && found.glyph.x < 0) found.glyph = {x, y};
            if (colour == kDark && found.background.x < 0) found.background = {x, y};
        }
    }
    return found;
}

HWND tooltipWindow() { return FindWindowW(kTooltipClass, nullptr); }

}  // namespace

TEST_F(IconBarTest, ButtonsShowTheLookOfTheirStateFromTheStrips) {
    const int rotate = kRotateButton;
    const ButtonPixels at = pixelsOf(rotate);
    ASSERT_GE(at.glyph.x, 0);
    ASSERT_GE(at.background.x, 0);
    struct Step {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the fixture and the
        // button are passed in as arguments.
        void (*act)(IconBarTest&, int button);
        Colour glyph, background;
    };
    // The steps build on one another: each starts from the state the previous one left, so
    // reordering or removing one changes what the later ones test.
    const Step steps[] = {
        {"normal", [](IconBarTest&, int) {}, kBlackGlyph, kLight},
        {"hover", [](IconBarTest& t, int b) { t.send(WM_MOUSEMOVE, middleOf(b)); }, kHoverGlyph, kDark},
        {"pressed", [](IconBarTest& t, int b) { t.send(WM_LBUTTONDOWN, middleOf(b)); }, kPressedGlyph, kDark},
        {"released", [](IconBarTest& t, int b) { t.send(WM_LBUTTONUP, middleOf(b)); }, kBlackGlyph, kLight},
        {"inactive", [](IconBarTest& t, int b) { t.bar->deactivateButton(b); }, kDark, kLight},
        {"inactive, hovered after leaving",
         [](IconBarTest& t, int b) {
             // Moving off the button first makes the next move enter it again instead of
             // continuing the earlier hover.
             t.send(WM_MOUSEMOVE, {100, 15});
             t.send(WM_MOUSEMOVE, middleOf(b));
         },
         kDark, kLight},
        {"inactive, pressed", [](IconBarTest& t, int b) { t.send(WM_LBUTTONDOWN, middleOf(b)); }, kDark, kLight},
        {"active again", [](IconBarTest& t, int b) {
             // The release comes while the button is still inactive and draws nothing, so the
             // normal look can return only through the repaint in activateButton.
             t.send(WM_LBUTTONUP, middleOf(b));
             t.bar->activateButton(b);
         }, kBlackGlyph, kLight},
        {"hover ends after its time", [](IconBarTest& t, int b) {
             t.send(WM_MOUSEMOVE, {100, 15});
             t.send(WM_MOUSEMOVE, middleOf(b));
             // The timer message is sent by hand, so the test need not wait for the real period.
             t.timer(kHoverTimer);
         }, kBlackGlyph, kLight},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(*this, rotate);
        pumpMessages();
        EXPECT_EQ(pixelAt(window(), at.glyph), s.glyph);
        EXPECT_EQ(pixelAt(window(), at.background), s.background);
    }
}

TEST_F(IconBarTest, SubduedBarsDrawEveryButtonNormalOnTheGivenColour) {
    const int tab = kTabButton;
    const int center = kCenterButton;
    const ButtonPixels tabAt = pixelsOf(tab);
    const ButtonPixels centerAt = pixelsOf(center);
    // With one button inactive, the test can tell that a subdued bar paints from the normal strip
    // whatever the button's state.
    bar->deactivateButton(tab);

    bar->subdue(kSubdued.red, kSubdued.green, kSubdued.blue);
    pumpMessages();
    EXPECT_EQ(pixelAt(window(), tabAt.glyph), kBlackGlyph) << "inactive buttons look normal";
    EXPECT_EQ(pixelAt(window(), tabAt.background), kSubdued);
    send(WM_MOUSEMOVE, middleOf(center));
    EXPECT_EQ(pixelAt(window(), centerAt.glyph), kHoverGlyph);
    EXPECT_EQ(pixelAt(window(), centerAt.background), kSubdued) << "the hover look is recoloured too";

    // The pointer leaves before the colours are restored, so that the later move enters the centre
    // button afresh and draws its hover look.
    send(WM_MOUSEMOVE, {100, 15});
    bar->unsubdue();
    pumpMessages();
    EXPECT_EQ(pixelAt(window(), tabAt.glyph), kDark) << "inactive again";
    EXPECT_EQ(pixelAt(window(), centerAt.background), kLight);
    send(WM_MOUSEMOVE, middleOf(center));
    EXPECT_EQ(pixelAt(window(), centerAt.glyph), kHoverGlyph);
    // Only the normal strip's colour was kept at load.
    EXPECT_EQ(pixelAt(window(), centerAt.background), kLight);
}

TEST_F(IconBarTest, PaintingAgainAndAgainHoldsOnToNoMemory) {
    const POINT center = middleOf(kCenterButton);
    auto paintRound = [&] {
        for (int i = 0; i < 100; ++i) {
            InvalidateRect(window(), nullptr, TRUE);
            // UpdateWindow paints at once; without it, repeated invalidations would merge into a
            // single paint.
            UpdateWindow(window());
            send(WM_MOUSEMOVE, center);
            send(WM_LBUTTONDOWN, center);
            send(WM_LBUTTONUP, center);
            send(WM_MOUSEMOVE, {100, 15});
            calls().clear();  // the recording keeps its capacity
        }
        pumpMessages();
    };
    paintRound();  // the system's caches reach their working size
    const size_t before = heapBytesInUse();
    paintRound();
    paintRound();
    // The allowance of 4096 bytes absorbs small variations, yet four leaked tables of a kilobyte
    // would already use it up.
    const size_t after = heapBytesInUse();
    // A palette or colour table made per paint and kept would add about a
    // kilobyte for each of the 1200 strip draws.
    EXPECT_LE(after, before + 4096) << "heap bytes in use " << before << " -> " << after;
}

TEST_F(IconBarTest, TheTooltipShowsTheButtonsTextNextToThePointerAfterItsDelay) {
    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    const int distribute = kDistributeButton;
    const std::string text = tooltipOf(distribute);
    // The height must match the one the bar creates its tooltip with, kTooltipFontHeight, or the
    // expected size is wrong.
    const SIZE extent = tooltipTextExtent(text, 15);
    const int width = extent.cx + 22;
    const int height = extent.cy + 5;

    enum class Where { BesideBelow, FlushRight, Above };
    struct Case {
        const char* name;
        POINT pointer;
        Where where;
    };
    // On a desktop 1920 by 1080, the second pointer is at x 1915, where a left edge at 1923 would
    // be off screen, so the right edge goes to 1920. The third is at y 1075, where a top at 1091
    // would be too low, so the bottom goes to 1059.
    const Case cases[] = {
        {"in the open", {300, 300}, Where::BesideBelow},
        {"near the right edge", {desktop.right - 5, 300}, Where::FlushRight},
        {"near the bottom", {300, desktop.bottom - 5}, Where::Above},
    };
    HWND tooltip = tooltipWindow();
    ASSERT_NE(tooltip, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected position follows the system cursor, not the point in the mouse message, so
        // the real cursor has to move. Pumping next gets the messages this causes out of the way
        // before the hover begins.
        SetCursorPos(c.pointer.x, c.pointer.y);
        pumpMessages();
        send(WM_MOUSEMOVE, middleOf(distribute));
        EXPECT_FALSE(IsWindowVisible(tooltip)) << "placed, not yet shown";
        timer(kTooltipTimer);
        EXPECT_TRUE(IsWindowVisible(tooltip));
        const RECT r = windowRect(tooltip);
        EXPECT_EQ(rectWidth(r), width) << "one line of text and its margin";
        EXPECT_EQ(rectHeight(r), height);
        switch (c.where) {
        case Where::BesideBelow:
            EXPECT_EQ(r.left, c.pointer.x + 8);
            EXPECT_EQ(r.top, c.pointer.y + 16);
            break;
        case Where::FlushRight:
            EXPECT_EQ(r.right, desktop.right);
            EXPECT_EQ(r.top, c.pointer.y + 16);
            break;
        case Where::Above:
            EXPECT_EQ(r.left, c.pointer.x + 8);
            EXPECT_EQ(r.bottom, c.pointer.y - 16);
            break;
        }
        timer(kHoverTimer);
        EXPECT_FALSE(IsWindowVisible(tooltip)) << "it goes with the hover look";
        // Leaving the button lets the next case start with a new hover.
        send(WM_MOUSEMOVE, {100, 15});
    }
}

TEST_F(IconBarTest, DisabledTooltipsNeverShowWhileTheHoverLookStillDoes) {
    const int collect = kCollectButton;
    const ButtonPixels at = pixelsOf(collect);
    HWND tooltip = tooltipWindow();
    ASSERT_NE(tooltip, nullptr);
    bar->disableTooltips();
    send(WM_MOUSEMOVE, middleOf(collect));
    // Sent whether or not the bar started this timer, so the tooltip must stay hidden even when
    // its delay runs out.
    timer(kTooltipTimer);
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(tooltip));
    EXPECT_EQ(pixelAt(window(), at.glyph), kHoverGlyph);
    timer(kHoverTimer);
    EXPECT_EQ(pixelAt(window(), at.glyph), kBlackGlyph);

    send(WM_MOUSEMOVE, {100, 15});
    // The same sequence with tooltips enabled must show the window, which proves that the check
    // above did not pass merely because the tooltip never works.
    bar->enableTooltips();
    send(WM_MOUSEMOVE, middleOf(collect));
    timer(kTooltipTimer);
    EXPECT_TRUE(IsWindowVisible(tooltip));
}
