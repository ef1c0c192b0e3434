/*
 * Checks the mutex across two threads and the hand-off against a fake icon bar. The fake is
 * registered under the real bar's class and title, so the window search finds it, and its
 * procedure collects the texts in gReceived. It lives on the sending thread, where SendMessageW
 * calls the procedure directly, so the test needs no message loop.
 */
#include "app/InstanceHandOff_win.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "iconbar/IconBarNames.h"
#include "testsupport/WinTestSupport_win.h"

namespace {

std::vector<std::string> gReceived;

LRESULT CALLBACK fakeIconBarProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        const char* text = static_cast<const char*>(data->lpData);
        // The sender counts the terminating NUL in cbData.
        EXPECT_EQ(text[data->cbData - 1], '\0');
        EXPECT_EQ(data->dwData, kUtf8PathMark) << "the bytes are UTF-8, and the receiver is told so";
        // Copied at once, because the data belongs to the sender and is valid only while the
        // message is handled.
        gReceived.emplace_back(text);
        return TRUE;
    }
    return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace

TEST(InstanceMutex, AMutexOwnedByAnotherThreadIsHeldElsewhere) {
    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A mutex can be taken again by the thread that owns it, so a second object on the same thread
    // would not see it as held.
    std::thread owner([&] {
        InstanceMutex first;
        EXPECT_TRUE(first.wasCreated());
        EXPECT_FALSE(first.isHeldElsewhere());
        // Signalled once the mutex is taken, so second cannot get there first; waiting on finish
        // then keeps first alive while second looks.
        SetEvent(started);
        WaitForSingleObject(finish, INFINITE);
    });
    WaitForSingleObject(started, INFINITE);
    {
        InstanceMutex second;
        EXPECT_TRUE(second.wasCreated());
        EXPECT_TRUE(second.isHeldElsewhere());
    }
    SetEvent(finish);
    owner.join();
    // Released with its owner: the next start runs as the instance.
    InstanceMutex third;
    EXPECT_FALSE(third.isHeldElsewhere());
    CloseHandle(started);
    CloseHandle(finish);
}

TEST(InstanceHandOff, EveryArgumentReachesTheIconBarInOrder) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = fakeIconBarProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kIconBarClass;
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    HWND bar = CreateWindowExW(WS_EX_TOOLWINDOW, kIconBarClass, kIconBarTitle, WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(bar, nullptr);

    char first[] = "C:\\pictures\\a b.gif";
    // A "+" is handed over like any other argument; the hand-off gives it no meaning of its own.
    char second[] = "+";
    char third[] = "layout.zavel";
    char fourth[] = "C:\\\xE7\x85\xA7\xE7\x89\x87\\\xF0\x9F\x98\x80 \xCE\xB5\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBD\xCE\xB1.gif";
    char* arguments[] = {first, second, third, fourth, nullptr};
    gReceived.clear();
    EXPECT_TRUE(handOffToRunningInstance(arguments));
    EXPECT_EQ(gReceived, (std::vector<std::string>{first, second, third, fourth}));

    DestroyWindow(bar);
    UnregisterClassW(kIconBarClass, windowClass.hInstance);
}
