#include "base/SharedSettings_win.h"

#include <windows.h>

#include <cstddef>

static_assert(sizeof(OsVersionInfo) == sizeof(OSVERSIONINFOA) && sizeof(OSVERSIONINFOA) == 148);
static_assert(offsetof(OsVersionInfo, szCSDVersion) == offsetof(OSVERSIONINFOA, szCSDVersion));
static_assert(kSettingsChangedMessage == WM_APP);

namespace {

void sendChange(void* window, int32_t id, int32_t code) {
    SendMessageA(static_cast<HWND>(window), kSettingsChangedMessage, static_cast<WPARAM>(id), code);
}

void readVersion(OsVersionInfo& info) {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

}  // namespace

const SettingsPlatform kWin32SettingsPlatform = {sendChange, readVersion};
