// Where the user-interface thread's time goes for one large picture that a
// worker has decoded: making and placing its window, then showing and
// painting it. A timing run, disabled among the tests: it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "testsupport/ViewManagerTesting_win.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST_F(ViewManagerTest, DISABLED_TimesTheWindowOfALargeDecodedPicture) {
    constexpr int kRuns = 5;
    std::vector<double> made, shown;
    for (int run = 0; run < kRuns; ++run) {
        ImagePtr picture(newImageData());
        ASSERT_TRUE(allocatePixels(*picture, 4000, 3000, 24));
        std::fill_n(picture->bits.get(), imageStride(*picture) * 3000, uint8_t{0x80});
        const auto start = std::chrono::steady_clock::now();
        HWND window = owner->openDecoded("large.jpg", std::move(picture), SW_HIDE);
        made.push_back(msSince(start));
        ASSERT_NE(window, nullptr);
        const auto showing = std::chrono::steady_clock::now();
        ShowWindow(window, SW_SHOWNA);
        UpdateWindow(window);
        shown.push_back(msSince(showing));
        closeAll();
        takeQuitMessage();
    }
    std::sort(made.begin(), made.end());
    std::sort(shown.begin(), shown.end());
    std::printf("4000x3000 window: made and placed in %.0f ms, shown and painted in %.0f ms (medians of %d)\n",
                made[kRuns / 2], shown[kRuns / 2], kRuns);
}
