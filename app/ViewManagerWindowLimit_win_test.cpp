// The manager's limit on image windows: past it the program says so once
// and goes on with the windows it has, whichever way they were asked for.
// A small limit stands in for the real one, which is thousands.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testsupport/MessageBoxCatcher_win.h"
#include "testsupport/ViewManagerTesting_win.h"

namespace {

constexpr size_t kTestLimit = 3;

class WindowLimitTest : public ViewManagerTest {
protected:
    void SetUp() override {
        ViewManagerTest::SetUp();
        owner->setWindowLimit(kTestLimit);
    }
    size_t liveWindows() const {
        size_t live = 0;
        for (const auto& view : owner->openViews()) live += IsWindow(view->window()) ? 1 : 0;
        return live;
    }
    const std::vector<std::string> toldOnce{"Zavel"};
    MessageBoxCatcher boxes;
};

std::string layoutOf(const std::string& picture, int records) {
    std::string text = "Zavel layout file... 2\n";
    for (int i = 0; i < records; ++i) {
        text += picture + "|" + std::to_string(10 + i * 5) + "|20|40|30|0|0|0|0|0\n";
    }
    return text;
}

}  // namespace

TEST_F(WindowLimitTest, OpeningPastTheLimitSaysSoOnceAndKeepsTheWindowsItHas) {
    const std::string picture = flatGif("limit-40x30.gif", 40, 30, kRed);
    std::vector<ImageView*> opened;
    for (size_t i = 0; i < kTestLimit + 2; ++i) opened.push_back(open(picture));

    for (size_t i = 0; i < opened.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(opened[i] != nullptr, i < kTestLimit);
    }
    EXPECT_EQ(owner->openViews().size(), kTestLimit);
    EXPECT_EQ(liveWindows(), kTestLimit);
    EXPECT_EQ(boxes.captions(), toldOnce);

    // Once a window closes there is room for one more, and the next refusal
    // is news again.
    owner->closeImage(opened[0]);
    EXPECT_NE(open(picture), nullptr);
    EXPECT_EQ(open(picture), nullptr);
    EXPECT_EQ(owner->openViews().size(), kTestLimit);
    EXPECT_EQ(boxes.captions().size(), 2u);
}

TEST_F(WindowLimitTest, ALayoutPastTheLimitOpensUpToItAndSaysSoOnce) {
    const std::string picture = flatGif("limit-layout-40x30.gif", 40, 30, kBlue);
    const std::string layout = picture + ".zavel";
    const std::string text = layoutOf(picture, 10);
    FILE* file = std::fopen(layout.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);

    owner->openFile(layout.c_str(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(finishOpening(*owner));

    EXPECT_EQ(owner->openViews().size(), kTestLimit);
    EXPECT_EQ(liveWindows(), kTestLimit);
    for (const auto& view : owner->openViews()) EXPECT_TRUE(IsWindowVisible(view->window()));
    EXPECT_EQ(boxes.captions(), toldOnce);
}
