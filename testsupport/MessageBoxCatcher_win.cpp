#include "testsupport/MessageBoxCatcher_win.h"

#include <cwchar>

#include "testsupport/WinTestSupport_win.h"

namespace {

MessageBoxCatcher* gCatcher = nullptr;  // the live catcher, for the hook

// Message boxes and dialogs share the dialog class; only a message box
// carries its text in a static control with id 0xFFFF.
constexpr int kMessageBoxTextId = 0xFFFF;

}  // namespace

MessageBoxCatcher::MessageBoxCatcher()
    : hook(SetWindowsHookExW(WH_CBT, onComputerBasedTraining, nullptr, GetCurrentThreadId())) {
    gCatcher = this;
}

MessageBoxCatcher::~MessageBoxCatcher() {
    gCatcher = nullptr;
    if (hook) UnhookWindowsHookEx(hook);
}

// The box is active here, its modal loop about to run: the posted command
// ends it as the OK button would.
LRESULT CALLBACK MessageBoxCatcher::onComputerBasedTraining(int code, WPARAM wp, LPARAM lp) {
    const auto window = reinterpret_cast<HWND>(wp);
    wchar_t className[16] = L"";
    if (code == HCBT_ACTIVATE && gCatcher && GetClassNameW(window, className, 16) &&
        std::wcscmp(className, L"#32770") == 0 && GetDlgItem(window, kMessageBoxTextId)) {
        gCatcher->seen.push_back(windowText(window));
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
