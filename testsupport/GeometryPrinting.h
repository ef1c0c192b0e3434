#pragma once
// How test failures show points, sizes and rectangles.
#include <ostream>

#include "base/Geometry.h"

inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << " x " << s.height; }
// Right and bottom are exclusive.
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
