#include "app/MessageLoop_win.h"

#include "base/SettingsDialog_win.h"

void handleQueuedMessage(MSG& msg) {
    if (SettingsDialog::takeDialogMessage(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

int runMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) handleQueuedMessage(msg);
    return static_cast<int>(msg.wParam);
}
