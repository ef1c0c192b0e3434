/*
 * Tests the force layout against moves worked out by hand, against a key that is held or let go,
 * and against an integer energy of the whole layout. For the last, random sets are replayed window
 * by window: the energy of all five candidates is computed, the pass's own move is checked against
 * the best, and that move is then applied to the replay copy. A later window is therefore judged
 * with the earlier moves of the same pass in place, as the pass itself sees them.
 */
#include "arrange/Repel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include "testsupport/GeometryPrinting.h"

namespace {

const Rect kScreen{0, 0, 1024, 768};

// The far edges add the full size, so an odd size is kept: width 51 at x 300 gives 275 .. 326,
// whose halved sum is 300 again.
Rect centredAt(int x, int y, int width, int height) {
    return {x - width / 2, y - height / 2, x - width / 2 + width, y - height / 2 + height};
}

Rect shifted(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The oracle: the whole layout's energy, summed over unordered pairs and,
// for repel, the four edges of every window, in plain integers.
int64_t quotient(int64_t squared) { return squared == 0 ? 60000001 : 60000000 / squared; }

int64_t axisCentre(int low, int high) { return (int64_t(low) + high) / 2; }

// 8000 squared is 64,000,000, already more than the 60,000,000 being divided, so INT64_MAX changes
// no quotient and no huge square is formed.
int64_t squaredOrFar(int64_t a, int64_t b) {
    // Past 8000 pixels on either axis every quotient is 0.
    if (std::llabs(a) > 8000 || std::llabs(b) > 8000) return INT64_MAX;
    return a * a + b * b;
}

// Moving one window changes only its own pair and edge terms, and the rest of the total is the
// same for all five candidates. The total therefore ranks them as the pass's score for that single
// window does.
int64_t energy(const std::vector<Rect>& windows, const Rect& work, ForceMode mode) {
    int64_t total = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const int64_t x = axisCentre(windows[i].left, windows[i].right);
        const int64_t y = axisCentre(windows[i].top, windows[i].bottom);
        for (std::size_t j = i + 1; j < windows.size(); ++j) {
            total += quotient(squaredOrFar(axisCentre(windows[j].left, windows[j].right) - x,
                                           axisCentre(windows[j].top, windows[j].bottom) - y));
        }
        if (mode == ForceMode::Repel) {
            // x and y serve directly as the distances to the left and top edges, which needs a
            // work area that starts at 0, 0 as kScreen does.
            for (int64_t a : {x, y, work.right - x, work.bottom - y}) {
                // A centre exactly on an edge counts as one pixel away, giving 60,000,000 and not
                // the 60,000,001 of coinciding windows.
                total += quotient(std::max<int64_t>(1, squaredOrFar(a, 0)));
            }
        }
    }
    return total;
}

bool isBetterEnergy(ForceMode mode, int64_t candidate, int64_t best) {
    return mode == ForceMode::Repel ? candidate < best : candidate > best;
}

// Truncating halves put three sums on centre 0 (-1, 0, 1): there a one-pixel
// move can leave the centre where it was.
bool straddlesZero(const Rect& r) {
    // A one-pixel move changes the sum of two edges by 2: from -1 to 1 the centre stays 0, while
    // from 0 to 2 it becomes 1.
    return std::llabs(int64_t(r.left) + r.right) == 1 || std::llabs(int64_t(r.top) + r.bottom) == 1;
}

std::string describe(const std::vector<WindowMove>& moves) {
    std::string text;
    for (const WindowMove& m : moves) {
        text += "#" + std::to_string(m.index) + "->(" + std::to_string(m.to.left) + "," +
                std::to_string(m.to.top) + ") ";
    }
    return text;
}

}  // namespace

