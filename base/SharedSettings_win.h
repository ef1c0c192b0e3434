#pragma once
#include "base/SharedSettings.h"

// Sends the change message with SendMessageA and reads the version with GetVersionExA.
extern const SettingsPlatform kWin32SettingsPlatform;
