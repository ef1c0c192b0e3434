// Pictures that claim more pixels than their data holds: they must cost
// memory in proportion to the data, while a genuinely large picture still
// decodes in one buffer of its size.
#include "image/GifDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/GifBuilder.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZAVEL_HAS_ALLOCATOR_HOOKS 1
// The sanitizer runtime's allocator hooks; GCC ships no header for them.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                              void (*freeHook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#else
#define ZAVEL_HAS_ALLOCATOR_HOOKS 0
#endif

namespace {

using Bytes = std::vector<uint8_t>;

// The most heap a piece of code held at once beyond what was held before it
// ran, seen through the sanitizer's allocator hooks.
class PeakHeap {
public:
    static bool isAvailable() {
#if ZAVEL_HAS_ALLOCATOR_HOOKS
        static const bool isInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        return isInstalled;
#else
        return false;
#endif
    }
    template <typename Work>
    static int64_t measure(Work work) {
        live = 0;
        peak = 0;
        isTracking = true;
        work();
        isTracking = false;
        return peak;
    }

private:
#if ZAVEL_HAS_ALLOCATOR_HOOKS
    static void onMalloc(const volatile void*, size_t size) {
        if (!isTracking) return;
        live += static_cast<int64_t>(size);
        peak = std::max(peak, live);
    }
    static void onFree(const volatile void* p) {
        if (isTracking && p) live -= static_cast<int64_t>(__sanitizer_get_allocated_size(p));
    }
#endif
    static inline bool isTracking = false;
    static inline int64_t live = 0;
    static inline int64_t peak = 0;
};

constexpr int64_t kMegabyte = 1024 * 1024;

Bytes readTestFile(const char* name) {
    std::ifstream in(std::filesystem::path(ZAVEL_SOURCE_DIR) / "image" / "testdata" / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Minimum code size 2: after a clear code and the literal 1, each code is
// the entry being defined, so each string is the last one plus a 1. One
// table's worth gives 1 + 2 + ... + 4091 pixels; `tables` of them, all 1.
std::vector<int> longRunsOfOnes(int tables) {
    std::vector<int> codes;
    for (int t = 0; t < tables; ++t) {
        codes.push_back(4);
        codes.push_back(1);
        for (int code = 6; code < 4096; ++code) codes.push_back(code);
    }
    codes.push_back(5);
    return codes;
}

struct Case {
    const char* name;
    Bytes file;
    bool decodes;
    int64_t start;           // pixels of index 1 before the rest, all 0
    int64_t allowedExtra;    // bytes beyond one byte per pixel, when it decodes
};

void checkClaim(const Case& c) {
    SCOPED_TRACE(c.name);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(findGifImageSize(c.file.data(), static_cast<int>(c.file.size()), width, height));
    ImagePtr image;
    const int64_t peak = PeakHeap::measure(
        [&] { image.reset(loadGifData(c.file.data(), static_cast<int>(c.file.size()))); });
    ASSERT_EQ(image != nullptr, c.decodes);
    const int64_t pixelCount = int64_t(width) * height;
    if (PeakHeap::isAvailable()) {
        EXPECT_LE(peak, (c.decodes ? pixelCount : 0) + c.allowedExtra) << "peak heap of the decode";
        if (c.decodes) {
            EXPECT_GE(peak, pixelCount) << "the pixel buffer is seen";
        }
    }
    if (!image) return;
    EXPECT_EQ(imageWidth(*image), width);
    EXPECT_EQ(image->height, height);
    const Bytes pixels = visibleIndices(*image);
    const auto firstZero = std::find(pixels.begin(), pixels.end(), 0);
    EXPECT_EQ(firstZero - pixels.begin(), c.start);
    EXPECT_EQ(std::count(firstZero, pixels.end(), 0), pixels.end() - firstZero) << "only index 0 after the data";
}

TEST(GifDecoderClaims, OpensWhatTheDataHoldsWithinItsMemory) {
    // Without the sanitizer's hooks only the results are checked.
    ASSERT_EQ(PeakHeap::isAvailable(), ZAVEL_HAS_ALLOCATOR_HOOKS == 1) << "allocator hooks install";
    const Bytes fewOnes(50, 1);
    const Case cases[] = {
        // About 800 bytes claiming 30000 x 30000 pixels: no data could fill
        // it, so it is refused before anything of that size is allocated.
        {"huge-claim-30000x30000.gif", readTestFile("huge-claim-30000x30000.gif"), false, 0, kMegabyte},
        {"huge-claim-30000x30000-interlaced.gif", readTestFile("huge-claim-30000x30000-interlaced.gif"), false, 0,
         kMegabyte},
        {"just too large for 50 pixels of data",
         GifBuilder().screen(1, 1).frame(0, 0, 4100, 4100).pixels(fewOnes).trailer().bytes(), false, 0, kMegabyte},
        // A truncated file of an ordinary size keeps what it has and index 0
        // below it.
        {"2000 x 2000 with 50 pixels of data",
         GifBuilder().screen(1, 1).frame(0, 0, 2000, 2000).pixels(fewOnes).trailer().bytes(), true, 50, kMegabyte},
        // 108 million pixels of real data, interlaced or not, in one buffer
        // of their own size.
        {"12000 x 9000 of long strings",
         GifBuilder().screen(1, 1).frame(0, 0, 12000, 9000).codes(2, longRunsOfOnes(13)).trailer().bytes(), true,
         int64_t(12000) * 9000, kMegabyte},
        {"12000 x 9000 of long strings, interlaced",
         GifBuilder().screen(1, 1).frame(0, 0, 12000, 9000, true).codes(2, longRunsOfOnes(13)).trailer().bytes(),
         true, int64_t(12000) * 9000, kMegabyte},
        // Twelve tables' worth fall short of the picture: it shows them and
        // index 0 below.
        {"12000 x 9000 cut short",
         GifBuilder().screen(1, 1).frame(0, 0, 12000, 9000).codes(2, longRunsOfOnes(12)).trailer().bytes(), true,
         int64_t(12) * 4091 * 4092 / 2, kMegabyte},
    };
    for (const Case& c : cases) checkClaim(c);
}

}  // namespace
