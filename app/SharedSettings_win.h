#pragma once
#include "image/SharedSettings.h"

// Sends the change message with SendMessageA and reads the version with GetVersionExA.
extern const SettingsPlatform kWin32SettingsPlatform;
