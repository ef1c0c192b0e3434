#pragma once
#include <windows.h>

#include <functional>
#include <memory>

// A message-only window of the user-interface thread through which another
// thread has a function run on this one: a decoding worker says that a
// picture is ready. Owned by whoever decodes: the view manager, the
// decoder of replaced pictures.
class WakeWindow {
public:
    // Null, after telling the user, when the window cannot be made.
    static std::unique_ptr<WakeWindow> create(HINSTANCE instance, std::function<void()> onWake);
    ~WakeWindow();
    WakeWindow(const WakeWindow&) = delete;
    WakeWindow& operator=(const WakeWindow&) = delete;

    // What a worker calls, from any thread: `onWake` runs on the window's
    // thread when its message loop comes to the message. It holds only the
    // window's handle, so a wake after the window is gone posts nothing.
    std::function<void()> waker() const;

private:
    WakeWindow(HWND window, std::function<void()> onWake);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HWND hwnd;
    std::function<void()> onWake;
};
