/*
 * Checks the arithmetic that places and sizes image windows: anchors, reachability, aspect fits,
 * quarter turns and the choice a click makes. Most tests are tables of exact pixel results, so a
 * changed rounding or a shifted bound shows up as a failing row. One test draws random windows
 * instead, and the last repeats the placement rules on a work area with a negative origin. The
 * functions under test keep no state, so the tests can run in any order.
 */
#include "view/ZoomMath.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <ostream>
#include <random>

#include "testsupport/GeometryPrinting.h"


namespace {

// Its origin is 0, 0, so a rule that forgot to add the work area's left or top would still pass
// here; the last test covers that.
const Rect kScreen{0, 0, 1024, 768};

}  // namespace

TEST(ZoomMath, ZoomAnchorStaysSixteenPixelsInsideTheWorkArea) {
    struct Case {
        const char* name;
        Point anchor, expected;
    };
    // The bounds are 16 and 1008 across, 16 and 752 down. A coordinate lying on a bound is left
    // alone, and each axis is moved separately: -40, 300 changes only in x.
    const Case cases[] = {
        {"well inside", {500, 400}, {500, 400}},
        {"near the top-left corner", {5, 3}, {16, 16}},
        {"left of the screen", {-40, 300}, {16, 300}},
        {"near the bottom-right corner", {1020, 760}, {1008, 752}},
        {"exactly on the margin", {16, 752}, {16, 752}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clampZoomAnchor(c.anchor, kScreen), c.expected);
    }
}

