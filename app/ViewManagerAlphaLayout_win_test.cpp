// A layout keeps whether each picture with alpha showed its shape or its
// rectangle over the checkerboard.
#include <gtest/gtest.h>

#include <string>

#include "base/LongPath_win.h"
#include "layoutfile/LayoutPaths.h"
#include "layoutfile/SaveLayout_win.h"
#include "testsupport/PngBuilder.h"
#include "testsupport/ViewManagerTesting_win.h"

namespace {

// A blue square, opaque inside a clear margin.
std::string squarePng(const char* name) {
    PngPicture picture;
    picture.width = 40;
    picture.height = 40;
    picture.colourType = 6;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Opaque for 8 to 31 both ways, a 24-pixel square in a clear 8-pixel margin, so the
            // shape and the full 40 x 40 rectangle differ.
            const bool inside = x >= 8 && x < 32 && y >= 8 && y < 32;
            picture.samples.insert(picture.samples.end(), {0, 0, 255, static_cast<uint16_t>(inside ? 255 : 0)});
        }
    }
    return writeTempFile(name, buildPng(picture));
}

TEST_F(ViewManagerTest, ALayoutKeepsWhetherAPictureWithAlphaShowsItsShapeOrItsRectangle) {
    const std::string shaped = squarePng("alpha-layout-shape.png");
    const std::string rectangle = squarePng("alpha-layout-rectangle.png");
    ImageView* a = open(shaped);
    ImageView* b = open(rectangle);
    ASSERT_TRUE(a && b);
    // Both pictures open showing their shape. Turning only the second leaves one of each state, so
    // a layout that restored one default for every picture would fail.
    ASSERT_TRUE(a->showsAlphaShape() && b->showsAlphaShape());
    b->toggleTransparency(0, 0);
    ASSERT_FALSE(b->showsAlphaShape());
    std::string path = pathBeside(shaped, "alpha-round-trip");
    // A file left by an earlier run must not be there when this one saves, or the outcome could
    // depend on it.
    DeleteFileW(systemPath(path + ".zavel").c_str());
    ASSERT_EQ(saveLayoutFile(owner->imagesBottomUp(), path, false,
                             [](const std::string&) { return false; }),
              SaveOutcome::Saved);
    // With the originals gone, the two views counted after loading can only come from the layout.
    closeAll();

    ASSERT_TRUE(owner->loadLayout(path.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    ASSERT_EQ(owner->openViews().size(), 2u);
    // The views come back in the order they were opened, so index 0 is the picture left as a
    // shape.
    const ImageView& reopenedShape = *owner->openViews()[0];
    const ImageView& reopenedRectangle = *owner->openViews()[1];
    EXPECT_EQ(reopenedShape.imagePath(), shaped);
    EXPECT_TRUE(reopenedShape.showsAlphaShape());
    EXPECT_TRUE(reopenedShape.paintsPerPixelAlpha());
    // The window itself is checked too: it has a region only while the shape shows.
    EXPECT_TRUE(hasWindowRegion(reopenedShape.window()));
    EXPECT_EQ(reopenedRectangle.imagePath(), rectangle);
    EXPECT_FALSE(reopenedRectangle.showsAlphaShape());
    EXPECT_FALSE(reopenedRectangle.paintsPerPixelAlpha());
    EXPECT_FALSE(hasWindowRegion(reopenedRectangle.window()));
}

}  // namespace
