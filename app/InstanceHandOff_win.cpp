/*
 * Decides through a named mutex which process is the running instance, and passes a later start's
 * arguments to the first one's icon bar. The constructor sorts a wait of zero length into owned or
 * held elsewhere; both stay false when no mutex could be made.
 */
#include "app/InstanceHandOff_win.h"

#include <cstring>

#include "iconbar/IconBarNames.h"

InstanceMutex::InstanceMutex() : handle(CreateMutexW(nullptr, FALSE, kInstanceMutexName)) {
    if (!handle) return;
    // An abandoned mutex is ours now, like a free one.
    const DWORD wait = WaitForSingleObject(handle, 0);
    owned = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    heldElsewhere = wait == WAIT_TIMEOUT;
}

InstanceMutex::~InstanceMutex() {
    if (!handle) return;
    // Windows lets only the owning thread release a mutex, so the object must be destroyed on the
    // thread that made it.
    if (owned) ReleaseMutex(handle);
    CloseHandle(handle);
}

bool handOffToRunningInstance(char* const* arguments) {
    HWND iconBar = nullptr;
    for (int tries = 0; tries < kIconBarSearchTries; ++tries) {
        iconBar = FindWindowW(kIconBarClass, kIconBarTitle);
        if (iconBar) break;
        Sleep(kIconBarSearchPauseMs);
    }
    if (!iconBar) return false;
    SetForegroundWindow(iconBar);
    for (char* const* argument = arguments; *argument; ++argument) {
        COPYDATASTRUCT data;
        data.dwData = kUtf8PathMark;
        data.cbData = static_cast<DWORD>(std::strlen(*argument) + 1);
        data.lpData = *argument;
        // SendMessageW returns only after the bar has handled the message, so the local struct and
        // the argument's bytes outlive their use.
        SendMessageW(iconBar, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    return true;
}
