#pragma once
#include <windows.h>

#include <string>

// The system's text for an error code, at most 128 characters, without the
// trailing line break.
std::string systemMessage(DWORD error);

// Tells the user that a Win32 call failed: a message box with no owner whose
// text is the system message for the last error and whose caption names the call.
void reportSystemError(const char* failingCall);
// The same for a call that returns its error (an HRESULT) instead of setting
// the last error.
void reportSystemError(const char* failingCall, DWORD error);
