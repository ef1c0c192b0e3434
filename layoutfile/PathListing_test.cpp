/*
 * Compares the whole text, so that the blank line, the order of images and the closing line end
 * all count.
 */
#include "layoutfile/PathListing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathListing, ListsTheProgramFolderThenEveryImage) {
    struct Case {
        const char* name;
        std::vector<ListedImage> images;
        std::string wanted;
    };
    const std::string longPath = "C:\\" + std::string(3000, 'p') + ".jpg";
    // The byte counts are 640 * 480 * 3 = 921600 and 156 * 156 = 24336. The last one is shifted as
    // size_t because 3221225472 does not fit in an int.
    const Case cases[] = {
        {"no images", {}, "Executable path:\r\nC:\\zavel\r\n\r\nImage Paths:\r\n"},
        {"two images in list order",
         {{"C:\\photos\\beach.jpg", 640 * 480 * 3}, {"Internal Resource", 156 * 156}},
         "Executable path:\r\nC:\\zavel\r\n\r\nImage Paths:\r\n"
         "C:\\photos\\beach.jpg 921600\r\nInternal Resource 24336\r\n"},
        {"a path longer than any buffer and a buffer beyond 2 GB",
         {{longPath, size_t{3} << 30}},
         "Executable path:\r\nC:\\zavel\r\n\r\nImage Paths:\r\n" + longPath + " 3221225472\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pathListingText("C:\\zavel", c.images), c.wanted);
    }
}

}  // namespace
