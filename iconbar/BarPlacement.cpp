#include "iconbar/BarPlacement.h"

namespace {

constexpr int kSnapDistance = 5;

}  // namespace

Point initialBarPosition(const Rect& workArea, Size strip) { return {(workArea.right - strip.width) / 2, 0}; }

Point draggedBarPosition(Point pointerOnScreen, Point grabPoint) {
    Point topLeft{pointerOnScreen.x - grabPoint.x, pointerOnScreen.y - grabPoint.y};
    if (topLeft.y < kSnapDistance) topLeft.y = 0;
    return topLeft;
}