TEST(ZoomMath, TheAnchoredImagePointStaysUnderTheAnchor) {
    struct Case {
        const char* name;
        Point anchor;
        Rect window;
        Size size;
        Point expected;
    };
    // The new start is the anchor minus its scaled offset. Growing back from the 50 x 37
    // thumbnail, 10 pixels across become 80 and x is 110 - 80 = 30; 5 down become 1500 / 37 = 40
    // and y is 65. Left of the window the offset is -10, and -500 / 400 truncates to -1, so x is
    // 91 where rounding down would give 92.
    const Case cases[] = {
        {"top-left corner stays", {100, 100}, {100, 100, 500, 400}, {50, 37}, {100, 100}},
        {"centre stays: 200 of 400 is 25 of 50", {300, 250}, {100, 100, 500, 400}, {50, 38}, {275, 231}},
        {"growing back from a thumbnail", {110, 105}, {100, 100, 150, 137}, {400, 300}, {30, 65}},
        {"anchor left of the window truncates toward zero", {90, 100}, {100, 100, 500, 400}, {50, 37}, {91, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keepAnchorInPlace(c.anchor, c.window, c.size), c.expected);
    }
}

// Property: for any anchor inside the window, the anchor's share of the new
// window's width is its share of the old one's, to within one pixel.
TEST(ZoomMath, AnchoredZoomKeepsTheRelativePlaceOfTheAnchor) {
    // A fixed seed gives the same draws on every run, so the draw number in a failure message is
    // enough to find the case again.
    const uint32_t seed = 20240611;
    std::mt19937 random(seed);
    for (int i = 0; i < 2000; ++i) {
        // Left edges run from -500 to 1499 and top edges from -400 to 1099, so windows partly off
        // the screen are drawn too. Sides start at 16, which also keeps the remainders and
        // divisions below away from zero.
        const Rect window = rectAt({int(random() % 2000) - 500, int(random() % 1500) - 400},
                                   {16 + int(random() % 3000), 16 + int(random() % 3000)});
        const Size size{16 + int(random() % 3000), 16 + int(random() % 3000)};
        // The remainder is below the side's length, so the anchor falls inside the window, at the
        // far edge minus one at most.
        const Point anchor{window.left + int(random() % unsigned(window.width())),
                           window.top + int(random() % unsigned(window.height()))};
        const Point origin = keepAnchorInPlace(anchor, window, size);
        const double wanted = double(anchor.x - window.left) / window.width() * size.width;
        // Truncating the scaled offset loses less than one pixel. ASSERT ends the test at the
        // first bad draw instead of reporting up to 2000 of them.
        ASSERT_LE(std::abs((anchor.x - origin.x) - wanted), 1.0) << "seed " << seed << ", draw " << i;
        const double wantedY = double(anchor.y - window.top) / window.height() * size.height;
        ASSERT_LE(std::abs((anchor.y - origin.y) - wantedY), 1.0) << "seed " << seed << ", draw " << i;
    }
}

TEST(ZoomMath, ActualSizeCentresEachAxisWithoutAnAnchor) {
    struct Case {
        const char* name;
        Point anchor;
        Point expected;
    };
    const Rect window{100, 100, 150, 137};
    const Size full{400, 300};
    // Centring gives (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234. The last row shows that the
    // axes are decided separately: x follows the anchor while y is centred.
    const Case cases[] = {
        {"no anchor: centred in the work area", {kNoAnchor, kNoAnchor}, {312, 234}},
        {"anchored on both axes", {110, 105}, {30, 65}},
        {"only the vertical axis centred", {110, kNoAnchor}, {30, 234}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fullSizeOrigin(c.anchor, window, full, kScreen), c.expected);
    }
}

// Win32 clamps a window's position to 16 signed bits: an image wider or
// taller than 32767 pixels must not be asked to start beyond that, or its
// window ends wholly off-screen.
TEST(ZoomMath, TheWidestImagesStayReachableAtActualSize) {
    struct Case {
        const char* name;
        Point anchor;
        Rect window;
        Size size;
        Point expected;
    };
    // Reachability is judged by the 32767 pixels the system can show, not by the full 65535.
    // Centred, the image starts at -32255 and still reaches 512, so it stays. The first row would
    // start near -64207 and end left of the screen even at that width, so x goes to 0. Near the
    // left end, 100 of 8191 thumbnail pixels become 800, and 600 - 800 = -200 needs no correction.
    const Case cases[] = {
        // The anchor sits 8100 of 8191 thumbnail pixels in: 64807 full-size
        // pixels left of it would be -64207, beyond the clamp.
        {"clicked near the right end of a 65535-wide thumbnail", {600, 305}, {-7500, 300, 691, 316}, {65535, 16},
         {0, 300}},
        {"the same for a 65535-tall one", {305, 600}, {300, -7500, 316, 691}, {16, 65535}, {300, 0}},
        {"opened centred: already reachable", {kNoAnchor, kNoAnchor}, {100, 100, 200, 200}, {65535, 16}, {-32255, 376}},
        {"clicked near the left end: the anchored point stays", {600, 305}, {500, 300, 8691, 316}, {65535, 16},
         {-200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point origin = fullSizeOrigin(c.anchor, c.window, c.size, kScreen);
        EXPECT_EQ(origin, c.expected);
        // Whatever the system shows of the window (at most 32767 a side) holds 16 pixels of the screen.
        EXPECT_GE(origin.x + std::min(c.size.width, 32767), kScreen.left + 16);
        EXPECT_GE(origin.y + std::min(c.size.height, 32767), kScreen.top + 16);
        // The lowest value 16 signed bits can hold; a start below it would be moved by the system.
        EXPECT_GE(origin.x, -32768);
        EXPECT_GE(origin.y, -32768);
    }
}

TEST(ZoomMath, ThumbnailsStayReachable) {
    struct Case {
        const char* name;
        Point origin;
        Size size;
        Point expected;
    };
    // The rows sit on both sides of each limit. A 50-pixel window at -35 ends at 15 and is pulled
    // to 0, while at -34 it ends at 16 and stays. On the right and at the bottom the window is
    // moved back just far enough to show 16 pixels, so 1009 becomes 1008.
    const Case cases[] = {
        {"inside: unchanged", {300, 200}, {50, 37}, {300, 200}},
        {"15 pixels showing at the left goes to x 0", {-35, 200}, {50, 37}, {0, 200}},
        {"16 pixels showing at the left stays", {-34, 200}, {50, 37}, {-34, 200}},
        {"too high goes to y 0", {300, -30}, {50, 37}, {300, 0}},
        {"past the right margin", {1009, 200}, {50, 37}, {1008, 200}},
        {"past the bottom margin", {300, 760}, {50, 37}, {300, 752}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keepThumbnailReachable(c.origin, c.size, kScreen), c.expected);
    }
}

TEST(ZoomMath, AReplacedImageKeepsTheCornerNearestTheDrop) {
    struct Case {
        const char* name;
        Point drop;
        Rect window;
        Size size;
        Point expected;
    };
    const Rect window{100, 100, 300, 250};  // 200 x 150
    // The half lines lie 100 across and 75 down, and only a drop beyond them picks the right or
    // bottom edge; halfway keeps the left and top. For a drop at 250, 200 the origin is 300 - 80 =
    // 220 and 250 - 60 = 190. In the last row the kept right edge gives 1140, past the limit of
    // 1016, so the window is set flush with the screen at 1024 - 80 = 944.
    const Case cases[] = {
        {"top-left quarter keeps the top-left", {150, 120}, window, {400, 300}, {100, 100}},
        {"bottom-right quarter keeps the bottom-right", {250, 200}, window, {80, 60}, {220, 190}},
        {"top-right quarter", {250, 120}, window, {80, 60}, {220, 100}},
        {"exactly halfway keeps the left and top", {200, 175}, window, {80, 60}, {100, 100}},
        {"a corner kept off the left edge comes back to x 0", {0, 0}, {-500, 100, -300, 250}, {80, 60}, {0, 100}},
        {"beyond the right comes back whole", {1200, 0}, {1020, 100, 1220, 250}, {80, 60}, {944, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keepNearestCorner(c.drop, c.window, c.size, kScreen), c.expected);
    }
}

TEST(ZoomMath, ATurnedWindowKeepsItsCentre) {
    struct Case {
        const char* name;
        Rect window;
        Size shown;
        Rect expected;
    };
    // The sides swap before centring: 40 x 30 becomes 30 x 40, so the origin is 100 - 15 = 85 and
    // 100 - 20 = 80. The 10 x 5 image turns into 5 x 10, which the minimum raises to 16 x 16 on
    // the same centre.
    const Case cases[] = {
        {"a 40 x 30 thumbnail centred at (100, 100)", {80, 85, 120, 115}, {40, 30}, {85, 80, 115, 120}},
        {"a square stays put", {10, 20, 110, 120}, {100, 100}, {10, 20, 110, 120}},
        {"a tiny image keeps the 16-pixel window", {0, 0, 16, 16}, {10, 5}, {0, 0, 16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(turnedWindow(c.window, c.shown), c.expected);
    }
}

TEST(ZoomMath, SizesFollowTheImageAspect) {
    struct Case {
        const char* name;
        Size image, box, expected;
    };
    // The side that runs out first sets the other, with the fraction dropped: a height of 500
    // allows 666.67 across, hence 666. The sliver's height would be 0.32 and is held at 1.
    const Case cases[] = {
        {"same aspect fills the box", {400, 300}, {1024, 768}, {1024, 768}},
        {"a short box limits the height", {400, 300}, {1024, 500}, {666, 500}},
        {"a narrow box limits the width", {400, 300}, {200, 768}, {200, 150}},
        {"a sliver keeps one pixel", {1000, 10}, {32, 32}, {32, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitToAspect(c.image, c.box), c.expected);
    }
}

TEST(ZoomMath, CornerResizeHasAMinimumAndKeepsTheAspectUnlessFree) {
    struct Case {
        const char* name;
        Point client;
        bool keepAspect;
        Size image, expected;
    };
    // The minimum applies before the fit and again after it. With the pointer at 100, -40 the box
    // is first raised to 100 x 32, and the fit narrows it to 42 x 32. The sliver fits as 100 x 1,
    // then its height is raised to 32 and the aspect is given up.
    const Case cases[] = {
        {"free: the pointer's place", {300, 100}, false, {400, 300}, {300, 100}},
        {"free: never below 32", {10, -5}, false, {400, 300}, {32, 32}},
        {"aspect: too wide a request", {300, 100}, true, {400, 300}, {133, 100}},
        {"aspect: too tall a request", {100, 300}, true, {400, 300}, {100, 75}},
        {"aspect: pointer above the window", {100, -40}, true, {400, 300}, {42, 32}},
        {"aspect: the minimum wins over a sliver", {100, 100}, true, {1000, 10}, {100, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cornerResizeSize(c.client, c.image, c.keepAspect), c.expected);
    }
}

TEST(ZoomMath, MatchAreaIsOnePixelShortOfTheFit) {
    struct Case {
        const char* name;
        Size image;
        int64_t area;
        Size expected;
    };
    // For 30000 pixels at 4:3 the width is the root of 400 * 30000 / 300, which is 200, and the
    // height is 150; one pixel then comes off each side. An area of 0 counts as 1, and the
    // resulting 1 x 1 is kept from falling to 0.
    const Case cases[] = {
        {"its own area", {400, 300}, 120000, {399, 299}},
        {"a quarter of it", {400, 300}, 30000, {199, 149}},
        {"a portrait image", {300, 400}, 30000, {149, 199}},
        {"no area at all still gives a pixel", {400, 300}, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchAreaSize(c.image, c.area), c.expected);
    }
}

TEST(ZoomMath, ResizeResultsAreCentredInTheirBox) {
    EXPECT_EQ(centredIn(kScreen, {400, 300}), (Rect{312, 234, 712, 534}));
    // The box starts at 100, 100 and its spare height of 50 is split evenly, so the top is 125 and
    // not 25.
    EXPECT_EQ(centredIn({100, 100, 200, 200}, {100, 50}), (Rect{100, 125, 200, 175}));
}

TEST(ZoomMath, TheClickChoosesBetweenActualSizeThumbnailAndCustomSize) {
    struct Case {
        const char* name;
        // Filled by position: resized or not, its own divisor, full size, derived size, group
        // divisor. Reordering the fields of ZoomState would silently change these rows.
        ZoomState state;
        ZoomAction action;
        int factor;
    };
    const Size full{1000, 1000};
    // At actual size a derived image under 45 % is shown again with factor 0. From a custom size
    // of 45 % or more the two area ratios decide: 707 x 707 is 2 times smaller than the full image
    // but about 32 times larger than the 125 x 125 thumbnail, so the click goes to the thumbnail.
    // At factor 50 a 10 x 10 image would reduce to nothing, so its thumbnail counts as 1 x 1.
    const Case cases[] = {
        {"actual size with its own factor", {false, 5, full, {}, 8}, ZoomAction::ZoomOut, 5},
        {"actual size, no derived image: the group factor", {false, 0, full, {}, 8}, ZoomAction::ZoomOut, 8},
        {"actual size, remembered custom size at 30 %: back to it", {false, 0, full, {548, 548}, 8},
         ZoomAction::ZoomOut, 0},
        {"actual size, custom size at 90 %: the thumbnail", {false, 0, full, {949, 949}, 8}, ZoomAction::ZoomOut,
         8},
        {"reduced: back to actual size", {true, 8, full, {125, 125}, 8}, ZoomAction::ShowFullSize, 0},
        {"custom 30 %: actual size", {true, 0, full, {548, 548}, 8}, ZoomAction::ShowFullSize, 0},
        {"custom 44 %: actual size", {true, 0, full, {664, 664}, 8}, ZoomAction::ShowFullSize, 0},
        {"custom 50 %: nearer actual size, so the thumbnail", {true, 0, full, {707, 707}, 8}, ZoomAction::ZoomOut,
         8},
        {"custom 90 %: the thumbnail", {true, 0, full, {949, 949}, 8}, ZoomAction::ZoomOut, 8},
        {"custom enlarged 4 times: the thumbnail", {true, 0, full, {2000, 2000}, 8}, ZoomAction::ZoomOut, 8},
        // 100 x 100 at 1/2 is 2500 pixels; 68 x 68 = 4624 is 1.85 times that
        // but 2.16 times smaller than actual size.
        {"custom 46 % of a small image at factor 2: actual size", {true, 0, {100, 100}, {68, 68}, 2},
         ZoomAction::ShowFullSize, 0},
        {"a factor larger than the image: a one-pixel thumbnail", {true, 0, {10, 10}, {9, 9}, 50},
         ZoomAction::ZoomOut, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoomClickStep step = chooseZoomClick(c.state);
        EXPECT_EQ(step.action, c.action);
        // The divisor has a meaning only for ZoomOut, so the other rows leave it unchecked.
        if (c.action == ZoomAction::ZoomOut) {
            EXPECT_EQ(step.factor, c.factor);
        }
    }
}

// A monitor left of and above the primary: its work area starts at negative
// coordinates, and every rule measures from that origin, not from 0, 0.
TEST(ZoomMath, OnAMonitorWithANegativeOriginEveryRuleKeepsToItsWorkArea) {
    const Rect leftAbove{-1280, -1024, 0, -40};  // 1280 x 984, its taskbar below
    struct Case {
        const char* name;
        Point got;
        Point expected;
    };
    // The limits are now -1264 and -16 across, -1008 and -56 down. Centring gives -1280 + (1280 -
    // 400) / 2 = -840. A 50-pixel thumbnail at -1314 ends exactly at -1264 and stays, while at
    // -1400 it goes to the edge at -1280. The replaced image keeps its left edge at -1500, ends at
    // -1420, short of the -1272 it needs, and so moves to -1280.
    const Case cases[] = {
        {"a zoom anchor at the monitor's top-left corner moves 16 in", clampZoomAnchor({-1280, -1024}, leftAbove),
         {-1264, -1008}},
        {"a zoom anchor inside stays", clampZoomAnchor({-600, -500}, leftAbove), {-600, -500}},
        {"a zoom anchor past its right and bottom", clampZoomAnchor({5, -30}, leftAbove), {-16, -56}},
        {"actual size without an anchor is centred on that monitor",
         fullSizeOrigin({kNoAnchor, kNoAnchor}, {-700, -600, -600, -500}, {400, 300}, leftAbove), {-840, -682}},
        {"an anchor with negative coordinates is kept in place",
         fullSizeOrigin({-650, -550}, {-700, -600, -600, -500}, {400, 300}, leftAbove), {-850, -700}},
        {"a thumbnail left of the monitor comes back to its left edge",
         keepThumbnailReachable({-1400, -500}, {50, 37}, leftAbove), {-1280, -500}},
        {"a thumbnail above it comes back to its top", keepThumbnailReachable({-600, -1100}, {50, 37}, leftAbove),
         {-600, -1024}},
        {"a thumbnail 16 pixels onto its left edge stays", keepThumbnailReachable({-1314, -500}, {50, 37}, leftAbove),
         {-1314, -500}},
        {"a replaced image off its left comes back to its left edge",
         keepNearestCorner({-1450, -500}, {-1500, -520, -1400, -450}, {80, 60}, leftAbove), {-1280, -520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}
