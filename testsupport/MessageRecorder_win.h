#pragma once
#include <windows.h>

#include <vector>

// A hidden top-level window that keeps every message of one number it is
// sent, as (wParam, lParam) pairs, and may hand WM_TIMER on to a callback:
// a stand-in subscriber of the settings broadcast or a host for timers.
class MessageRecorder {
public:
    struct Received {
        WPARAM wp;
        LPARAM lp;
    };
    using TimerCallback = void (*)(void* context, unsigned id);

    explicit MessageRecorder(UINT recordedMessage, TimerCallback onTimer = nullptr, void* context = nullptr);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    HWND window() const { return hwnd; }
    std::vector<Received> received;
    std::vector<unsigned> timerTicks;  // the id of every WM_TIMER, in order

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
    UINT message;
    TimerCallback timerCallback;
    void* callbackContext;
    HWND hwnd = nullptr;
};
