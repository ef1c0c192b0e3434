#pragma once

// Points, sizes and rectangles of the window arithmetic, free of any window
// system. Screen or client coordinates, as each user says.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
    bool operator!=(const Size& other) const { return !(*this == other); }
};

// Right and bottom are exclusive, as the system's window rectangles and work
// area give them.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Size size() const { return {width(), height()}; }
    bool operator==(const Rect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const Rect& other) const { return !(*this == other); }
};

inline Rect rectAt(Point origin, Size size) {
    return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
}

// A rectangle of `size` centred in `box`.
inline Rect centredIn(const Rect& box, Size size) {
    return rectAt({box.left + (box.width() - size.width) / 2, box.top + (box.height() - size.height) / 2}, size);
}
