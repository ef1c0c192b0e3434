#include "testsupport/MessageRecorder_win.h"

namespace {
constexpr const char* kRecorderClass = "ZavelTestRecorder";
}

MessageRecorder::MessageRecorder(UINT recordedMessage, TimerCallback onTimer, void* context)
    : message(recordedMessage), timerCallback(onTimer), callbackContext(context) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kRecorderClass;
    RegisterClassA(&windowClass);  // later recorders find it there
    hwnd = CreateWindowExA(0, kRecorderClass, "recorder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageRecorder::~MessageRecorder() {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

LRESULT CALLBACK MessageRecorder::windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    auto* recorder = reinterpret_cast<MessageRecorder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!recorder) return DefWindowProcA(window, msg, wp, lp);
    if (msg == recorder->message) {
        recorder->received.push_back({wp, lp});
        return 0;
    }
    if (msg == WM_TIMER) {
        recorder->timerTicks.push_back(static_cast<unsigned>(wp));
        if (recorder->timerCallback) recorder->timerCallback(recorder->callbackContext, static_cast<unsigned>(wp));
        return 0;
    }
    return DefWindowProcA(window, msg, wp, lp);
}
