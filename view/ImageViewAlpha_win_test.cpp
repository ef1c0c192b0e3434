// A picture with alpha as the shape of its window: cut out from the start,
// the rectangle over the checkerboard at the toggle, the shape kept through
// zooms and turns.
#include "testsupport/ImageViewTesting_win.h"

#include <cmath>
#include <string>
#include <vector>

#include "testsupport/GeometryPrinting.h"
#include "testsupport/PngBuilder.h"

namespace {

constexpr int kSide = 128;

// A red ring around a hole with an island in it: a disc of radius 56 about
// the centre less one of radius 24, and back a disc of radius 7. Inside,
// the alpha runs from 1 to 255 across the picture, so the faintest pixel
// counts as much as an opaque one.
bool inRing(int x, int y) {
    const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0;
    const double distance = std::sqrt(dx * dx + dy * dy);
    return distance < 7 || (distance >= 24 && distance < 56);
}

std::string ringPng(const char* name, bool isOpaque) {
    PngPicture picture;
    picture.width = kSide;
    picture.height = kSide;
    picture.colourType = 6;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool isInside = inRing(x, y);
            const uint16_t alpha = isOpaque ? 255 : isInside ? static_cast<uint16_t>(1 + (x + y) % 255) : 0;
            // Opaque, the ring stands on white, for the colour cut.
            const uint16_t ground = isInside ? 30 : 255;
            picture.samples.insert(picture.samples.end(), {200, ground, ground, alpha});
        }
    }
    return writeTempFile(name, buildPng(picture));
}

// The window's region as width x height bytes, 1 inside; empty without a region.
std::vector<uint8_t> regionPixels(HWND window, int width, int height) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    std::vector<uint8_t> pixels;
    if (GetWindowRgn(window, region) != ERROR) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(PtInRegion(region, x, y) ? 1 : 0);
    }
    DeleteObject(region);
    return pixels;
}

// Where a 32-bit picture's alpha is above 0: width x height bytes, 1 there.
std::vector<uint8_t> alphaShape(const ImageData& picture) {
    std::vector<uint8_t> shape;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < imageWidth(picture); ++x) shape.push_back(picture.rows[y][4 * x + 3] > 0 ? 1 : 0);
    return shape;
}

// True when two equal pixels of the shape touch only at a corner.
bool hasCornerTouch(const std::vector<uint8_t>& shape, int width, int height) {
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; x + 1 < width; ++x) {
            const size_t at = static_cast<size_t>(y) * width + x;
            const uint8_t a = shape[at], b = shape[at + 1], c = shape[at + width], d = shape[at + width + 1];
            if (a == d && b == c && a != b) return true;
        }
    }
    return false;
}

// The window region covers exactly the shown picture's alpha shape.
void expectRegionFollowsAlpha(const ImageView& view) {
    const ImageData* shown = view.shownPicture();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(imageBitCount(*shown), 32);
    const int width = imageWidth(*shown), height = shown->height;
    const std::vector<uint8_t> shape = alphaShape(*shown);
    // The outlines follow a shape with no pixels touching only at a corner
    // exactly; the fixtures are made so.
    ASSERT_FALSE(hasCornerTouch(shape, width, height));
    const std::vector<uint8_t> region = regionPixels(view.window(), width, height);
    ASSERT_EQ(region.size(), shape.size()) << "no window region";
    for (size_t i = 0; i < shape.size(); ++i) {
        ASSERT_EQ(region[i], shape[i]) << "at " << i % width << ", " << i / width;
    }
}

TEST_F(ImageViewTest, AnRgbaPngOpensCutToWhereItsAlphaShows) {
    ImageView* view = open(ringPng("ring-alpha.png", false));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isCutOut());
    const std::vector<uint8_t> region = regionPixels(view->window(), kSide, kSide);
    ASSERT_EQ(region.size(), static_cast<size_t>(kSide) * kSide) << "no window region";
    // Against the drawing itself: every level, the island in the hole too.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            ASSERT_EQ(region[static_cast<size_t>(y) * kSide + x], inRing(x, y) ? 1 : 0) << "at " << x << ", " << y;
}

TEST_F(ImageViewTest, TheToggleShowsTheRectangleAndBringsTheShapeBack) {
    ImageView* view = open(ringPng("ring-toggle.png", false));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(hasWindowRegion(view->window()));
    // Ctrl-click on the ring: the rectangle.
    click(view->window(), screenPoint(view->window(), 64, 12), MK_CONTROL);
    EXPECT_FALSE(view->isCutOut());
    EXPECT_FALSE(hasWindowRegion(view->window()));
    // The rectangle holds through a zoom and back.
    view->zoomOut({kNoAnchor, kNoAnchor}, 2);
    EXPECT_FALSE(hasWindowRegion(view->window()));
    view->showFullSize(kNoAnchor, kNoAnchor);
    EXPECT_FALSE(hasWindowRegion(view->window()));
    // The toggle again: the shape.
    view->toggleTransparency(0, 0);
    EXPECT_TRUE(view->isCutOut());
    expectRegionFollowsAlpha(*view);
}

TEST_F(ImageViewTest, AThumbnailARotationAndAResizeKeepTheAlphaShape) {
    ImageView* view = open(ringPng("ring-zoom.png", false));
    ASSERT_NE(view, nullptr);
    view->zoomOut({kNoAnchor, kNoAnchor}, 4);
    ASSERT_EQ(imageSize(*view->shownPicture()), (Size{kSide / 4, kSide / 4}));
    {
        SCOPED_TRACE("thumbnail");
        expectRegionFollowsAlpha(*view);
    }
    view->rotate(true);
    {
        SCOPED_TRACE("turned thumbnail");
        expectRegionFollowsAlpha(*view);
    }
    const RECT box{100, 100, 100 + 96, 100 + 96};
    view->resizeTo(box, true);
    ASSERT_EQ(imageSize(*view->shownPicture()), (Size{96, 96}));
    {
        SCOPED_TRACE("resized");
        expectRegionFollowsAlpha(*view);
    }
    view->showFullSize(kNoAnchor, kNoAnchor);
    {
        SCOPED_TRACE("full size");
        expectRegionFollowsAlpha(*view);
    }
}

TEST_F(ImageViewTest, AnOpaqueRgbaPngOpensAsAPlainRectangleAndCutsByColour) {
    ImageView* view = open(ringPng("opaque.png", true));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(imageBitCount(*view->shownPicture()), 24);
    EXPECT_FALSE(view->isCutOut());
    EXPECT_FALSE(hasWindowRegion(view->window()));
    // The white ground, seeded by a Ctrl-click in the corner, goes.
    click(view->window(), screenPoint(view->window(), 2, 2), MK_CONTROL);
    ASSERT_TRUE(view->isCutOut());
    const std::vector<uint8_t> region = regionPixels(view->window(), kSide, kSide);
    ASSERT_EQ(region.size(), static_cast<size_t>(kSide) * kSide);
    struct Probe {
        const char* name;
        int x, y;
        uint8_t inside;
    };
    // The colour cut stops at its nesting depth of 2: the island in the hole
    // is no part of it, unlike the alpha shape, which keeps every level.
    ASSERT_EQ(settings.nestingDepth, 2);
    const Probe probes[] = {{"corner", 2, 2, 0}, {"ring", 64, 20, 1}, {"hole", 64, 48, 0}, {"island", 64, 64, 0}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(region[static_cast<size_t>(p.y) * kSide + p.x], p.inside);
    }
}

}  // namespace
