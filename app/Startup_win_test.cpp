#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Startup_win.h"
#include "base/SharedSettings_win.h"
#include "iconbar/IconBarNames.h"
#include "testsupport/MessageBoxCatcher_win.h"
#include "testsupport/ProgramResourcesTesting_win.h"
#include "testsupport/WinTestSupport_win.h"

namespace {

// The bar's class, taken by somebody else first: the bar cannot be made.
class TakenIconBarClass {
public:
    TakenIconBarClass() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kIconBarClass;
        isTaken = RegisterClassW(&windowClass) != 0;
    }
    ~TakenIconBarClass() { UnregisterClassW(kIconBarClass, GetModuleHandleW(nullptr)); }
    TakenIconBarClass(const TakenIconBarClass&) = delete;
    TakenIconBarClass& operator=(const TakenIconBarClass&) = delete;
    bool isTaken = false;
};

}  // namespace

// Without its bar the program would run with no window to quit from: the
// start tells the user which call failed and ends at once with its own code,
// before any image window or message loop.
TEST(Startup, AStartWhoseBarCannotBeMadeSaysSoAndEnds) {
    TakenIconBarClass taken;
    ASSERT_TRUE(taken.isTaken);
    SharedSettings settings(kWin32SettingsPlatform);
    settings.reset();
    InstanceStart start;
    start.showsSplash = true;
    start.showCommand = SW_SHOW;
    PostQuitMessage(0);  // a loop that ran would end here with 0

    MessageBoxCatcher boxes;
    const int exitCode = runInstance(GetModuleHandleW(nullptr), programResources(), settings, start);

    EXPECT_EQ(exitCode, kCannotStartExitCode);
    EXPECT_EQ(boxes.captions(), (std::vector<std::string>{"RegisterClass"}));
    EXPECT_TRUE(takeQuitMessage()) << "the message loop never ran";
}
