#pragma once
#include <windows.h>

constexpr const wchar_t* kInstanceMutexName = L"zavels_mutex";
constexpr int kIconBarSearchTries = 20;
constexpr DWORD kIconBarSearchPauseMs = 100;

// The named mutex that marks the running instance. Owned for the whole life
// of a running instance, released and closed when this goes away.
class InstanceMutex {
public:
    InstanceMutex();
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    bool wasCreated() const { return handle != nullptr; }
    // True when another process owns the mutex.
    bool isHeldElsewhere() const { return heldElsewhere; }

private:
    HANDLE handle;
    bool owned = false;
    bool heldElsewhere = false;
};

// Gives the arguments (a null-ended list) to the running instance's icon bar,
// one WM_COPYDATA each, UTF-8 and marked so, after bringing the bar to the front. Looks for the bar
// kIconBarSearchTries times, pausing between tries; false when it never shows.
bool handOffToRunningInstance(char* const* arguments);
