#pragma once
#include <string>
#include <vector>

#include "transparency/RegionPolygons.h"

// Paints region polygons the way the system fills polygon regions, for tests
// that cannot call it: pixel (x, y) lies inside a polygon when its centre
// (x + 0.5, y + 0.5) does, by the even-odd rule (a ray from the centre crosses
// the outline an odd number of times). With outlines along pixel edges a
// centre never lies on an edge, so the test is exact. Starting from an empty
// region, each polygon is ORed or XORed in, in order.
//
// Returns width x height bytes, 1 inside the region. Sets `error` (and returns
// what it has) when a polygon has an edge that is neither horizontal nor
// vertical, is not closed by a vertical or horizontal last edge, or has fewer
// than four points.
std::vector<uint8_t> rasterisePolygons(const RegionPolygons& polygons, int width, int height, std::string& error);

// Width x height bytes as text for failure messages: '#' where a byte is not
// 0, '.' where it is, one line per row.
std::string coverageText(const std::vector<uint8_t>& pixels, int width, int height);
