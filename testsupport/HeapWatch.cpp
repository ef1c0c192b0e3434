/*
 * Measures peak heap use by counting bytes in hooks that the address sanitizer calls on malloc and
 * free. The hooks are installed once and then stay, but count only while peakHeapDuring has
 * gIsWatching set around the work.
 */
#include "testsupport/HeapWatch.h"

#include <algorithm>

#ifdef __SANITIZE_ADDRESS__
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                              void (*freeHook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

namespace {

bool gIsWatching = false;
size_t gLiveBytes = 0;
size_t gPeakBytes = 0;

void onMalloc(const volatile void*, size_t size) {
    if (!gIsWatching) return;
    gLiveBytes += size;
    gPeakBytes = std::max(gPeakBytes, gLiveBytes);
}

void onFree(const volatile void* pointer) {
    if (!gIsWatching) return;
    // A block allocated before the watch may be freed during it, so the subtraction stops at zero:
    // 100 live bytes less 300 freed give 0, not a wrapped size_t.
    gLiveBytes -= std::min(gLiveBytes, __sanitizer_get_allocated_size(pointer));
}

bool installHooks() {
    static const bool isInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return isInstalled;
}

}  // namespace

bool isHeapWatchable() { return installHooks(); }

size_t peakHeapDuring(const std::function<void()>& work) {
    if (!installHooks()) {
        work();
        return 0;
    }
    gLiveBytes = gPeakBytes = 0;
    gIsWatching = true;
    work();
    gIsWatching = false;
    return gPeakBytes;
}
#else
bool isHeapWatchable() { return false; }

size_t peakHeapDuring(const std::function<void()>& work) {
    work();
    return 0;
}
#endif
