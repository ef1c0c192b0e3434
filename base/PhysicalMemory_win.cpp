/*
 * Reads the total from GlobalMemoryStatusEx, which needs dwLength filled in first.
 */
#include "base/PhysicalMemory_win.h"

#include <windows.h>

uint64_t physicalMemoryBytes() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}
