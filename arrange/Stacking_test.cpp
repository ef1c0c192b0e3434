/*
 * Tests the stacking orders and positions, with scripted draws where exact results are expected
 * and a seeded generator where only limits are checked. A script lists its numbers in the order
 * the code consumes them: one thrown away, one per window for the shuffle, then x and y for each
 * window kept. Its counter shows whether a call took more or fewer than that.
 */
#include "arrange/Stacking.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "testsupport/GeometryPrinting.h"

namespace {

const Rect kScreen{0, 0, 1024, 768};

// Gives `values` in turn, then zeros, counting the draws.
struct Script {
    std::vector<int> values;
    std::size_t draws = 0;
    // The returned function holds a pointer to this Script, so the Script must outlive it and keep
    // its place. Past the end of the list it still counts the draw and gives 0.
    RandomSource source() {
        return [this] { return draws < values.size() ? values[draws++] : (++draws, 0); };
    }
};

// The placements depend on sizes alone, so the starting corner 40, 50 has no effect on them.
Rect sized(int width, int height) { return {40, 50, 40 + width, 50 + height}; }

std::string indices(const Placements& placements) {
    std::string text;
    for (const Placement& p : placements) text += std::to_string(p.index) + " ";
    return text;
}

}  // namespace

TEST(Stacking, RandomOrderSortsByDrawAfterOneThrownAway) {
    struct Case {
        const char* name;
        std::vector<int> draws;  // the first is thrown away
        std::vector<std::size_t> expected;
    };
    // In the first case 5, 3, 9, 0 belong to indices 0 .. 3; sorted as 0, 3, 5, 9 they give 3, 1,
    // 0, 2.
    const Case cases[] = {
        {"distinct draws", {32767, 5, 3, 9, 0}, {3, 1, 0, 2}},
        {"equal draws keep index order", {0, 7, 7, 7}, {0, 1, 2}},
        {"the thrown-away draw does not count", {0, 32767, 0}, {1, 0}},
        {"no windows", {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script script{c.draws};
        // The count comes from the expected order, so even the empty case must use up one draw.
        EXPECT_EQ(randomOrder(c.expected.size(), script.source()), c.expected);
        EXPECT_EQ(script.draws, c.expected.size() + 1);
    }
}

TEST(Stacking, CollectCentresEachWindowOnItsDrawInTheBox) {
    const Rect box = collectBox(kScreen);
    EXPECT_EQ(box, (Rect{832, 16, 1008, 192})) << "side 768 / 4 - 16, 16 from the right and the top";
    // Order draws put window 2 first, then 0; window 1 is held.
    Script script{{0, 9, 1, 8, 32767, 32767, 0, 16383}};
    // After the thrown-away 0, the draws 9, 1, 8 sort the windows as 1, 2, 0, and dropping 1
    // leaves 2, 0. Window 2 then takes 32767 twice and window 0 takes 0 and 16383.
    const std::vector<Rect> windows{sized(100, 60), sized(30, 30), sized(51, 21)};
    const Placements placed = collect(windows, box, 1, script.source());
    EXPECT_EQ(indices(placed), "2 0 ");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].origin, (Point{1008 - 25, 192 - 10})) << "the far corner of the box";
    EXPECT_EQ(placed[1].origin, (Point{832 - 50, 16 + 87 - 30})) << "16383 of 32767 is 87 of 176";
    EXPECT_EQ(script.draws, 1u + 3 + 2 * 2) << "no draws for the held window";
}

TEST(Stacking, DistributeKeepsAtMostAnEighthOffScreen) {
    struct Case {
        const char* name;
        Rect window;
        int drawX, drawY;
        // For width 1600, draw 0 starts the window at 16 - 800 = -784, pulled back to -200. Draw
        // 32767 starts it at 208, where 784 pixels lie beyond the right, so it moves to 1024 -
        // 1400.
        Point expected;
    };
    // Draws of 16383 centre a window on (16 + 495, 16 + 367).
    const Case cases[] = {
        {"inside stays centred on its draw", sized(200, 100), 16383, 16383, {511 - 100, 383 - 50}},
        {"left and top: an eighth beyond", sized(400, 320), 0, 0, {-50, -40}},
        {"right and bottom: an eighth beyond", sized(400, 320), 32767, 32767, {1024 - 350, 768 - 280}},
        {"wider than the screen, far left: an eighth beyond the left", sized(1600, 80), 0, 16383, {-200, 383 - 40}},
        {"wider than the screen, else: seven eighths from the right",
         sized(1600, 80), 32767, 16383, {1024 - 1400, 383 - 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two zeros are the thrown-away draw and the single window's shuffle draw.
        Script script{{0, 0, c.drawX, c.drawY}};
        const Placements placed = distribute({c.window}, kScreen, std::nullopt, script.source());
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].origin, c.expected);
    }
}

TEST(Stacking, DistributedWindowsStayWithinTheirEighths) {
    const unsigned seed = 5150;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> side(1, 1500);
    std::vector<Rect> windows;
    for (int i = 0; i < 300; ++i) windows.push_back(sized(side(random), side(random)));
    // The mask keeps the generator's numbers within 0 .. 32767, the range randomOrder and
    // randomInSpan assert.
    const Placements placed =
        distribute(windows, kScreen, std::nullopt, [&] { return int(random() & 0x7fff); });
    ASSERT_EQ(placed.size(), windows.size());
    for (const Placement& p : placed) {
        const int w = windows[p.index].width(), h = windows[p.index].height();
        // A window larger than the screen cannot keep both ends within an
        // eighth. Seven eighths rounded down leave the rounded-up eighth
        // beyond the right and bottom.
        if (w <= 1024) {
            EXPECT_LE(-p.origin.x, w / 8) << "window " << p.index;
            // Width 31 shows the rounding: seven eighths is 27, leaving 4 beyond the edge, while
            // 31 / 8 is 3.
            EXPECT_LE(p.origin.x + w - 1024, (w + 7) / 8) << "window " << p.index;
        }
        if (h <= 768) {
            EXPECT_LE(-p.origin.y, h / 8) << "window " << p.index;
            EXPECT_LE(p.origin.y + h - 768, (h + 7) / 8) << "window " << p.index;
        }
    }
}

TEST(Stacking, CenterShufflesAndCornerKeepsListOrder) {
    const std::vector<Rect> windows{sized(100, 60), sized(31, 31), sized(400, 301)};
    // After the thrown-away 0, the draws 3, 1, 2 put window 1 first, then 2, then 0.
    Script script{{0, 3, 1, 2}};
    const Placements centred = center(windows, kScreen, std::nullopt, script.source());
    EXPECT_EQ(indices(centred), "1 2 0 ");
    for (const Placement& p : centred) {
        EXPECT_EQ(p.origin, (Point{(1024 - windows[p.index].width()) / 2, (768 - windows[p.index].height()) / 2}));
    }
    const Placements cornered = corner(windows, kScreen, 0);
    EXPECT_EQ(indices(cornered), "1 2 ");
    EXPECT_EQ(cornered[0].origin, (Point{1024 - 31, 0}));
    EXPECT_EQ(cornered[1].origin, (Point{1024 - 400, 0}));
}
