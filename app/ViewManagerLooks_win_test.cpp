// Opacity and click-through for every image from the menu.
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "testsupport/ViewManagerTesting_win.h"

// Both tests open two images, send one command through barMenuChosen and read the result back from
// each window, so a command that reached only one of the images would fail.
TEST_F(ViewManagerTest, TheMenuSetsTheOpacityOfEveryImage) {
    ImageView* a = open(flatGif("all-opacity-a.gif", 60, 50, kRed));
    ImageView* b = open(flatGif("all-opacity-b.gif", 60, 50, kBlue));
    ASSERT_TRUE(a && b);
    owner->barMenuChosen(IDM_OPACITY_50);
    EXPECT_EQ(layeredAlpha(a->window()), opacityAlpha(50));
    EXPECT_EQ(layeredAlpha(b->window()), opacityAlpha(50));
    owner->barMenuChosen(IDM_OPACITY_100);
    // Full opacity is expected to read as -1, not as opacityAlpha(100), so going back to 100 must
    // undo what 50 set up.
    EXPECT_EQ(layeredAlpha(a->window()), -1);
    EXPECT_EQ(layeredAlpha(b->window()), -1);
}

TEST_F(ViewManagerTest, TheMenuItemReleasesEveryClickThroughImage) {
    ImageView* a = open(flatGif("release-a.gif", 60, 50, kRed));
    ImageView* b = open(flatGif("release-b.gif", 60, 50, kGreen));
    ASSERT_TRUE(a && b);
    for (ImageView* view : {a, b}) view->setClickThrough(true);
    owner->barMenuChosen(IDM_RELEASE_CLICK_THROUGH);
    EXPECT_FALSE(isClickThroughWindow(a->window()) || isClickThroughWindow(b->window()));
}
