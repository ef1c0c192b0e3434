#pragma once
#include <cstdint>
#include <vector>

// The settings-changed message and its change codes.
constexpr unsigned kSettingsChangedMessage = 0x8000;
enum SettingsChange : int32_t {
    kTransparencyChanged = 0,
    kSlideShowChanged = 1,
    kShowNextImage = 2,
    kShowPreviousImage = 3,
};

// The operating system's version record, with the fields of the system's
// own OSVERSIONINFO; the service-pack text is UTF-8.
struct OsVersionInfo {
    uint32_t dwOSVersionInfoSize;
    uint32_t dwMajorVersion;
    uint32_t dwMinorVersion;
    uint32_t dwBuildNumber;
    uint32_t dwPlatformId;
    char szCSDVersion[128];
};

// What the settings need from the window system: sending the change message
// to one window, and reading the version record.
struct SettingsPlatform {
    void (*sendChange)(void* window, int32_t id, int32_t code);
    void (*readVersion)(OsVersionInfo& info);
};

// The settings more than one part of the program reads, and the windows told
// when one part changes what another must act on. One per running instance,
// owned by start-up and handed to every part that reads it; every start
// begins with the defaults. It lives on the ground floor because the image
// windows, the icon bar and the slide show all read it.
// Who hears of settings changes. The id comes back as the message's wParam,
// so each window knows the message is meant for it.
enum SettingsSubscriberId : int32_t {
    kIconBarSubscriberId = 1,
    kSlideShowDialogSubscriberId = 2,
};

// The divisor a thumbnail reduces its picture by until the user picks another.
constexpr int kDefaultZoomFactor = 8;

class SharedSettings {
public:
    explicit SharedSettings(const SettingsPlatform& platform);
    SharedSettings(const SharedSettings&) = delete;
    SharedSettings& operator=(const SharedSettings&) = delete;

    void reset();
    void subscribe(void* window, int32_t id);
    // Sends the change to every subscriber but the sender, in subscription
    // order; each has acted on it when this returns. A null sender tells all.
    void notify(int32_t code, void* senderWindow) const;

    int32_t slideSeconds;
    int32_t slideMilliseconds;
    int32_t slideShowOn;
    int32_t dissolveOn;
    int32_t dissolveFramesLog2;
    int32_t dissolveStepSeconds;
    int32_t dissolveStepMilliseconds;
    int32_t suppressZoom;
    int32_t stayOpen;
    int32_t stayOnTop;
    int32_t rightClickCloses;
    int32_t thinMask;
    int32_t nestingDepth;
    int32_t backgroundTolerance;
    int32_t defaultZoomFactor;
    OsVersionInfo versionInfo;

private:
    struct Subscriber {
        void* window;
        int32_t id;
    };
    SettingsPlatform platform;
    std::vector<Subscriber> subscribers;
};
