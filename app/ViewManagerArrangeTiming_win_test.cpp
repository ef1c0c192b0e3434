// How long the group operations take with a hundred image windows, end to
// end on the real window system: from the call until the last window is
// placed. It prints the times and checks none of them, so it is disabled in
// ordinary runs; run it with --gtest_also_run_disabled_tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "testsupport/ViewManagerTesting_win.h"

namespace {

constexpr int kWindows = 100;
constexpr int kRunsPerOperation = 10;

double millisecondsFor(const std::function<void()>& operation) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void drainPaints() {
    ASSERT_TRUE(pumpUntil([] { return GetQueueStatus(QS_PAINT) == 0; }, 2000));
}

void report(const char* name, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-34s median %7.2f ms   min %7.2f ms   max %7.2f ms   (%zu runs, %d windows)\n", name,
                times[times.size() / 2], times.front(), times.back(), times.size(), kWindows);
}

}  // namespace

TEST_F(ViewManagerTest, DISABLED_GroupOperationTimesWithAHundredWindows) {
    const unsigned seed = 20240611;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> side(40, 120), spot(300, 600);
    const std::string paths[] = {flatGif("timing-a.gif", 120, 80, kRed), flatGif("timing-b.gif", 64, 96, kBlue),
                                 flatGif("timing-c.gif", 100, 100, kGreen)};
    std::vector<HWND> windows;
    for (int i = 0; i < kWindows; ++i) {
        HWND window = owner->openImage(paths[i % 3].c_str(), SW_SHOWNOACTIVATE);
        ASSERT_NE(window, nullptr) << "seed " << seed;
        windows.push_back(window);
    }
    // Crowded in the middle, so every repel call has work to do.
    for (HWND window : windows) {
        SetWindowPos(window, nullptr, spot(random), spot(random) - 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    drainPaints();

    struct Operation {
        const char* name;
        std::function<void()> run;
    };
    const Operation operations[] = {
        {"Space repeat (one repel call)", [&] { owner->forceLayout(0, false); }},
        {"Backspace repeat (one attract call)", [&] { owner->forceLayout(0, true); }},
        {"Page Down (distribute)", [&] { owner->distribute(nullptr); }},
        {"Home (center)", [&] { owner->center(nullptr); }},
        {"tile screen", [&] { owner->tileScreen(nullptr); }},
        {"zoom all 1/4", [&] {
             owner->setGroupZoomFactor(4);
             owner->zoomAll(nullptr);
         }},
    };
    for (const Operation& operation : operations) {
        std::vector<double> times, repaints;
        for (int run = 0; run < kRunsPerOperation; ++run) {
            drainPaints();
            times.push_back(millisecondsFor(operation.run));
            repaints.push_back(millisecondsFor([] { drainPaints(); }));
        }
        report(operation.name, times);
        report("  then repainting", repaints);
    }
}
