#include "base/WorkArea_win.h"

#include "base/WindowGeometry_win.h"

namespace {

Monitor monitorOf(HMONITOR handle) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor unplugged between the two calls: the primary's work area
    // serves until the next placement reads again.
    if (!handle || !GetMonitorInfoW(handle, &info)) {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return {toRect(area), toRect(area)};
    }
    return {toRect(info.rcMonitor), toRect(info.rcWork)};
}

BOOL CALLBACK addMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
    const Monitor monitor = monitorOf(handle);
    auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(list);
    // The primary is the one at the origin.
    const bool isPrimary = monitor.bounds.left == 0 && monitor.bounds.top == 0;
    monitors.insert(isPrimary ? monitors.begin() : monitors.end(), monitor);
    return TRUE;
}

}  // namespace

Rect readWorkArea(HWND window) { return monitorOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)).workArea; }

Monitor readMonitorNear(const Rect& place) {
    const RECT rect = toRECT(place);
    return monitorOf(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

std::vector<Monitor> readMonitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) monitors.push_back(monitorOf(nullptr));
    return monitors;
}

void centreInWorkArea(HWND window, HWND insertAfter) {
    const Rect area = readWorkArea(window);
    const Size size = readWindowRect(window).size();
    Rect placed = centredIn(area, size);
    if (placed.top < area.top) placed = rectAt({placed.left, area.top}, size);
    SetWindowPos(window, insertAfter, placed.left, placed.top, size.width, size.height,
                 SWP_NOACTIVATE | (insertAfter ? 0 : SWP_NOZORDER));
}
