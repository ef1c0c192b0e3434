/*
 * Offers each queued message to the settings dialogs first; one they take is neither translated
 * nor dispatched here.
 */
#include "app/MessageLoop_win.h"

#include "base/SettingsDialog_win.h"

void handleQueuedMessage(MSG& msg) {
    if (SettingsDialog::takeDialogMessage(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

int runMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) handleQueuedMessage(msg);
    return static_cast<int>(msg.wParam);
}
