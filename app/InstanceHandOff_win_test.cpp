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
        gReceived.emplace_back(text);
        return TRUE;
    }
    return DefWindowProcA(window, msg, wp, lp);
}

}  // namespace

TEST(InstanceMutex, AMutexOwnedByAnotherThreadIsHeldElsewhere) {
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread owner([&] {
        InstanceMutex first;
        EXPECT_TRUE(first.wasCreated());
        EXPECT_FALSE(first.isHeldElsewhere());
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
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = fakeIconBarProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kIconBarClass;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND bar = CreateWindowExA(WS_EX_TOOLWINDOW, kIconBarClass, kIconBarTitle, WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(bar, nullptr);

    char first[] = "C:\\pictures\\a b.gif";
    char second[] = "+";
    char third[] = "layout.zavel";
    char* arguments[] = {first, second, third, nullptr};
    gReceived.clear();
    EXPECT_TRUE(handOffToRunningInstance(arguments));
    EXPECT_EQ(gReceived, (std::vector<std::string>{first, second, third}));

    DestroyWindow(bar);
    UnregisterClassA(kIconBarClass, windowClass.hInstance);
}