TEST(Repel, WorkedExamplesMoveAsDescribed) {
    struct Case {
        const char* name;
        ForceMode mode;
        std::vector<Rect> windows;
        std::vector<WindowMove> expected;  // one pass
    };
    // Any step off the shared spot saves the same 1, so the edges decide for the first window.
    // Down takes the top term from 1500 to 1485 and the bottom from 185 to 186, saving 14; right
    // saves only 4. The second window then goes up, as distance 2 gives 15,000,000 against
    // 30,000,000 for a sideways step.
    const Rect square = centredAt(300, 200, 100, 100);
    // At the exact middle, a step up or down raises the vertical edge terms from 812 to 813, while
    // left and right both keep the horizontal ones at 456. Left wins that tie as the earlier
    // candidate.
    const Rect narrow = centredAt(512, 384, 24, 100);
    // Closing the gap from 200 to 199 raises the pair term from 1500 to 1515. The right window
    // already sees 199 and gains again by stepping to 198.
    const Rect left = centredAt(150, 150, 100, 100), right = centredAt(350, 150, 100, 100);
    const Case cases[] = {
        {"coinciding squares: first down, then second up",
         ForceMode::Repel, {square, square}, {{0, shifted(square, 0, 1)}, {1, shifted(square, 0, -1)}}},
        {"coinciding narrow windows: first left, then second right",
         ForceMode::Repel, {narrow, narrow}, {{0, shifted(narrow, -1, 0)}, {1, shifted(narrow, 1, 0)}}},
        {"attract side by side: both step inward",
         ForceMode::Attract, {left, right}, {{0, shifted(left, 1, 0)}, {1, shifted(right, -1, 0)}}},
        {"single window near the left edge moves right",
         ForceMode::Repel, {centredAt(50, 350, 60, 60)}, {{0, shifted(centredAt(50, 350, 60, 60), 1, 0)}}},
        {"single window in the middle stays", ForceMode::Repel, {centredAt(512, 384, 200, 100)}, {}},
        {"single window never attracts", ForceMode::Attract, {centredAt(50, 350, 60, 60)}, {}},
        {"the bottom edge counts from the work area",
         ForceMode::Repel, {centredAt(512, 760, 40, 40)}, {{0, shifted(centredAt(512, 760, 40, 40), 0, -1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> windows = c.windows;
        const std::vector<WindowMove> moves = forcePass(windows, kScreen, c.mode);
        EXPECT_EQ(describe(moves), describe(c.expected));
        for (const WindowMove& m : moves) EXPECT_EQ(windows[m.index], m.to);
    }
}

TEST(Repel, CallStopsWhenTheKeyIsReleasedOrNothingMoves) {
    struct Case {
        const char* name;
        Rect window;
        int heldPasses;  // passes before the key reads as released
        std::size_t expectedMoves, expectedKeyChecks;
    };
    const Case cases[] = {
        {"released before the call", centredAt(50, 350, 60, 60), 0, 0, 1},
        {"held throughout: five passes", centredAt(50, 350, 60, 60), 99, 5, 5},
        {"released after two passes", centredAt(50, 350, 60, 60), 2, 2, 3},
        {"nothing to do: one pass", centredAt(512, 384, 60, 60), 99, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> windows{c.window};
        std::size_t checks = 0;
        // The key is asked before each pass, so with heldPasses 2 the third question gets false:
        // two moves, three checks.
        const auto keyHeld = [&] { return int(checks++) < c.heldPasses; };
        const auto moves = forceLayout(windows, kScreen, ForceMode::Repel, keyHeld);
        EXPECT_EQ(moves.size(), c.expectedMoves);
        EXPECT_EQ(checks, c.expectedKeyChecks);
        // The lone window near the left edge moves one pixel right per pass, so its shift equals
        // the number of moves.
        EXPECT_EQ(windows[0], shifted(c.window, int(c.expectedMoves), 0));
    }
    std::vector<Rect> windows{centredAt(50, 350, 60, 60)};
    EXPECT_EQ(forceLayout(windows, kScreen, ForceMode::Repel, nullptr).size(), 5u) << "no key: a single call";
}

// Every window takes, in its turn, the candidate that lowers the whole
// repel energy most (raises the attract sum most), stay winning ties; so
// each move strictly improves it. The sets crowd one spot past where a
// 32-bit sum wraps and put windows far off the screen.
TEST(Repel, EveryMoveIsTheBestOneAndImprovesTheWholeLayout) {
    // The seed repeats the sets within one toolchain only: the distribution's mapping and the
    // order in which call arguments are drawn may differ in another.
    const unsigned seed = 20240611;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    struct Set {
        const char* name;
        std::vector<Rect> windows;
    };
    std::vector<Set> sets(3);
    sets[0].name = "scattered on the screen";
    for (int i = 0; i < 40; ++i) {
        sets[0].windows.push_back(
            centredAt(uniform(0, 1024), uniform(0, 768), uniform(16, 400), uniform(16, 400)));
    }
    sets[1].name = "eighty on one spot and a few around";
    // Each of the eighty meets 79 terms of 60,000,001, about 4.74 billion, which is more than
    // 2^32.
    for (int i = 0; i < 80; ++i) {
        sets[1].windows.push_back(centredAt(300, 200, uniform(16, 300), uniform(16, 300)));
    }
    for (int i = 0; i < 6; ++i) sets[1].windows.push_back(centredAt(uniform(290, 310), uniform(190, 210), 50, 50));
    sets[2].name = "far away and across the screen edges";
    for (int i = 0; i < 30; ++i) {
        // About one window in three lands far out; the others sit within 3 pixels of x = 0, where
        // the left edge pushes hardest and halves truncate across zero.
        const int far = uniform(0, 2) == 0 ? uniform(-120000, 120000) : uniform(-3, 3);
        sets[2].windows.push_back(centredAt(far, uniform(-3, 770), uniform(16, 41), uniform(16, 41)));
    }
    for (ForceMode mode : {ForceMode::Repel, ForceMode::Attract}) {
        for (const Set& set : sets) {
            SCOPED_TRACE(std::string(set.name) + (mode == ForceMode::Repel ? ", repel" : ", attract"));
            std::vector<Rect> layout = set.windows;  // as the pass sees it, move by move
            // The order must match the pass's candidates, since the strict comparison lets the
            // earliest of equal scores win.
            const int dx[5] = {0, 0, 0, -1, 1}, dy[5] = {0, 1, -1, 0, 0};
            for (int pass = 0; pass < 4; ++pass) {
                std::vector<Rect> passed = layout;
                const std::vector<WindowMove> moves = forcePass(passed, kScreen, mode);
                // Moves come in list order, so one cursor is enough: a window whose index is not
                // at the cursor did not move. A move out of order would leave the cursor short of
                // the end.
                std::size_t next = 0;
                for (std::size_t i = 0; i < layout.size(); ++i) {
                    SCOPED_TRACE("pass " + std::to_string(pass) + ", window " + std::to_string(i));
                    int64_t candidates[5];
                    int best = 0;
                    for (int k = 0; k < 5; ++k) {
                        std::vector<Rect> trial = layout;
                        trial[i] = shifted(layout[i], dx[k], dy[k]);
                        candidates[k] = energy(trial, kScreen, mode);
                        if (isBetterEnergy(mode, candidates[k], candidates[best])) best = k;
                    }
                    // The pass scores centres shifted by a pixel, the energy re-measures shifted
                    // rectangles. The two agree unless the centre can stick at 0, so only exact
                    // windows must match the best candidate.
                    const bool isExact = !straddlesZero(layout[i]);
                    const bool didMove = next < moves.size() && moves[next].index == i;
                    if (!didMove) {
                        if (isExact) {
                            EXPECT_EQ(best, 0);
                        }
                        continue;
                    }
                    const Rect to = moves[next++].to;
                    ASSERT_EQ(std::abs(to.left - layout[i].left) + std::abs(to.top - layout[i].top), 1);
                    ASSERT_EQ(to.width(), layout[i].width());
                    ASSERT_EQ(to.height(), layout[i].height());
                    const int64_t before = candidates[0];
                    const Rect from = layout[i];
                    layout[i] = to;
                    const int64_t after = energy(layout, kScreen, mode);
                    if (isExact) {
                        EXPECT_EQ(to, shifted(from, dx[best], dy[best]));
                        EXPECT_TRUE(isBetterEnergy(mode, after, before)) << before << " -> " << after;
                    } else {
                        // Here the centre may not have changed at all, so an equal energy is
                        // accepted and only a worse one fails.
                        EXPECT_FALSE(isBetterEnergy(mode, before, after)) << before << " -> " << after;
                    }
                }
                EXPECT_EQ(next, moves.size()) << "moves out of list order";
                EXPECT_EQ(passed, layout);
            }
        }
    }
}
