#include "view/Nudge.h"

#include <algorithm>

namespace {

constexpr int kReachableMargin = 16;

}  // namespace

int nudgeStep(KeyModifiers modifiers) {
    if (modifiers.isControlDown) return modifiers.isShiftDown ? 32 : 10;
    return modifiers.isShiftDown ? 4 : 1;
}

Point nudgedTopLeft(const Rect& window, const Rect& workArea, NudgeDirection direction, KeyModifiers modifiers) {
    const int step = nudgeStep(modifiers);
    Point topLeft{window.left, window.top};
    // Each limit is measured from the edge that trails the move, so the
    // margin stays on screen; max(0, ...) leaves a window past it where it is.
    switch (direction) {
    case NudgeDirection::Left:
        topLeft.x -= std::max(0, std::min(step, window.right - (workArea.left + kReachableMargin)));
        break;
    case NudgeDirection::Up:
        topLeft.y -= std::max(0, std::min(step, window.bottom - (workArea.top + kReachableMargin)));
        break;
    case NudgeDirection::Right:
        topLeft.x += std::max(0, std::min(step, (workArea.right - kReachableMargin) - window.left));
        break;
    case NudgeDirection::Down:
        topLeft.y += std::max(0, std::min(step, (workArea.bottom - kReachableMargin) - window.top));
        break;
    }
    return topLeft;
}
