/*
 * Turns a Win32 error code into UTF-8 text and shows it in a message box.
 */
#include "base/SystemError_win.h"

#include "base/MessageBox_win.h"
#include "base/WideText_win.h"

std::string systemMessage(DWORD error) {
    wchar_t text[128] = L"";
    // Without IGNORE_INSERTS, placeholders such as %1 would ask for arguments that aren't passed.
    // A failed lookup returns 0 and gives an empty message.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        error, 0, text, sizeof text / sizeof text[0], nullptr);
    std::string message = fromWide(std::wstring_view(text, length));
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

// The last error is read before any other call can overwrite it.
void reportSystemError(const char* failingCall) { reportSystemError(failingCall, GetLastError()); }

void reportSystemError(const char* failingCall, DWORD error) {
    messageBox(nullptr, systemMessage(error), failingCall, MB_OK);
}
