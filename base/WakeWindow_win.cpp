/*
 * Carries a wake-up from any thread to the thread that created the window. The function from waker
 * posts a message, that thread's message loop dispatches it, and windowProc finds the object
 * through the window's user data and runs onWake. Creation and destruction belong on that same
 * thread, since DestroyWindow works for the creating thread alone.
 */
#include "base/WakeWindow_win.h"

#include "base/SystemError_win.h"

namespace {

constexpr const wchar_t* kWakeWindowClass = L"ZavelWake";
constexpr UINT kWakeMessage = WM_APP + 1;

}  // namespace

std::unique_ptr<WakeWindow> WakeWindow::create(HINSTANCE instance, std::function<void()> onWake) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWakeWindowClass;
    // A second WakeWindow finds the class already registered and uses it.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        reportSystemError("RegisterClassExW");
        return nullptr;
    }
    HWND window = CreateWindowExW(0, kWakeWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!window) {
        reportSystemError("CreateWindowExW");
        return nullptr;
    }
    std::unique_ptr<WakeWindow> wakeWindow(new WakeWindow(window, std::move(onWake)));
    // Messages sent during creation arrive before this and get the default answer, as the pointer
    // is still null.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(wakeWindow.get()));
    return wakeWindow;
}

WakeWindow::WakeWindow(HWND window, std::function<void()> wakeFunction)
    : hwnd(window), onWake(std::move(wakeFunction)) {}

WakeWindow::~WakeWindow() {
    // Unbound first, so messages sent by DestroyWindow don't reach an object being destroyed.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

std::function<void()> WakeWindow::waker() const {
    // The lambda copies the handle rather than this, so it may outlive the object.
    HWND window = hwnd;
    return [window] { PostMessageW(window, kWakeMessage, 0, 0); };
}

LRESULT CALLBACK WakeWindow::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* wakeWindow = reinterpret_cast<WakeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (wakeWindow && msg == kWakeMessage) {
        wakeWindow->onWake();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
