/*
 * Centres a window in the work area by reading both rectangles and moving the window without
 * resizing or activating it.
 */
#include "base/WorkArea_win.h"

#include "base/WindowGeometry_win.h"

Rect readWorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return toRect(area);
}

void centreInWorkArea(HWND window, HWND insertAfter) {
    const Rect area = readWorkArea();
    const Size size = readWindowRect(window).size();
    Rect placed = centredIn(area, size);
    // Centring a window 900 high in an area from 0 to 800 gives a top of -50; it is put at 0
    // instead.
    if (placed.top < area.top) placed = rectAt({placed.left, area.top}, size);
    SetWindowPos(window, insertAfter, placed.left, placed.top, size.width, size.height,
                 SWP_NOACTIVATE | (insertAfter ? 0 : SWP_NOZORDER));
}
