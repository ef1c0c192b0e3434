/*
 * Makes a window that is never shown and whose procedure files what it receives in the recorder.
 * The window's user data holds the recorder's address, which links the static procedure to the
 * object from the end of the constructor to the start of the destructor.
 */
#include "testsupport/MessageRecorder_win.h"

namespace {
constexpr const wchar_t* kRecorderClass = L"ZavelTestRecorder";
}

MessageRecorder::MessageRecorder(UINT recordedMessage, TimerCallback onTimer, void* context)
    : message(recordedMessage), timerCallback(onTimer), callbackContext(context) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kRecorderClass;
    RegisterClassW(&windowClass);  // later recorders find it there
    hwnd = CreateWindowExW(0, kRecorderClass, L"recorder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageRecorder::~MessageRecorder() {
    // Cleared first, so the messages DestroyWindow sends go to the default procedure and not to a
    // recorder being destroyed.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

LRESULT CALLBACK MessageRecorder::windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    auto* recorder = reinterpret_cast<MessageRecorder*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent during CreateWindowExW arrive before the address is stored and need the
    // default answer for creation to succeed.
    if (!recorder) return DefWindowProcW(window, msg, wp, lp);
    // Tested before WM_TIMER: a recorder of WM_TIMER itself fills received, with no ticks or
    // callback.
    if (msg == recorder->message) {
        recorder->received.push_back({wp, lp});
        return 0;
    }
    if (msg == WM_TIMER) {
        recorder->timerTicks.push_back(static_cast<unsigned>(wp));
        if (recorder->timerCallback) recorder->timerCallback(recorder->callbackContext, static_cast<unsigned>(wp));
        return 0;
    }
    return DefWindowProcW(window, msg, wp, lp);
}
