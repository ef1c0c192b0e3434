/*
 * Converts points and rectangles between the Win32 types and the program's own, and reads the work
 * area and window sizes straight from the system.
 */
#pragma once
#include <windows.h>

#include "image/ImageData.h"
#include "image/Geometry.h"

// Hand-over between the system's rectangles and the window arithmetic.

inline Point toPoint(POINT p) { return {p.x, p.y}; }
inline POINT toPOINT(Point p) { return {p.x, p.y}; }
inline Rect toRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT toRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline Size imageSize(const ImageData& image) { return {imageWidth(image), image.height}; }

// Read afresh every time: the taskbar may have moved since.
inline Rect readWorkArea() {
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return toRect(area);
}

inline Rect readWindowRect(HWND window) {
    // Zeroed first, so a failed call cannot pass indeterminate values on to toRect.
    RECT rect{};
    GetWindowRect(window, &rect);
    return toRect(rect);
}

inline Size readClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return {client.right, client.bottom};
}

// The point is a copy that ClientToScreen converts in place; the caller's own stays unchanged.
inline POINT clientToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}
