#pragma once
#include <string>
#include <vector>

// One image window as a layout file keeps it: one line of the file.
struct LayoutRecord {
    std::string path;  // the image file; in a consolidated layout a bare file name
    int left = 0;      // window's top-left corner, screen coordinates (may be negative)
    int top = 0;
    int width = 0;     // size of the image the window shows, pixels
    int height = 0;
    bool isTransparent = false;  // the window carried its background-cut region (for a picture with alpha, its shape)
    int tolerance = 0;           // the settings that region was made with (0 if never)
    int thinMask = 0;
    int nestingDepth = 0;
    int quarterTurns = 0;  // clockwise quarter turns since loading; 1, 2, 3 turn, anything else not
    int opacity = 100;            // percent, 10..100
    bool isClickThrough = false;  // the mouse went through the window to what lies below
};

bool operator==(const LayoutRecord& a, const LayoutRecord& b);
inline bool operator!=(const LayoutRecord& a, const LayoutRecord& b) { return !(a == b); }

// One line for people: the path, then the numbers named.
std::string describeLayoutRecord(const LayoutRecord& record);

// A layout file's contents. Version 0 means the text is not a layout.
struct Layout {
    int version = 0;  // 1 for the old comma-separated records, 2 and up for the current ones, 3 with looks
    bool isConsolidated = false;  // record paths are file names in the layout's own folder
    std::vector<LayoutRecord> records;  // bottom of the window stack first
};
