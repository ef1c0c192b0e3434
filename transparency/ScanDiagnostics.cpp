#include "transparency/ScanDiagnostics.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr int kWidestDrawnOutline = 150;  // wider outlines are listed but not drawn

void drawOutline(std::FILE* out, const PointList& contour) {
    int minX = 65535, maxX = 0, minY = 65535, maxY = 0;
    for (const PointNode* p = contour.first(); p; p = p->next) {
        minX = std::min<int>(minX, p->x);
        maxX = std::max<int>(maxX, p->x);
        minY = std::min<int>(minY, p->y);
        maxY = std::max<int>(maxY, p->y);
    }
    if (maxX - minX >= kWidestDrawnOutline) return;
    const size_t width = static_cast<size_t>(maxX - minX + 1);
    const size_t height = static_cast<size_t>(maxY - minY + 1);
    std::unique_ptr<char[]> picture(new (std::nothrow) char[width * height]);
    if (!picture) return;
    std::fill(picture.get(), picture.get() + width * height, ' ');
    for (const PointNode* p = contour.first(); p; p = p->next) {
        picture[static_cast<size_t>(p->y - minY) * width + static_cast<size_t>(p->x - minX)] = '+';
    }
    std::fputs("\n", out);
    for (size_t row = 0; row < height; ++row) {
        std::fwrite(picture.get() + row * width, 1, width, out);
        std::fprintf(out, "   %4d\n", minY + static_cast<int>(row));
    }
    std::fputs("\n", out);
}

}  // namespace

void writeScanDiagnostics(const PointNode& corner, const PointList& scanList, const PointNode* sortedCorners,
                          int cornerCount, const PointList& contour) {
    std::FILE* file = std::fopen(kScanDiagnosticsFile, "a");
    if (file) std::fputs("** diagnostics are being added to scandiagnostics.txt **\n", stdout);
    std::FILE* out = file ? file : stderr;

    std::fputs("\n**** scanPolygon diagnostics ****\n", out);
    std::fprintf(out, "Looking for : (%d, %d) type %d\n", corner.x, corner.y, corner.type);
    std::fputs("Looking in the current scan list\n", out);
    for (const PointNode* p = scanList.first(); p; p = p->next) {
        std::fprintf(out, "   (%4d, %4d) Type %d\n", p->x, p->y, p->type);
    }
    std::fputs("Working through the current sorted corner list: \n", out);
    for (int i = 0; i < cornerCount; ++i) {
        std::fprintf(out, " (%4d, %4d) Type %d\n", sortedCorners[i].x, sortedCorners[i].y, sortedCorners[i].type);
    }
    std::fputs("All based on the following contour\n", out);
    for (const PointNode* p = contour.first(); p; p = p->next) {
        std::fprintf(out, "   (%4d, %4d) Type %d\n", p->x, p->y, p->type);
    }
    if (!contour.empty()) drawOutline(out, contour);

    if (file) std::fclose(file);
}
