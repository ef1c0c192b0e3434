/*
 * Paints axis-parallel polygons into a byte mask by even-odd toggling, and turns such masks into
 * text. Each polygon is drawn alone into a scratch mask, which is then combined with the region so
 * far. Faults do not stop the painting, and the last one found is the one reported.
 */
#include "testsupport/RasterPolygons.h"

#include <algorithm>

std::vector<uint8_t> rasterisePolygons(const RegionPolygons& polygons, int width, int height, std::string& error) {
    std::vector<uint8_t> region(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    std::vector<uint8_t> inside(region.size());
    for (int n = 0; n < polygons.size(); ++n) {
        const RegionPolygon& polygon = polygons[n];
        if (polygon.count < 4) {
            error = "polygon " + std::to_string(n) + " has fewer than four points";
            continue;
        }
        std::fill(inside.begin(), inside.end(), 0);
        for (int i = 0; i < polygon.count; ++i) {
            const RegionPoint& a = polygon.points[i];
            // The remainder joins the last point to the first, so the closing edge is checked like
            // the others.
            const RegionPoint& b = polygon.points[(i + 1) % polygon.count];
            if (a.x != b.x && a.y != b.y) {
                error = "polygon " + std::to_string(n) + " has a slanted edge at point " + std::to_string(i);
                continue;
            }
            if (a.x != b.x) continue;  // a horizontal edge crosses no row centre
            // A vertical edge at x crosses the centre line of rows min .. max-1;
            // it toggles every pixel centre of those rows to its right.
            for (int y = std::max(std::min(a.y, b.y), 0); y < std::min(std::max(a.y, b.y), height); ++y) {
                // Edges at x = 2 and x = 5 toggle from 2 and from 5 on, which leaves 2, 3 and 4
                // set. An edge left of the image is moved to column 0, since it still toggles the
                // whole row.
                for (int x = std::max(a.x, 0); x < width; ++x) inside[static_cast<size_t>(y) * width + x] ^= 1;
            }
        }
        for (size_t i = 0; i < region.size(); ++i) {
            region[i] = polygon.combine == RegionCombine::Or ? (region[i] | inside[i]) : (region[i] ^ inside[i]);
        }
    }
    return region;
}

std::string coverageText(const std::vector<uint8_t>& pixels, int width, int height) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) text += pixels[static_cast<size_t>(y * width + x)] ? '#' : '.';
        text += '\n';
    }
    return text;
}
