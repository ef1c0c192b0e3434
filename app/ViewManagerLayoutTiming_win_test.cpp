// How long a layout of 200 small images takes to open on the real window
// system, from the call until every window is shown and painted. It prints
// the time and checks nothing about it, so it is disabled in ordinary runs;
// run it with --gtest_also_run_disabled_tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "layoutfile/LayoutPaths.h"
#include "layoutfile/LayoutRecord.h"
#include "layoutfile/LayoutWriter.h"
#include "testsupport/ViewManagerTesting_win.h"

namespace {

constexpr int kRecords = 200;
constexpr int kRuns = 5;

}  // namespace

TEST_F(ViewManagerTest, DISABLED_LayoutOfTwoHundredImagesOpenTime) {
    const std::string image = flatGif("timing-layout-24x24.gif", 24, 24, kGreen);
    std::vector<LayoutRecord> records(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        LayoutRecord& record = records[static_cast<size_t>(i)];
        record.path = image;
        record.left = 20 + (i % 20) * 48;
        record.top = 40 + (i / 20) * 60;
        record.width = 24;
        record.height = 24;
        record.quarterTurns = i % 4;
    }
    const std::string path = pathBeside(image, "timing-two-hundred.zavel");
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    const std::string text = formatLayout(records, false);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);

    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(owner->loadLayout(path.c_str()));
        ASSERT_TRUE(finishOpening(*owner));
        ASSERT_TRUE(pumpUntil([] { return GetQueueStatus(QS_PAINT) == 0; }, 2000));
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ASSERT_EQ(owner->openViews().size(), static_cast<size_t>(kRecords));
        closeAll();
        takeQuitMessage();  // closing the last window asks to quit; the next run pumps again
    }
    std::sort(times.begin(), times.end());
    std::printf("layout of %d images: median %.0f ms, min %.0f ms, max %.0f ms (%d runs)\n", kRecords,
                times[times.size() / 2], times.front(), times.back(), kRuns);
}
