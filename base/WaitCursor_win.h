#pragma once
#include <windows.h>

// The wait cursor for the length of an image computation; `after` comes
// back on every exit.
class WaitCursor {
public:
    explicit WaitCursor(HCURSOR restored) : after(restored) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT, whose macro follows UNICODE
    }
    ~WaitCursor() { SetCursor(after); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR after;
};
