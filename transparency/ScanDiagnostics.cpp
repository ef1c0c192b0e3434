/*
 * Gathers the whole report in one string and hands it over in a single call at the end. The sought
 * corner and the lists come first, one formatted line per entry. The drawing comes last and takes
 * two passes over the outline, one to find its extent and one to mark its points in a blank grid.
 */
#include "transparency/ScanDiagnostics.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/Diagnostics.h"

namespace {

constexpr int kWidestDrawnOutline = 150;  // wider outlines are listed but not drawn

// Every call passes three values, and a format with fewer conversions ignores the rest. A line
// over 63 characters would be cut and lose its newline.
void appendFormatted(std::string& report, const char* format, int a, int b, int c) {
    char line[64];
    std::snprintf(line, sizeof line, format, a, b, c);
    report += line;
}

void drawOutline(std::string& report, const PointArray& contour) {
    // The extremes start inverted so that the first point replaces them, which holds for
    // coordinates from 0 to 65535.
    int minX = 65535, maxX = 0, minY = 65535, maxY = 0;
    for (const OutlinePoint& p : contour) {
        minX = std::min<int>(minX, p.x);
        maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    // A span of 149 makes 150 columns and is drawn, while 150 is not. Height has no limit.
    if (maxX - minX >= kWidestDrawnOutline) return;
    const size_t width = static_cast<size_t>(maxX - minX + 1);
    const size_t height = static_cast<size_t>(maxY - minY + 1);
    std::string picture(width * height, ' ');
    for (const OutlinePoint& p : contour) {
        // Rows lie end to end: with minX 10, minY 5 and width 4, point (12, 6) lands at 1 * 4 + 2
        // = 6.
        picture[static_cast<size_t>(p.y - minY) * width + static_cast<size_t>(p.x - minX)] = '+';
    }
    report += "\n";
    for (size_t row = 0; row < height; ++row) {
        report.append(picture, row * width, width);
        appendFormatted(report, "   %4d\n", minY + static_cast<int>(row), 0, 0);
    }
    report += "\n";
}

}  // namespace

void writeScanDiagnostics(const PointNode& corner, const PointList& scanList, const PointNode* sortedCorners,
                          int cornerCount, const PointArray& contour) {
    std::string report = "\n**** scanPolygon diagnostics ****\n";
    appendFormatted(report, "Looking for : (%d, %d) type %d\n", corner.x, corner.y, corner.type);
    report += "Looking in the current scan list\n";
    for (const PointNode* p = scanList.first(); p; p = p->next) {
        appendFormatted(report, "   (%4d, %4d) Type %d\n", p->x, p->y, p->type);
    }
    report += "Working through the current sorted corner list: \n";
    for (int i = 0; i < cornerCount; ++i) {
        appendFormatted(report, " (%4d, %4d) Type %d\n", sortedCorners[i].x, sortedCorners[i].y, sortedCorners[i].type);
    }
    report += "All based on the following contour\n";
    for (const OutlinePoint& p : contour) {
        appendFormatted(report, "   (%4d, %4d) Type %d\n", p.x, p.y, kContourPoint);
    }
    // An empty outline would leave the extremes inverted and give a huge picture size.
    if (!contour.empty()) drawOutline(report, contour);
    writeDiagnosticText(DiagnosticStream::ScanReport, report.c_str());
}
