// The group operations on a monitor that does not start at 0, 0: a work
// area moved anywhere on the desktop, the windows moved with it, gives the
// same arrangement moved by the same amount. The oracle is the operation
// itself on the primary's work area, whose results the other tests check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arrange/Repel.h"
#include "arrange/Stacking.h"
#include "arrange/Tiling.h"
#include "testsupport/GeometryPrinting.h"

namespace {

const Rect kPrimaryWorkArea{0, 0, 1024, 738};

Rect moved(const Rect& r, Point by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

std::vector<Rect> moved(const std::vector<Rect>& rects, Point by) {
    std::vector<Rect> result;
    for (const Rect& r : rects) result.push_back(moved(r, by));
    return result;
}

// The same sequence of draws for every call, spread over the whole range.
RandomSource freshRandom() {
    return [n = 0]() mutable { return (n++ * 7919) % (kRandomMax + 1); };
}

const std::vector<Rect> kWindows{
    {40, 50, 140, 110}, {500, 300, 531, 331}, {900, 20, 1300, 321}, {-30, 600, 170, 760}, {300, 300, 500, 400}};

// The top-left corners, in the order placed, moved back by `by`.
std::vector<std::string> originsOf(const Placements& placements, Point by) {
    std::vector<std::string> origins;
    for (const Placement& p : placements) {
        origins.push_back(std::to_string(p.index) + " at " + std::to_string(p.origin.x - by.x) + ", " +
                          std::to_string(p.origin.y - by.y));
    }
    return origins;
}

struct Desktop {
    const char* name;
    Point origin;  // of the work area the operations run on
};
const Desktop kDesktops[] = {
    {"a monitor left of the primary", {-1280, 0}},
    {"a monitor above the primary", {0, -900}},
    {"a monitor left of and above the primary", {-1920, -1200}},
    {"a monitor right of the primary, a little lower", {1024, 176}},
    {"the primary with a taskbar on the left", {60, 0}},
};

}  // namespace

TEST(WorkAreaOrigin, StackingAndTilingFollowTheWorkAreaWhereverItLies) {
    using Operation = std::function<Placements(const std::vector<Rect>&, const Rect&)>;
    struct Case {
        const char* name;
        Operation run;
    };
    const Case operations[] = {
        {"collect",
         [](const std::vector<Rect>& w, const Rect& a) { return collect(w, collectBox(a), 1, freshRandom()); }},
        {"distribute",
         [](const std::vector<Rect>& w, const Rect& a) { return distribute(w, a, std::nullopt, freshRandom()); }},
        {"center", [](const std::vector<Rect>& w, const Rect& a) { return center(w, a, 2, freshRandom()); }},
        {"corner", [](const std::vector<Rect>& w, const Rect& a) { return corner(w, a, std::nullopt); }},
    };
    for (const Desktop& desktop : kDesktops) {
        SCOPED_TRACE(desktop.name);
        const Rect area = moved(kPrimaryWorkArea, desktop.origin);
        for (const Case& operation : operations) {
            SCOPED_TRACE(operation.name);
            EXPECT_EQ(originsOf(operation.run(moved(kWindows, desktop.origin), area), desktop.origin),
                      originsOf(operation.run(kWindows, kPrimaryWorkArea), {0, 0}));
        }
        EXPECT_EQ(screenTileArea(area), moved(screenTileArea(kPrimaryWorkArea), desktop.origin));
        for (bool keepAspect : {false, true}) {
            EXPECT_EQ(tileCells(screenTileArea(area), kWindows.size(), keepAspect),
                      moved(tileCells(screenTileArea(kPrimaryWorkArea), kWindows.size(), keepAspect), desktop.origin));
        }
    }
}

// Near an edge of the work area the edge's push outweighs everything: a
// window just inside any of the four edges moves away from it, wherever the
// work area lies.
TEST(WorkAreaOrigin, RepelPushesAwayFromEveryEdgeOfTheWorkArea) {
    struct Case {
        const char* name;
        Point centreFromTopLeft;  // the window's centre, from the work area's top-left
        Point step;               // the move wanted
    };
    const Case cases[] = {
        {"just inside the left edge", {3, 369}, {1, 0}},
        {"just inside the top edge", {512, 3}, {0, 1}},
        {"just inside the right edge", {1021, 369}, {-1, 0}},
        {"just inside the bottom edge", {512, 735}, {0, -1}},
    };
    for (const Desktop& desktop : kDesktops) {
        SCOPED_TRACE(desktop.name);
        const Rect area = moved(kPrimaryWorkArea, desktop.origin);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Point centre{area.left + c.centreFromTopLeft.x, area.top + c.centreFromTopLeft.y};
            std::vector<Rect> windows{{centre.x - 20, centre.y - 20, centre.x + 20, centre.y + 20}};
            const Rect before = windows[0];
            const std::vector<WindowMove> moves = forcePass(windows, area, ForceMode::Repel);
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_EQ(moves[0].to, moved(before, c.step));
        }
    }
}
