/*
 * Runs the group operations of the view manager on real image windows and checks the rectangles,
 * stacking order and picture state that result. Each test opens flat GIFs through the fixture,
 * usually places the windows at known spots, calls one operation on the owner and reads the
 * windows back from the system. Views are kept in opening order, and the expected arrays are
 * indexed the same way. Rectangles are mostly compared as text, so a failure prints both sets of
 * coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "testsupport/ViewManagerTesting_win.h"

namespace {

struct Picture {
    const char* name;
    int width, height;
};

// Three pictures of different sizes and aspects.
const Picture kThree[] = {{"group-a.gif", 64, 40}, {"group-b.gif", 40, 96}, {"group-c.gif", 120, 80}};

class GroupOperations : public ViewManagerTest {
protected:
    std::vector<ImageView*> openAll(const std::vector<Picture>& pictures) {
        std::vector<ImageView*> opened;
        for (const Picture& p : pictures) {
            opened.push_back(open(flatGif(p.name, p.width, p.height, kGreen)));
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
            // cannot be used in a function that returns one. A failed open therefore leaves a null
            // entry in the result.
            EXPECT_NE(opened.back(), nullptr);
        }
        return opened;
    }
    std::vector<ImageView*> openThree() { return openAll({std::begin(kThree), std::end(kThree)}); }
};

// The given windows from the top of the stacking order down.
std::vector<HWND> stackingOrder(const std::vector<ImageView*>& views) {
    std::vector<HWND> order;
    // Walks the top-level windows from the highest down and keeps those that belong to the given
    // views, so windows of other programs in between do not matter. The list must not be empty, as
    // its first view starts the walk.
    for (HWND w = GetWindow(views.front()->window(), GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
        for (ImageView* v : views) {
            if (v->window() == w) order.push_back(w);
        }
    }
    return order;
}

// The order expected after an operation that raises the windows one by one in opening order: each
// covers the one before, so the last opened ends on top.
std::vector<HWND> lastOnTop(const std::vector<ImageView*>& views) {
    std::vector<HWND> order;
    for (auto v = views.rbegin(); v != views.rend(); ++v) order.push_back((*v)->window());
    return order;
}

// Moves only: size, stacking order and activation stay as they are, so a test can place windows
// without disturbing what it checks later.
void place(ImageView* view, int left, int top) {
    SetWindowPos(view->window(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Whole-number division drops half a pixel when a side is odd, which is one reason the centre
// checks below allow a small difference.
POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

double distance(HWND a, HWND b) {
    const POINT p = centre(windowRect(a)), q = centre(windowRect(b));
    return std::hypot(double(p.x - q.x), double(p.y - q.y));
}

// Sums the distance of each pair once, as j starts after i: three windows give three distances.
double spread(const std::vector<ImageView*>& views) {
    double sum = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        for (std::size_t j = i + 1; j < views.size(); ++j) sum += distance(views[i]->window(), views[j]->window());
    }
    return sum;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Lets every window repaint, as the message loop does between key repeats.
void drainPaints() {
    // A timeout here ends only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(pumpUntil([] { return GetQueueStatus(QS_PAINT) == 0; }));
}

std::string text(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

}  // namespace

TEST_F(GroupOperations, CollectGathersEveryCentreInTheTopRightSquareAndLeavesTheHeldWindow) {
    const std::vector<ImageView*> views = openThree();
    place(views[1], 30, 400);
    const RECT held = windowRect(views[1]->window());
    const RECT area = workArea();
    // On a 1024 x 768 work area the side is 768 / 4 - 16 = 176, so centres must lie from 832 to
    // 1008 across and from 16 to 192 down.
    const int side = area.bottom / 4 - 16;
    // Placements are drawn from a clock-seeded random source, so several rounds test more than one
    // draw.
    for (int round = 0; round < 3; ++round) {
        owner->collect(views[1]);
        for (ImageView* v : {views[0], views[2]}) {
            const RECT r = windowRect(v->window());
            const POINT c = centre(r);
            SCOPED_TRACE(text(r));
            EXPECT_GE(c.x, area.right - 16 - side);
            EXPECT_LE(c.x, area.right - 16);
            EXPECT_GE(c.y, 16);
            EXPECT_LE(c.y, 16 + side);
        }
        EXPECT_EQ(text(windowRect(views[1]->window())), text(held));
        EXPECT_EQ(stackingOrder(views).back(), views[1]->window()) << "the held window is not raised";
    }
}

TEST_F(GroupOperations, DistributeLeavesAtMostAnEighthOfEachWindowOffTheScreen) {
    const RECT area = workArea();
    // The sizes cover a window nearly as wide as the screen, one nearly as tall, a small one and
    // one that cannot fit.
    const std::vector<ImageView*> views = openAll(
        {{"wide.gif", 1000, 20}, {"tall.gif", 20, 760}, kThree[0], {"wider-than-screen.gif", 1400, 20}});
    for (int round = 0; round < 5; ++round) {
        owner->distribute(nullptr);
        for (ImageView* v : views) {
            const RECT r = windowRect(v->window());
            const int w = rectWidth(r), h = rectHeight(r);
            SCOPED_TRACE(text(r));
            EXPECT_EQ(w, imageWidth(*v->fullSizeImage()));
            // For the 1400-pixel window on a screen 1024 wide, the left edge is either -(1400 / 8)
            // = -175 or 1024 - 9800 / 8 = -201.
            if (w > area.right) {
                // An eighth cannot be kept on both sides: the left edge wins
                // when the window would go too far left, else the right one.
                EXPECT_TRUE(r.left == -(w / 8) || r.left == area.right - (7 * w) / 8);
                continue;
            }
            // Each left-hand side is the overhang at one edge, negative when the window lies
            // inside, so such a window passes. The 1000-pixel one may stick out by up to 125.
            EXPECT_LE(-r.left, w / 8);
            EXPECT_LE(r.right - area.right, w / 8);
            EXPECT_LE(-r.top, h / 8);
            EXPECT_LE(r.bottom - area.bottom, h / 8);
        }
    }
}

TEST_F(GroupOperations, CenterPutsEveryWindowOnTheWorkAreasCentre) {
    const std::vector<ImageView*> views = openThree();
    for (ImageView* v : views) place(v, 5, 5);
    owner->center(nullptr);
    const RECT area = workArea();
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(kThree[i].name);
        const RECT r = windowRect(views[i]->window());
        // The work area is taken to start at 0, 0. With 1024 x 768, the 64 x 40 picture belongs at
        // (1024 - 64) / 2 = 480 and (768 - 40) / 2 = 364.
        EXPECT_EQ(r.left, (area.right - kThree[i].width) / 2);
        EXPECT_EQ(r.top, (area.bottom - kThree[i].height) / 2);
        EXPECT_EQ(rectWidth(r), kThree[i].width);
    }
}

TEST_F(GroupOperations, CornerMakesEighthThumbnailsAtTheTopRightLastOnTopAndSkipsTheHeldWindow) {
    const std::vector<ImageView*> views =
        openAll({{"corner-a.gif", 320, 160}, {"corner-b.gif", 200, 200}, {"corner-c.gif", 160, 400}});
    const RECT held = windowRect(views[1]->window());
    owner->corner(views[1]);
    const RECT area = workArea();
    // An eighth of 320 x 160 is 40 x 20 and of 160 x 400 is 20 x 50. The empty middle entry stands
    // for the held window, which the loop skips, and keeps the indexes aligned with the views.
    const SIZE thumbnails[] = {{40, 20}, {0, 0}, {20, 50}};
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE(i);
        const RECT r = windowRect(views[i]->window());
        EXPECT_EQ(views[i]->reduction(), 8);
        EXPECT_EQ(text(r), text({area.right - thumbnails[i].cx, 0, area.right, thumbnails[i].cy}));
    }
    EXPECT_EQ(text(windowRect(views[1]->window())), text(held));
    EXPECT_FALSE(views[1]->showsDerivedImage());
    // The two thumbnails are raised in opening order, which leaves the held window below both
    // although it was opened second.
    EXPECT_EQ(stackingOrder(views), (std::vector<HWND>{views[2]->window(), views[0]->window(), views[1]->window()}));
    EXPECT_EQ(settings.defaultZoomFactor, 8);
}

TEST_F(GroupOperations, TileScreenFillsTheTopRowOfASixCellGrid) {
    const RECT area = workArea();
    ASSERT_EQ(text(area), text({0, 0, 1024, 768})) << "the cells below are worked out for this screen";
    // All three are square, so keeping the aspect still fills a square cell completely, whether
    // the picture has to grow from 20 or shrink from 400.
    const std::vector<ImageView*> views =
        openAll({{"tile-a.gif", 20, 20}, {"tile-b.gif", 50, 50}, {"tile-c.gif", 400, 400}});
    owner->tileScreen(nullptr);
    // The cells touch: each left edge is the one before plus the side of 331, so 16, 347, 678.
    const int lefts[] = {16, 347, 678};
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(text(windowRect(views[i]->window())), text({lefts[i], 41, lefts[i] + 331, 41 + 331}));
    }
    EXPECT_EQ(stackingOrder(views), lastOnTop(views));

    // Replace Tile puts one moved window back into its own cell.
    place(views[1], 600, 500);
    // A second window is moved away as well, to show that the command places only the window it is
    // sent to.
    place(views[2], 100, 500);
    SendMessageW(views[1]->window(), WM_COMMAND, IDM_REPLACE_TILE, 0);
    EXPECT_EQ(text(windowRect(views[1]->window())), text({347, 41, 678, 372}));
    EXPECT_EQ(windowRect(views[2]->window()).left, 100) << "the others stay where they are";
}

TEST_F(GroupOperations, TileInsideMakesSquaresOfTheCellsAndSpreadsTheLastRow) {
    std::vector<Picture> five;
    const char* names[] = {"inside-a.gif", "inside-b.gif", "inside-c.gif", "inside-d.gif", "inside-e.gif"};
    // Sizes run from 30 x 50 to 70 x 30, so none is square and each must be stretched to fill its
    // cell when the aspect is not kept.
    for (int i = 0; i < 5; ++i) five.push_back({names[i], 30 + 10 * i, 50 - 5 * i});
    const std::vector<ImageView*> views = openAll(five);
    owner->tile({100, 100, 500, 400}, false, nullptr);
    // Three cells of 133 take 399 of the 400 pixels across, so the first row has no gaps. Two take
    // 266, and the 134 left over become gaps of 45, 45 and 44: 100 + 45 = 145, then 145 + 133 + 45
    // = 323. Down, the spare 34 pixels split into 11, 11 and 12, giving 111 and 255.
    const POINT corners[] = {{100, 111}, {233, 111}, {366, 111}, {145, 255}, {323, 255}};
    for (std::size_t i = 0; i < views.size(); ++i) {
        const POINT c = corners[i];
        EXPECT_EQ(text(windowRect(views[i]->window())), text({c.x, c.y, c.x + 133, c.y + 133}));
    }
    EXPECT_EQ(stackingOrder(views), lastOnTop(views));
}

TEST_F(GroupOperations, FitAllResizesEveryOtherWindowOverTheTopImage) {
    struct Case {
        const char* name;
        FitKind kind;
        // For the 40 x 96 picture, matching the area gives sqrt(40 x 9600 / 96), rounded to 63,
        // and 9600 / 63 = 152; fitted to the aspect that is 63 x 151, less a pixel each way 62 x
        // 150.
        SIZE sizes[2];  // of the 64 x 40 and the 40 x 96 picture
        bool keepsTopLeft;
    };
    // The reference is 120 x 80 at (300, 200), 9600 pixels. Matching the
    // area of a 64 x 40 picture: sqrt(64 x 9600 / 40) rounds to 124, 9600 /
    // 124 = 77, fitted to the aspect 123 x 77, less a pixel each way.
    const Case cases[] = {
        {"fit inside", FitKind::Inside, {{120, 75}, {33, 80}}, false},
        {"fit exactly", FitKind::Exactly, {{120, 80}, {120, 80}}, false},
        {"match area", FitKind::MatchArea, {{122, 76}, {62, 150}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ImageView*> views = openThree();
        place(views[0], 10, 10);
        place(views[1], 600, 300);
        place(views[2], 300, 200);
        // The operation takes the topmost image window as its reference, so the 120 x 80 one has
        // to be raised before the call.
        BringWindowToTop(views[2]->window());
        const RECT before[] = {windowRect(views[0]->window()), windowRect(views[1]->window())};
        owner->fitAll(c.kind);
        const RECT reference = windowRect(views[2]->window());
        EXPECT_EQ(text(reference), text({300, 200, 420, 280}));
        for (std::size_t i = 0; i < 2; ++i) {
            const RECT r = windowRect(views[i]->window());
            SCOPED_TRACE(text(r));
            EXPECT_EQ(rectWidth(r), c.sizes[i].cx);
            EXPECT_EQ(rectHeight(r), c.sizes[i].cy);
            if (c.keepsTopLeft) {
                EXPECT_EQ(r.left, before[i].left);
                EXPECT_EQ(r.top, before[i].top);
            } else {
                EXPECT_LE(std::abs(centre(r).x - centre(reference).x), 1);
                EXPECT_LE(std::abs(centre(r).y - centre(reference).y), 1);
            }
        }
        // Each resized window is raised in turn, so both end above the reference and the second
        // lies over the first.
        EXPECT_EQ(stackingOrder(views), (std::vector<HWND>{views[1]->window(), views[0]->window(), views[2]->window()}));
        // The next case opens the same three pictures again; windows left over from this one would
        // be resized and raised with them.
        closeAll();
    }
}

TEST_F(GroupOperations, ZoomAllReducesAllButTheHeldWindowAndActualSizeAllRestoresEveryOneAboutItsCentre) {
    const std::vector<ImageView*> views =
        openAll({{"zoom-a.gif", 160, 96}, {"zoom-b.gif", 80, 128}, {"zoom-c.gif", 240, 160}});
    place(views[0], 100, 100);
    place(views[1], 400, 300);
    place(views[2], 600, 100);
    const RECT held = windowRect(views[1]->window());
    // The factor is stored first because zoomAll takes no factor of its own and reads the stored
    // one.
    owner->setGroupZoomFactor(4);
    owner->zoomAll(views[1]);
    EXPECT_EQ(settings.defaultZoomFactor, 4);
    EXPECT_EQ(text(windowRect(views[1]->window())), text(held));
    RECT reduced[3];
    // Centres are compared with those of the reduced windows, since actual size grows each window
    // about where it is at that moment, not where it was before the zoom.
    for (std::size_t i = 0; i < views.size(); ++i) reduced[i] = windowRect(views[i]->window());
    EXPECT_EQ(rectWidth(reduced[0]), 40);
    EXPECT_EQ(rectHeight(reduced[2]), 40);
    EXPECT_EQ(views[2]->reduction(), 4);

    // This call has no window to leave out, so the one held back before is included; it already
    // shows its full size.
    owner->actualSizeAll();
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        const RECT r = windowRect(views[i]->window());
        EXPECT_FALSE(views[i]->showsDerivedImage());
        EXPECT_EQ(rectWidth(r), imageWidth(*views[i]->fullSizeImage()));
        EXPECT_LE(std::abs(centre(r).x - centre(reduced[i]).x), 4) << "one thumbnail pixel is 4 full-size pixels";
        EXPECT_LE(std::abs(centre(r).y - centre(reduced[i]).y), 4);
    }
}

TEST_F(GroupOperations, RotateAllTurnsAllButTheHeldWindowAboutTheirCentres) {
    const std::vector<ImageView*> views = openThree();
    place(views[0], 100, 100);
    place(views[2], 500, 300);
    const RECT before[] = {windowRect(views[0]->window()), windowRect(views[1]->window()),
                           windowRect(views[2]->window())};
    owner->rotateAll(views[1], false);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE(kThree[i].name);
        const RECT r = windowRect(views[i]->window());
        // A turn to the left counts as three quarter turns to the right, and an odd number of
        // turns swaps width and height: 64 x 40 becomes 40 x 64.
        EXPECT_EQ(views[i]->turns(), 3);
        EXPECT_EQ(rectWidth(r), kThree[i].height);
        EXPECT_EQ(rectHeight(r), kThree[i].width);
        EXPECT_LE(std::abs(centre(r).x - centre(before[i]).x), 1);
        EXPECT_LE(std::abs(centre(r).y - centre(before[i]).y), 1);
    }
    EXPECT_EQ(views[1]->turns(), 0);
    EXPECT_EQ(text(windowRect(views[1]->window())), text(before[1]));
}

TEST_F(GroupOperations, RepelSpreadsOverlappingWindowsInsideTheWorkAreaAndAttractPullsThemBack) {
    const std::vector<ImageView*> views = openThree();
    place(views[0], 460, 360);
    place(views[1], 480, 340);
    place(views[2], 440, 350);
    const RECT area = workArea();
    std::vector<double> gaps;
    for (std::size_t i = 0; i < views.size(); ++i) {
        // Takes the pairs 0-1, 1-2 and 2-0. The centres start at (492, 380), (500, 388) and (500,
        // 390), so the gaps are about 11, 2 and 13 pixels and the windows overlap heavily.
        gaps.push_back(distance(views[i]->window(), views[(i + 1) % 3]->window()));
    }
    for (int call = 0; call < 20; ++call) {
        // Moving windows can leave paints due, and forceLayout returns without moving anything
        // while one is pending, so the queue is emptied before each call.
        drainPaints();
        // Key 0 means that no key has to be held for the call to do its work.
        owner->forceLayout(0, false);
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(distance(views[i]->window(), views[(i + 1) % 3]->window()), gaps[i] + 20);
        EXPECT_TRUE(inside(windowRect(views[i]->window()), area)) << text(windowRect(views[i]->window()));
    }

    const double apart = spread(views);
    for (int call = 0; call < 5; ++call) {
        drainPaints();
        owner->forceLayout(0, true);
    }
    EXPECT_LT(spread(views), apart - 10);
}

TEST_F(GroupOperations, ForceLayoutMovesNothingWhileAPaintIsDueOrTheKeyIsUp) {
    const std::vector<ImageView*> views = openThree();
    // All three lie on one spot, so a repel that did run would push them apart and show in the
    // positions.
    for (ImageView* v : views) place(v, 450, 350);
    struct Case {
        const char* name;
        int key;
        bool paintDue;
    };
    // Each case has one reason to stop: key 0 leaves only the pending paint, and the drained queue
    // leaves only the key. The second relies on the space bar being up while the test runs.
    const Case cases[] = {{"a window waits to be painted", 0, true}, {"the key was let go", VK_SPACE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drainPaints();
        // Marks the window as needing a paint without painting it; no messages are pumped before
        // the call, so the paint is still due.
        if (c.paintDue) InvalidateRect(views[0]->window(), nullptr, FALSE);
        owner->forceLayout(c.key, false);
        for (ImageView* v : views) {
            EXPECT_EQ(windowRect(v->window()).left, 450);
            EXPECT_EQ(windowRect(v->window()).top, 350);
        }
    }
}

TEST_F(GroupOperations, AWindowWhoseCopyCannotBeMadeKeepsItsPictureAndTheRestGoOn) {
    // Six cells of side 30000: a square copy that size would pass the
    // largest image the program makes, a flat one does not.
    const std::vector<ImageView*> views = openAll({{"square.gif", 20, 20}, {"flat.gif", 100, 1}});
    const RECT square = windowRect(views[0]->window());
    // The address is kept to check that the view still shows the same picture object, not merely
    // one of equal size.
    const ImageData* squarePicture = views[0]->shownPicture();
    owner->tile({0, 0, 90000, 90000}, true, nullptr);
    EXPECT_EQ(views[0]->shownPicture(), squarePicture);
    EXPECT_FALSE(views[0]->showsDerivedImage());
    EXPECT_EQ(text(windowRect(views[0]->window())), text(square));
    // Fatal, because the lines after it measure the copy. Scaling 100 x 1 to a width of 30000
    // gives a height of 300, or 9 million pixels against 900 million for the square.
    ASSERT_TRUE(views[1]->showsDerivedImage());
    EXPECT_EQ(imageWidth(*views[1]->shownPicture()), 30000);
    EXPECT_EQ(views[1]->shownPicture()->height, 300);
}
