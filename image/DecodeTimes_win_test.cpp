// A benchmark's aid, disabled among the tests: how long the program's own
// loader takes to decode each file of a batch on this machine, under the
// system the program runs on. scripts/bench-batch.sh names the files in
// ZAVEL_DECODE_FILES (separated by ';') and divides the sum by the cores:
// the decode limit of opening the batch.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "image/ImageLoader.h"

TEST(DecodeTimes, DISABLED_OfTheFilesNamedInTheEnvironment) {
    const char* list = std::getenv("ZAVEL_DECODE_FILES");
    ASSERT_NE(list, nullptr) << "name the files in ZAVEL_DECODE_FILES";
    std::istringstream paths(list);
    std::string path;
    int files = 0;
    double totalMs = 0;
    while (std::getline(paths, path, ';')) {
        if (path.empty()) continue;
        const auto start = std::chrono::steady_clock::now();
        const ImagePtr image(loadImageFile(path.c_str()));
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_NE(image, nullptr) << path;
        ++files;
    }
    std::printf("decode-sum-ms %.0f files %d\n", totalMs, files);
}
