#pragma once
#include <windows.h>

#include <string>

#include "base/SharedSettings.h"

constexpr const wchar_t* kSaveLayoutTitle = L"Save layout";
constexpr const wchar_t* kConsolidateTitle = L"Consolidate -- copy images to new location with layout";

// Asks for the layout file's path with the common save dialog, centred in
// the work area. False when the user cancels or the dialog fails.
bool askLayoutPath(HWND owner, HINSTANCE instance, const OsVersionInfo& version, bool consolidate,
                   std::string& path);
