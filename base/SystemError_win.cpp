#include "base/SystemError_win.h"

std::string systemMessage(DWORD error) {
    char text[128] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        error, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

void reportSystemError(const char* failingCall) { reportSystemError(failingCall, GetLastError()); }

void reportSystemError(const char* failingCall, DWORD error) {
    const std::string message = systemMessage(error);
    MessageBoxA(nullptr, message.c_str(), failingCall, MB_OK);
}
