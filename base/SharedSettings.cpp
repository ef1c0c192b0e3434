/*
 * Fills the shared settings with their defaults and passes change notices on to the subscribed
 * windows. The constructor and later callers go through the same reset, which leaves the
 * subscriber list alone, so windows stay subscribed across it.
 */
#include "base/SharedSettings.h"

SharedSettings::SharedSettings(const SettingsPlatform& platformFunctions) : platform(platformFunctions) {
    reset();
}

void SharedSettings::reset() {
    slideSeconds = 3;
    slideMilliseconds = 0;
    slideShowOn = 0;
    dissolveOn = 0;
    // A power of two: 6 stands for 1 << 6 = 64 frames.
    dissolveFramesLog2 = 6;
    dissolveStepSeconds = 0;
    dissolveStepMilliseconds = 10;
    suppressZoom = 0;
    stayOpen = 0;
    stayOnTop = 1;
    rightClickCloses = 0;
    thinMask = 1;
    nestingDepth = 2;
    backgroundTolerance = 15;
    defaultZoomFactor = kDefaultZoomFactor;
    versionInfo = OsVersionInfo{};
    versionInfo.dwOSVersionInfoSize = sizeof versionInfo;
    if (platform.readVersion) platform.readVersion(versionInfo);
}

void SharedSettings::subscribe(void* window, int32_t id) { subscribers.push_back({window, id}); }

void SharedSettings::notify(int32_t code, void* senderWindow) const {
    for (const Subscriber& subscriber : subscribers) {
        if (subscriber.window != senderWindow) platform.sendChange(subscriber.window, subscriber.id, code);
    }
}
