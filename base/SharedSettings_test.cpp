/*
 * Tests SharedSettings against a platform of plain functions, so no window system is needed.
 * recordChange logs each delivery and fakeVersion supplies a version. These functions get no
 * context pointer, so what they record lives in globals, and SetUp clears those before each test
 * to keep one test's deliveries out of the next.
 */
#include "base/SharedSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Delivery {
    void* window;
    int32_t id;
    int32_t code;
};

std::vector<Delivery> gDeliveries;
SharedSettings* gSettingsUnderTest = nullptr;
std::vector<int32_t> gToleranceSeen;

void recordChange(void* window, int32_t id, int32_t code) {
    gDeliveries.push_back({window, id, code});
    // The value is read during the delivery, which shows what a subscriber would find at that
    // moment.
    if (gSettingsUnderTest) gToleranceSeen.push_back(gSettingsUnderTest->backgroundTolerance);
}

void fakeVersion(OsVersionInfo& info) {
    info.dwMajorVersion = 6;
    info.dwMinorVersion = 1;
}

const SettingsPlatform kRecordingPlatform = {recordChange, fakeVersion};

int windowA, windowB, windowC;  // addresses stand for three windows

class SharedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDeliveries.clear();
        gToleranceSeen.clear();
        // The settings it pointed to were a local of an earlier test and are gone by now.
        gSettingsUnderTest = nullptr;
    }
};

}  // namespace

TEST_F(SharedSettingsTest, FreshSettingsHoldTheDefaults) {
    SharedSettings settings(kRecordingPlatform);
    EXPECT_EQ(settings.stayOnTop, 1);
    EXPECT_EQ(settings.stayOpen, 0);
    EXPECT_EQ(settings.suppressZoom, 0);
    EXPECT_EQ(settings.rightClickCloses, 0);
    EXPECT_EQ(settings.slideSeconds * 1000 + settings.slideMilliseconds, 3000);
    EXPECT_EQ(1 << settings.dissolveFramesLog2, 64);
    EXPECT_EQ(settings.backgroundTolerance, 15);
    EXPECT_EQ(settings.nestingDepth, 2);
    EXPECT_EQ(settings.thinMask, 1);
    EXPECT_EQ(settings.defaultZoomFactor, 8);
    // Five four-byte fields and 128 bytes of text: 5 * 4 + 128 = 148. fakeVersion leaves the size
    // alone, so this is the value reset stored.
    EXPECT_EQ(settings.versionInfo.dwOSVersionInfoSize, 148u);
    EXPECT_EQ(settings.versionInfo.dwMajorVersion, 6u);
}

TEST_F(SharedSettingsTest, ResetUndoesEveryChange) {
    SharedSettings settings(kRecordingPlatform);
    settings.stayOnTop = 0;
    settings.backgroundTolerance = 40;
    settings.slideShowOn = 1;
    settings.reset();
    EXPECT_EQ(settings.stayOnTop, 1);
    EXPECT_EQ(settings.backgroundTolerance, 15);
    EXPECT_EQ(settings.slideShowOn, 0);
}

TEST_F(SharedSettingsTest, NotifyReachesEverySubscriberButTheSenderInOrder) {
    SharedSettings settings(kRecordingPlatform);
    settings.subscribe(&windowA, 1);
    settings.subscribe(&windowB, 1);
    settings.subscribe(&windowC, 7);
    settings.subscribe(&windowA, 2);  // the same window may join twice

    // Four subscriptions less the sender windowB leave three deliveries. windowA gets two of them,
    // told apart by the ids 1 and 2.
    settings.notify(kSlideShowChanged, &windowB);
    // An assertion that stops the test, because the lines below index the three entries.
    ASSERT_EQ(gDeliveries.size(), 3u);
    EXPECT_EQ(gDeliveries[0].window, &windowA);
    EXPECT_EQ(gDeliveries[0].id, 1);
    EXPECT_EQ(gDeliveries[1].window, &windowC);
    EXPECT_EQ(gDeliveries[1].id, 7);
    EXPECT_EQ(gDeliveries[2].window, &windowA);
    EXPECT_EQ(gDeliveries[2].id, 2);
    for (const Delivery& d : gDeliveries) EXPECT_EQ(d.code, kSlideShowChanged);

    gDeliveries.clear();
    settings.notify(kTransparencyChanged, nullptr);
    EXPECT_EQ(gDeliveries.size(), 4u);
}

TEST_F(SharedSettingsTest, SubscribersSeeTheChangeThatWasMadeBeforeTheNotice) {
    SharedSettings settings(kRecordingPlatform);
    gSettingsUnderTest = &settings;
    settings.subscribe(&windowA, 1);
    // 33 differs from the default 15, so a stale value would show.
    settings.backgroundTolerance = 33;
    settings.notify(kTransparencyChanged, nullptr);
    ASSERT_EQ(gToleranceSeen.size(), 1u);
    EXPECT_EQ(gToleranceSeen[0], 33);
}
