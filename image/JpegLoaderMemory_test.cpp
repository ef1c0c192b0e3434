// What loading a JPEG costs in memory, read from the address sanitizer's
// allocator: the most heap the process holds at once during the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/JpegLoader.h"
#include "testsupport/HeapWatch.h"

namespace {

std::vector<uint8_t> fixtureBytes(const char* name) {
    std::ifstream in(std::string(ZAVEL_SOURCE_DIR) + "/image/testdata/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// A header may claim a picture of 26000 x 26000 pixels (2 GB at 24 bits)
// over a few hundred bytes of data. The load costs memory in proportion to
// the data, not the claim: it opens as the rows the data holds, or as
// nothing, at a few megabytes.
TEST(JpegLoaderMemory, HugeClaimsCostWhatTheDataFills) {
    if (!isHeapWatchable()) GTEST_SKIP() << "needs the address sanitizer's allocator hooks";
    struct Case {
        const char* name;
        const char* why;
        int minHeight, maxHeight;  // rows held; 0, 0: no image
        size_t maxPeakBytes;
    };
    const size_t megabyte = size_t(1) << 20;
    const Case cases[] = {
        {"claims-26000x26000-holds-32x32.jpg", "baseline: the rows wait for data", 0, 0, 8 * megabyte},
        {"claims-32x26000-holds-32x32.jpg", "baseline, narrow: 32 rows of data", 8, 32, 2 * megabyte},
        {"progressive-claims-26000x26000-holds-32x32.jpg",
         "progressive: the library's coefficients are bounded by the data", 0, 0, 80 * megabyte},
        {"patches-420.jpg", "a whole small file", 32, 32, 2 * megabyte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        const std::vector<uint8_t> bytes = fixtureBytes(c.name);
        ASSERT_FALSE(bytes.empty());
        ImageData* image = nullptr;
        const size_t peak = peakHeapDuring([&] { image = loadJpegData(bytes.data(), bytes.size()); });
        ImagePtr owned(image);
        EXPECT_LE(peak, c.maxPeakBytes) << peak / megabyte << " MB";
        if (c.maxHeight == 0) {
            EXPECT_EQ(owned, nullptr);
            continue;
        }
        ASSERT_NE(owned, nullptr);
        EXPECT_GE(owned->height, c.minHeight);
        EXPECT_LE(owned->height, c.maxHeight);
    }
}
