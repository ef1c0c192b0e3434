/*
 * Works out new top-left points for a set of windows and moves nothing itself. Collect, distribute
 * and center share one shuffle for their order; the first two then draw an x and a y for each
 * window kept, so the sequence of draws fixes the whole result. Corner draws nothing.
 */
#include "arrange/Stacking.h"

#include "arrange/GroupOrder.h"

namespace {

constexpr int kMargin = 16;

// The shuffled order without the excluded window; the shuffle still gives
// it a draw, so the numbers that follow do not depend on who is held.
std::vector<std::size_t> shuffledExcept(std::size_t count, std::optional<std::size_t> exclude,
                                        const RandomSource& random) {
    std::vector<std::size_t> order = randomOrder(count, random);
    std::vector<std::size_t> kept;
    for (std::size_t i : order) {
        // An empty optional is unequal to every index, so without an excluded window all are kept.
        if (i != exclude) kept.push_back(i);
    }
    return kept;
}

// No more than an eighth of `length` beyond either end of `begin` .. `end`.
int keepEighthOnScreen(int start, int length, int begin, int end) {
    // The near end is tested first, so a window too long to satisfy both ends is held here when it
    // starts too far out. Length 400 on 0 .. 1024 turns a start of -184 into -50.
    if (begin - start > length / 8) return begin - length / 8;
    // A start of 808 with length 400 becomes 1024 - 350 = 674.
    if (start + length - end > length / 8) return end - (7 * length) / 8;
    return start;
}

}  // namespace

Rect collectBox(const Rect& workArea) {
    // The side is positive only from a height of 68 pixels up: 68 / 4 - 16 = 1.
    const int side = workArea.height() / 4 - kMargin;
    const int top = workArea.top + kMargin;
    return {workArea.right - side - kMargin, top, workArea.right - kMargin, top + side};
}

Placements collect(const std::vector<Rect>& windows, const Rect& box, std::optional<std::size_t> exclude,
                   const RandomSource& random) {
    Placements placements;
    for (std::size_t i : shuffledExcept(windows.size(), exclude, random)) {
        // Separate statements fix the x draw before the y draw; as arguments of one call their
        // order would be unspecified.
        const int x = randomInSpan(random, box.left, box.width());
        const int y = randomInSpan(random, box.top, box.height());
        placements.push_back({i, {x - windows[i].width() / 2, y - windows[i].height() / 2}});
    }
    return placements;
}

Placements distribute(const std::vector<Rect>& windows, const Rect& workArea, std::optional<std::size_t> exclude,
                      const RandomSource& random) {
    Placements placements;
    for (std::size_t i : shuffledExcept(windows.size(), exclude, random)) {
        // The margin comes off both ends of the span: a width of 1024 gives centres from 16 to
        // 1008.
        const int cx = randomInSpan(random, workArea.left + kMargin, workArea.width() - 2 * kMargin);
        const int cy = randomInSpan(random, workArea.top + kMargin, workArea.height() - 2 * kMargin);
        const int width = windows[i].width(), height = windows[i].height();
        placements.push_back({i,
                              {keepEighthOnScreen(cx - width / 2, width, workArea.left, workArea.right),
                               keepEighthOnScreen(cy - height / 2, height, workArea.top, workArea.bottom)}});
    }
    return placements;
}

Placements center(const std::vector<Rect>& windows, const Rect& workArea, std::optional<std::size_t> exclude,
                  const RandomSource& random) {
    Placements placements;
    for (std::size_t i : shuffledExcept(windows.size(), exclude, random)) {
        // Every window gets the same centre, so the shuffle decides only the stacking.
        const Rect centred = centredIn(workArea, windows[i].size());
        placements.push_back({i, {centred.left, centred.top}});
    }
    return placements;
}

Placements corner(const std::vector<Rect>& windows, const Rect& workArea, std::optional<std::size_t> exclude) {
    Placements placements;
    for (std::size_t i : windowsExcept(windows.size(), exclude)) {
        placements.push_back({i, {workArea.right - windows[i].width(), workArea.top}});
    }
    return placements;
}
