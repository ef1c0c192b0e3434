/*
 * Sizes the tooltip from its text, places it below right of the pointer, then corrects each axis
 * on its own against the monitor.
 */
#include "iconbar/TooltipPlacement.h"

#include "base/Dpi.h"

namespace {

constexpr int kExtraWidth = 22;   // room for the frame and a little air either side
constexpr int kExtraHeight = 5;
constexpr int kRightOfPointer = 8;
constexpr int kBelowPointer = 16;  // clears the arrow cursor
constexpr int kAbovePointer = 16;

}  // namespace

Rect tooltipRect(Point pointer, Size text, const Rect& monitor, int dpi) {
    const Size size{text.width + scaledForDpi(kExtraWidth, dpi), text.height + scaledForDpi(kExtraHeight, dpi)};
    Point topLeft{pointer.x + scaledForDpi(kRightOfPointer, dpi), pointer.y + scaledForDpi(kBelowPointer, dpi)};
    // Ending exactly on the edge is allowed. A 126-wide tooltip for a pointer at 891 would end at
    // 1025, so on a 1024-wide monitor it starts at 898.
    if (topLeft.x + size.width > monitor.right) topLeft.x = monitor.right - size.width;
    if (topLeft.y + size.height > monitor.bottom) {
        topLeft.y = pointer.y - size.height - scaledForDpi(kAbovePointer, dpi);
    }
    return rectAt(topLeft, size);
}
