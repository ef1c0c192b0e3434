#pragma once
#include <windows.h>

// The hidden help window (dialog 107) holding the help text, placed centred
// in the work area. Closing it only hides it. Returns null on failure.
HWND createHelpWindow(HINSTANCE instance);
