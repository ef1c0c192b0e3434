/*
 * Checks a screen capture against a picture of known colours, then checks two requests that must
 * yield no image. The first test opens a generated GIF, lifts its window above the rest and
 * captures that area until both colours appear. Both tests pass recordReport, which appends to the
 * shared gReports, so the list is cleared before a capture or conversion runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ScreenCapture_win.h"
#include "testsupport/ImageViewTesting_win.h"

namespace {

std::vector<std::string> gReports;
void recordReport(const char* failingCall) { gReports.push_back(failingCall); }

// Red over blue: a capture that came out bottom-up shows it at once.
std::string redOverBlueGif() {
    // Palette index 0 is red and 1 is blue: entries 0 to 767 fill the upper 16 rows, 768 to 1535
    // the lower 16.
    std::vector<uint8_t> indices(48 * 32, 0);
    std::fill(indices.begin() + 48 * 16, indices.end(), 1);
    return writeTempFile("red-over-blue.gif", GifBuilder()
                                                  .screen(48, 32)
                                                  .globalColours({kRed, kBlue})
                                                  .frame(0, 0, 48, 32)
                                                  .pixels(indices)
                                                  .trailer()
                                                  .bytes());
}

COLORREF colourAt(const ImageData& image, int x, int y) {
    // A pixel takes three bytes in the order blue, green, red, so RGB reads them backwards.
    const uint8_t* p = image.rows[y] + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

TEST_F(ImageViewTest, ACaptureHoldsTheScreenTopDownAtTheAreasSize) {
    ImageView* view = open(redOverBlueGif());
    ASSERT_NE(view, nullptr);
    // The capture reads the screen, so a window lying over this one would be captured in its
    // place.
    SetWindowPos(view->window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const RECT box = windowRect(view->window());
    gReports.clear();
    ImagePtr capture;
    // The window may not have painted yet, so the capture is repeated. Row 4 lies in the red half
    // and row 28 in the blue. Reports pile up over all attempts, so one failed attempt breaks the
    // final check.
    ASSERT_TRUE(pumpUntil([&] {
        capture = captureScreen(box, recordReport);
        return capture && colourAt(*capture, 24, 4) == RGB(255, 0, 0) && colourAt(*capture, 24, 28) == RGB(0, 0, 255);
    }));
    EXPECT_EQ(imageWidth(*capture), 48);
    EXPECT_EQ(capture->height, 32);
    // In a bitmap header a negative height means the rows run from the top down.
    EXPECT_EQ(capture->bmiHeader.biHeight, -32);
    EXPECT_EQ(imageBitCount(*capture), 24);
    EXPECT_TRUE(gReports.empty());
}

TEST(ScreenCapture, FailuresGiveNoImageAndNameTheFailingRequest) {
    struct Case {
        const char* name;
        bool emptyArea;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"an empty area is nothing to capture", true, {}},
        {"a bitmap the system does not know", false, {"GetDIBits, info request"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gReports.clear();
        ImagePtr image;
        if (c.emptyArea) {
            image = captureScreen(RECT{10, 10, 10, 40}, recordReport);
        } else {
            // Deleting the bitmap straight away leaves a handle that no longer names one, which
            // makes the first GetDIBits request fail.
            HBITMAP stale = CreateBitmap(4, 4, 1, 32, nullptr);
            DeleteObject(stale);
            image = imageFromBitmap(stale, recordReport);
        }
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(gReports, c.reports);
    }
}

}  // namespace
