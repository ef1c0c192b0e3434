#include "base/DeviceNames.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceNames, TellsDevicesFromFiles) {
    struct Case {
        const char* path;
        bool isDevice;
    };
    const Case cases[] = {
        // The reserved names, alone, in any case.
        {"CON", true}, {"prn", true}, {"Aux", true}, {"nul", true}, {"COM1", true}, {"com9", true},
        {"LPT1", true}, {"lpt9", true}, {"CONIN$", true}, {"conout$", true},
        // With an extension, in a folder, with the dots and spaces Windows drops.
        {"com1.gif", true}, {"C:\\photos\\com1.gif", true}, {"C:/photos/AUX.zavel", true},
        {"photos\\nul.tar.gz", true}, {"C:\\photos\\com1.", true}, {"C:\\photos\\com1 .gif", true},
        {"C:\\photos\\con  ", true}, {"C:com1", true}, {"COM1:", true}, {"lpt1:.gif", true},
        // The device namespaces, whatever follows.
        {"\\\\.\\PhysicalDrive0", true}, {"\\\\.\\COM1", true}, {"//./pipe/x", true}, {"\\\\./C:", true},
        {"\\\\?\\GLOBALROOT\\Device\\Harddisk0", true}, {"\\\\?\\globalroot\\x", true},
        // A long-path name is a file, unless it ends in a reserved name.
        {"\\\\?\\C:\\photos\\rose.gif", false}, {"\\\\?\\C:\\photos\\com1.gif", true},
        // Names that only look alike are files.
        {"COM0", false}, {"COM10", false}, {"LPT", false}, {"COM", false}, {"CONSOLE", false},
        {"com1x.gif", false}, {"xcom1.gif", false}, {" com1", false}, {".com1", false}, {"CONIN", false},
        {"C:\\con\\rose.gif", false}, {"C:\\photos\\aux-notes.txt", false}, {"rose.gif", false}, {"", false},
        // A Unix device under Wine is no device name: the door's file-type test refuses it.
        {"Z:\\dev\\zero", false},
        // A stream of an ordinary file.
        {"C:\\photos\\rose.gif:thumbnail", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isDevicePath(c.path), c.isDevice) << c.path;
    }
}

}  // namespace
