/*
 * Connects SharedSettings to Win32 through two functions gathered in kWin32SettingsPlatform. The
 * static_assert ties the message number, which the portable header spells as a plain constant, to
 * WM_APP.
 */
#include "base/SharedSettings_win.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/WideText_win.h"

static_assert(kSettingsChangedMessage == WM_APP);

namespace {

void sendChange(void* window, int32_t id, int32_t code) {
    // SendMessageW returns after the window has handled the message, which notify relies on for
    // its promise that subscribers have acted.
    SendMessageW(static_cast<HWND>(window), kSettingsChangedMessage, static_cast<WPARAM>(id), code);
}

void readVersion(OsVersionInfo& info) {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    OSVERSIONINFOW system{};
    system.dwOSVersionInfoSize = sizeof system;
    const BOOL isRead = GetVersionExW(&system);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    // On failure the record keeps what reset put there: zeros and its size.
    if (!isRead) return;
    info.dwMajorVersion = system.dwMajorVersion;
    info.dwMinorVersion = system.dwMinorVersion;
    info.dwBuildNumber = system.dwBuildNumber;
    info.dwPlatformId = system.dwPlatformId;
    // The record holds 127 bytes of UTF-8: whole characters only.
    const std::string servicePack = fromWide(system.szCSDVersion);
    // One byte is kept for the NUL. If the cut would split a character, the loop backs up to its
    // lead byte: a two-byte character at bytes 126 and 127 gives length 126.
    size_t length = std::min(servicePack.size(), sizeof info.szCSDVersion - 1);
    while (length > 0 && length < servicePack.size() && (servicePack[length] & 0xC0) == 0x80) --length;
    std::memcpy(info.szCSDVersion, servicePack.data(), length);
    info.szCSDVersion[length] = '\0';
}

}  // namespace

const SettingsPlatform kWin32SettingsPlatform = {sendChange, readVersion};
