/*
 * Converts points and rectangles between the Win32 types and the program's own, field by field,
 * and reads window geometry through those conversions.
 */
#pragma once
#include <windows.h>

#include "base/Geometry.h"

// Hand-over between the system's rectangles and the window arithmetic.

inline Point toPoint(POINT p) { return {p.x, p.y}; }
inline POINT toPOINT(Point p) { return {p.x, p.y}; }
inline Rect toRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT toRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

inline Rect readWindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return toRect(rect);
}

inline Size readClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // GetClientRect puts left and top at zero, so right and bottom are already the width and
    // height.
    return {client.right, client.bottom};
}

inline POINT clientToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}
