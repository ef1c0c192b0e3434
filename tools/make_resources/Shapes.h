#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Canvas.h"

// A region of the plane, asked about pixel centres (x + 0.5, y + 0.5), y down.
using Shape = std::function<bool(double x, double y)>;

struct Point2 {
    double x, y;
};

Shape disc(double cx, double cy, double radius);
// The band between two radii, within the angles [fromDeg, toDeg] measured
// counter-clockwise from the positive x axis as on paper (y up).
Shape arcBand(double cx, double cy, double innerRadius, double outerRadius, double fromDeg, double toDeg);
// Edges inclusive of the pixels they name; radius 0 gives square corners.
Shape roundedRect(double left, double top, double right, double bottom, double radius);
Shape polygon(std::vector<Point2> corners);
// A rectangle of the given size centred on (cx, cy), turned clockwise on
// screen by `degrees`.
Shape turnedRect(double cx, double cy, double width, double height, double degrees);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);

// Every pixel whose centre the shape covers takes `index`: hard edges, no
// blending, so a shape never bleeds into the colour around it.
void paintShape(Canvas& canvas, const Shape& shape, uint8_t index);
// Fills the shape and draws its outline `outlineWidth` pixels thick inside
// its edge, so the shape keeps its size and no pixel of either colour falls
// outside it.
void paintOutlined(Canvas& canvas, const Shape& shape, uint8_t fill, uint8_t outline, int outlineWidth);
