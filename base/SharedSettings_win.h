#pragma once
#include "base/SharedSettings.h"

// Sends the change message with SendMessageW and reads the version with GetVersionExW.
extern const SettingsPlatform kWin32SettingsPlatform;
