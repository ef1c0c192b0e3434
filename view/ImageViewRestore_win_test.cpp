// A layout record given to a hidden window in one step ends as the user's
// own steps would leave it: the turns, then a resize into the record's box,
// then the window's corner moved onto the box's.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testsupport/ImageViewTesting_win.h"

namespace {

// 40 x 24, each quarter its own colour, so every turn shows.
std::string quartersGif() {
    constexpr int kWidth = 40;
    constexpr int kHeight = 24;
    std::vector<uint8_t> indices(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The top half gets 0 or 1 and the bottom half 2 or 3, with the right half adding one:
            // pixel 25, 15 is 2 + 1 = 3, white. No two quarters match, so a turn the wrong way or
            // a turn too few changes the bytes compared.
            indices[static_cast<size_t>(y) * kWidth + x] =
                static_cast<uint8_t>((y < kHeight / 2 ? 0 : 2) + (x < kWidth / 2 ? 0 : 1));
        }
    }
    return writeTempFile("restore-quarters-40x24.gif", GifBuilder()
                                                           .screen(kWidth, kHeight)
                                                           .globalColours({kRed, kGreen, kBlue, kWhite})
                                                           .frame(0, 0, kWidth, kHeight)
                                                           .pixels(indices)
                                                           .trailer()
                                                           .bytes());
}

// The bytes a user sees: each row's pixels, without the padding.
std::vector<uint8_t> visiblePixels(const ImageData& image) {
    // The product is taken before the division by 8, so the result is whole bytes per row. The
    // list holds neither the picture's dimensions nor its palette: a 40 x 24 and a 24 x 40 picture
    // give equally long lists, so the sizes have to be compared separately.
    const size_t rowBytes = static_cast<size_t>(imageWidth(image)) * imageBitCount(image) / 8;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < image.height; ++y) pixels.insert(pixels.end(), image.rows[y], image.rows[y] + rowBytes);
    return pixels;
}

// The steps one at a time, as a user (or the menu) takes them.
void turnAndPlaceStepByStep(ImageView& view, int turns, const RECT& place) {
    // A half turn is two clockwise turns, and three turns are one turn back. Any other count, 0 or
    // 7 alike, turns nothing, as in restoreTurnsAndPlace.
    if (turns == 1 || turns == 2) view.rotate(true);
    if (turns == 2) view.rotate(true);
    if (turns == 3) view.rotate(false);
    // resizeTo centres the window in the box, so a window wider than its box would start left of
    // it. The move after it puts the corner where restoreTurnsAndPlace puts it directly.
    view.resizeTo(place, false);
    SetWindowPos(view.window(), nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TEST_F(ImageViewTest, RestoringTurnsAndPlaceInOneStepEndsAsTheStepsOneByOne) {
    struct Case {
        const char* name;
        int turns;
        RECT place;
        int wantedTurns;
        // Not always the size of the place: a window is at least 16 pixels each way, so a 12 x 20
        // box gives 16 x 20.
        SIZE wantedWindow;
    };
    // Places are left, top, right, bottom: 300, 200, 380, 248 is an 80 x 48 box. A count of 7 is
    // ignored, not reduced to 3, so that picture stays unturned.
    const Case cases[] = {
        {"as loaded, own size", 0, {20, 30, 60, 54}, 0, {40, 24}},
        {"one turn, own turned size", 1, {100, 40, 124, 80}, 1, {24, 40}},
        {"half turn, enlarged", 2, {300, 200, 380, 248}, 2, {80, 48}},
        {"a turn back, smaller than the smallest window", 3, {500, 60, 512, 80}, 3, {16, 20}},
        {"no such turn count", 7, {40, 400, 60, 412}, 0, {20, 16}},
        {"left of and above the screen", 1, {-30, -10, -6, 30}, 1, {24, 40}},
    };
    const std::string path = quartersGif();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView* restored = ImageView::fromWindow(owner->openImage(path.c_str(), SW_HIDE));
        ImageView* stepped = ImageView::fromWindow(owner->openImage(path.c_str(), SW_HIDE));
        ASSERT_TRUE(restored && stepped);
        restored->restoreTurnsAndPlace(c.turns, c.place);
        turnAndPlaceStepByStep(*stepped, c.turns, c.place);
        pumpMessages();

        // These checks use the table's fixed numbers, so a mistake shared by both ways of placing
        // the window still shows.
        const RECT got = windowRect(restored->window());
        EXPECT_EQ(got.left, c.place.left);
        EXPECT_EQ(got.top, c.place.top);
        EXPECT_EQ(rectWidth(got), c.wantedWindow.cx);
        EXPECT_EQ(rectHeight(got), c.wantedWindow.cy);
        EXPECT_EQ(restored->turns(), c.wantedTurns);
        EXPECT_FALSE(IsWindowVisible(restored->window()));
        EXPECT_FALSE(hasWindowRegion(restored->window()));

        const RECT want = windowRect(stepped->window());
        EXPECT_TRUE(EqualRect(&got, &want))
            << "stepped: " << want.left << "," << want.top << " " << rectWidth(want) << "x" << rectHeight(want);
        EXPECT_EQ(restored->turns(), stepped->turns());
        // A box of the picture's own size, after its turns, shows the full image itself; another
        // size shows a resized copy. Both windows must have made the same choice.
        EXPECT_EQ(restored->showsDerivedImage(), stepped->showsDerivedImage());
        ASSERT_TRUE(restored->shownPicture() && stepped->shownPicture());
        EXPECT_EQ(visiblePixels(*restored->shownPicture()), visiblePixels(*stepped->shownPicture()));
        closeAll();
    }
}
