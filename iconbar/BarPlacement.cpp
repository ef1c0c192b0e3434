/*
 * Plain arithmetic on the arguments, with no state kept: a drag adjusts nothing but the top edge,
 * so the bar may hang off the left, right or bottom.
 */
#include "iconbar/BarPlacement.h"

namespace {

constexpr int kSnapDistance = 5;

}  // namespace

Point initialBarPosition(const Monitor& monitor, Size strip) {
    return {centredIn(monitor.workArea, strip).left, monitor.bounds.top};
}

Point draggedBarPosition(Point pointerOnScreen, Point grabPoint, int monitorTop) {
    Point topLeft{pointerOnScreen.x - grabPoint.x, pointerOnScreen.y - grabPoint.y};
    if (topLeft.y < monitorTop + kSnapDistance) topLeft.y = monitorTop;
    return topLeft;
}
