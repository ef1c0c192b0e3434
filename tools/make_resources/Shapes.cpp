/*
 * Builds regions as closures that answer whether a point is covered, and paints them on a canvas.
 * Nothing is drawn when a shape is made: painting asks it about each pixel centre, collects the
 * answers in a mask and then writes one colour index wherever the mask is set. Closures capture
 * their parameters by value, so a shape can be combined, stored or outlive the call that made it.
 * Outlines come from shrinking the mask, which makes them work for any shape.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Which pixels of a picture a shape covers, one byte per pixel, rows top-down.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> covered;
    bool at(int x, int y) const;
};

bool Mask::at(int x, int y) const {
    // Coordinates outside the picture read as uncovered; erode relies on this when it asks for
    // neighbours at -1 or at the width.
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return covered[static_cast<size_t>(y) * width + x] != 0;
}

Mask shapeMask(int width, int height, const Shape& shape) {
    Mask mask;
    mask.width = width;
    mask.height = height;
    mask.covered.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            mask.covered[static_cast<size_t>(y) * width + x] = shape(x + 0.5, y + 0.5) ? 1 : 0;
        }
    }
    return mask;
}

// Peels `steps` layers off the mask; a pixel at the picture's edge counts as
// touching the outside.
Mask erode(const Mask& mask, int steps) {
    Mask current = mask;
    for (int step = 0; step < steps; ++step) {
        // Results go to a copy because each decision needs the neighbours as they were before this
        // step; clearing in place would let one step eat through the whole shape. A pixel survives
        // only with all four side neighbours covered, so a 10 x 10 square becomes 8 x 8.
        Mask next = current;
        for (int y = 0; y < current.height; ++y) {
            for (int x = 0; x < current.width; ++x) {
                const bool keep = current.at(x, y) && current.at(x - 1, y) && current.at(x + 1, y) &&
                                  current.at(x, y - 1) && current.at(x, y + 1);
                next.covered[static_cast<size_t>(y) * current.width + x] = keep ? 1 : 0;
            }
        }
        current = std::move(next);
    }
    return current;
}

void paintMask(Canvas& canvas, const Mask& mask, uint8_t index) {
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.at(x, y)) canvas.set(x, y, index);
        }
    }
}

}  // namespace

Shape disc(double cx, double cy, double radius) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; };
}

Shape arcBand(double cx, double cy, double innerRadius, double outerRadius, double fromDeg, double toDeg) {
    return [=](double x, double y) {
        const double r = std::hypot(x - cx, y - cy);
        if (r < innerRadius || r > outerRadius) return false;
        // The loops below bring the angle into fromDeg to fromDeg + 360, so a band may cross the
        // zero axis: from 300 to 420, a point at 30 degrees becomes 390 and is covered. A toDeg
        // below fromDeg covers nothing.
        double angle = std::atan2(cy - y, x - cx) * 180 / kPi;  // y up, as on paper
        while (angle < fromDeg) angle += 360;
        while (angle > fromDeg + 360) angle -= 360;
        return angle <= toDeg;
    };
}

Shape roundedRect(double left, double top, double right, double bottom, double radius) {
    // Pixel centres lie half a pixel inside the named edges.
    const double l = left + 0.5, t = top + 0.5, r = right + 0.5, b = bottom + 0.5;
    return [=](double x, double y) {
        if (x < l - 0.5 || x > r + 0.5 || y < t - 0.5 || y > b + 0.5) return false;
        // Finds the nearest point of the rectangle shrunk by the radius; only near a corner do
        // both coordinates differ from it. std::clamp needs its bounds in order, so twice the
        // radius must not exceed right - left or bottom - top.
        const double cx = std::clamp(x, l + radius, r - radius);
        const double cy = std::clamp(y, t + radius, b - radius);
        // With radius 1 a corner pixel is 1.41 away and drops out, while its neighbours at
        // distance 1 stay.
        return std::hypot(x - cx, y - cy) <= radius + 0.25;
    };
}

Shape polygon(std::vector<Point2> corners) {
    return [corners = std::move(corners)](double x, double y) {
        bool inside = false;
        const size_t n = corners.size();
        // j trails i by one and starts at the last corner, so the closing edge is included.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point2& a = corners[i];
            const Point2& b = corners[j];
            // Even-odd rule: each edge crossed to the right of the point flips the answer. The
            // first test also rules out horizontal edges, which would divide by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
}

Shape turnedRect(double cx, double cy, double width, double height, double degrees) {
    const double c = std::cos(degrees * kPi / 180);
    const double s = std::sin(degrees * kPi / 180);
    // Turns the point back into the rectangle's own axes instead of turning the rectangle. At 90
    // degrees u becomes dy, so the width runs down the screen.
    return [=](double x, double y) {
        const double dx = x - cx;
        const double dy = y - cy;
        const double u = dx * c + dy * s;
        const double v = -dx * s + dy * c;
        return std::abs(u) <= width / 2 && std::abs(v) <= height / 2;
    };
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}

Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

void paintShape(Canvas& canvas, const Shape& shape, uint8_t index) {
    paintMask(canvas, shapeMask(canvas.width(), canvas.height(), shape), index);
}

void paintOutlined(Canvas& canvas, const Shape& shape, uint8_t fill, uint8_t outline, int outlineWidth) {
    const Mask whole = shapeMask(canvas.width(), canvas.height(), shape);
    // The outline colour first covers the whole shape, then the fill covers the eroded inside. A
    // part too thin to survive the erosion, such as a bar 2 pixels wide with a 1-pixel outline,
    // stays entirely in the outline colour.
    paintMask(canvas, whole, outline);
    paintMask(canvas, erode(whole, outlineWidth), fill);
}
