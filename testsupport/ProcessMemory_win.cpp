/*
 * Measures the process's memory in two ways: by walking the blocks of its heaps, and by asking the
 * system for its commit charge.
 */
#include "testsupport/ProcessMemory_win.h"

#include <windows.h>
#include <psapi.h>

#include <vector>

size_t heapBytesInUse() {
    // Eight spare places allow for heaps created between the two calls; the loop bound covers
    // still more.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 8);
    const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    size_t total = 0;
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        // Locked so that other threads cannot change the heap during the walk.
        HeapLock(heaps[i]);
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return total;
}

size_t committedBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}
