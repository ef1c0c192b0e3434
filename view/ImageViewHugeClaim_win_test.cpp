#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "testsupport/ImageViewTesting_win.h"
#include "testsupport/ProcessMemory_win.h"

namespace {

std::string imageFixture(const char* name) { return std::string(ZAVEL_SOURCE_DIR) + "/image/testdata/" + name; }

// What opening one file may add to the commit charge: the error image and a
// window, nowhere near the gigabytes the header claims.
constexpr size_t kSmallCommitBytes = 48u << 20;

}  // namespace

// A few hundred bytes that claim tens of thousands of pixels a side cannot
// fill even one row of that picture: they open at once as the error image,
// and the claim costs no memory.
TEST_F(ImageViewTest, ASmallFileClaimingAHugePictureCostsLittle) {
    const char* const files[] = {
        "huge-claim-30000x30000.gif",
        "huge-claim-30000x30000-interlaced.gif",
        "claims-26000x26000-holds-32x32.jpg",
        "progressive-claims-26000x26000-holds-32x32.jpg",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const size_t before = committedBytes();
        ImageView* view = open(imageFixture(file));
        ASSERT_NE(view, nullptr);
        const size_t after = committedBytes();
        EXPECT_LT(after > before ? after - before : 0, kSmallCommitBytes);
        EXPECT_TRUE(view->showsErrorImage());
        const RECT rect = windowRect(view->window());
        EXPECT_LE(rect.right - rect.left, 1024);
        EXPECT_LE(rect.bottom - rect.top, 768);
        // A click makes a thumbnail and another brings it back: neither
        // reaches for the claimed size.
        const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        click(view->window(), centre);
        click(view->window(), centre);
        pumpMessages();
        const size_t afterClicks = committedBytes();
        EXPECT_LT(afterClicks > before ? afterClicks - before : 0, kSmallCommitBytes);
        closeAll();
    }
}
