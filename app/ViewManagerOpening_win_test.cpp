// Opening many files at once: the pictures decode on worker threads and
// the windows open in order on this thread; Escape on the bar stops what
// has not opened, and the manager ends cleanly with pictures under way.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ViewManager_win.h"
#include "testsupport/ImageViewTesting_win.h"
#include "testsupport/ProcessThreads_win.h"
#include "testsupport/WinTestSupport_win.h"

namespace {

// Twenty pictures, each as wide as 30 pixels plus its place in the batch,
// so a window shows which file it holds.
std::vector<std::string> numberedPictures(const char* stem, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(stem) + std::to_string(i) + ".gif";
        paths.push_back(flatGif(name.c_str(), 30 + i, 20, i % 2 ? kRed : kBlue));
    }
    return paths;
}

// Dispatches messages one at a time until the condition holds (checked
// after each), at most `rounds` waits for a message.
template <typename Condition>
bool stepUntil(Condition condition, int rounds = 400) {
    for (int i = 0; i < rounds && !condition(); ++i) {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return condition();
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return condition();
}

// The manager with its bar, as start-up makes it.
class ViewManagerOpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        takeQuitMessage();
        manager = std::make_unique<ViewManager>(programResources(), settings);
        ASSERT_TRUE(manager->setUp(GetModuleHandleW(nullptr)));
        pumpMessages();
    }
    void TearDown() override {
        if (manager) manager->cancelOpening();
        while (manager && !manager->openViews().empty()) manager->closeImage(manager->openViews().front().get());
        manager.reset();
        pumpMessages();
        takeQuitMessage();
    }
    bool openAll() {
        return pumpUntil([&] { return !manager->isOpening(); }, 2000);
    }
    SharedSettings settings{kWin32SettingsPlatform};
    std::unique_ptr<ViewManager> manager;
};

TEST_F(ViewManagerOpeningTest, ABatchOfTwentyOpensInOrderWithItsOwnPictures) {
    const std::vector<std::string> paths = numberedPictures("batch-", 20);
    manager->openFiles(paths, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(manager->isOpening()) << "the call returns before the pictures have opened";
    ASSERT_TRUE(openAll());
    const auto& views = manager->openViews();
    ASSERT_EQ(views.size(), paths.size());
    const std::vector<const ImageView*> bottomUp = manager->imagesBottomUp();
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(views[i]->imagePath(), paths[i]);
        EXPECT_EQ(imageWidth(*views[i]->fullSizeImage()), 30 + static_cast<int>(i));
        EXPECT_EQ(rectWidth(windowRect(views[i]->window())), 30 + static_cast<int>(i));
        EXPECT_TRUE(IsWindowVisible(views[i]->window()));
        EXPECT_EQ(bottomUp[i], views[i].get()) << "each window opened on top of the one before";
    }
}

TEST_F(ViewManagerOpeningTest, AFileThatDoesNotDecodeOpensAsTheErrorImageInItsPlace) {
    std::vector<std::string> paths = numberedPictures("with-error-", 5);
    paths[2] = writeTempFile("with-error-broken.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0});
    manager->openFiles(paths, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(openAll());
    const auto& views = manager->openViews();
    ASSERT_EQ(views.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(views[i]->showsErrorImage(), i == 2) << i;
    EXPECT_EQ(views[3]->imagePath(), paths[3]);
}

// Escape typed on the bar after the fifth window has opened: the sixth
// never opens, and no decoding thread stays behind.
TEST_F(ViewManagerOpeningTest, EscapeOnTheBarAfterFiveLeavesFiveWindowsAndNoWorker) {
    const std::vector<std::string> paths = numberedPictures("cancel-", 20);
    const int threadsBefore = processThreads();
    manager->openFiles(paths, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(stepUntil([&] { return manager->openViews().size() == 5; }));
    SendMessageW(manager->iconBarWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(manager->isOpening());
    EXPECT_TRUE(pumpUntil([&] { return manager->decodingWorkers() == 0 && processThreads() <= threadsBefore; }))
        << manager->decodingWorkers() << " workers, " << processThreads() << " threads, " << threadsBefore
        << " before";
    pumpMessages();
    ASSERT_EQ(manager->openViews().size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(manager->openViews()[i]->imagePath(), paths[i]);

    // Nothing is opening now: Escape on the bar closes the top image again.
    HWND top = manager->topImageWindow();
    SendMessageW(manager->iconBarWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(top); }));
}

// The program ends with pictures still decoding: the manager goes, every
// worker with it, and nothing half made is left.
TEST_F(ViewManagerOpeningTest, TheManagerEndsCleanlyWithABatchUnderWay) {
    const std::vector<std::string> paths = numberedPictures("ending-", 20);
    const int threadsBefore = processThreads();
    manager->openFiles(paths, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(stepUntil([&] { return manager->openViews().size() == 2; }));
    std::vector<HWND> opened;
    for (const auto& view : manager->openViews()) opened.push_back(view->window());
    manager.reset();
    EXPECT_LE(processThreads(), threadsBefore) << "the destructor joined the workers";
    pumpMessages();  // a wake posted before the end finds no window
    // The process would end here; the test's next cases want a clean screen.
    for (HWND window : opened) DestroyWindow(window);
}

}  // namespace
