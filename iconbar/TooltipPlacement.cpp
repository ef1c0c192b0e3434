#include "iconbar/TooltipPlacement.h"

namespace {

constexpr int kExtraWidth = 22;   // room for the frame and a little air either side
constexpr int kExtraHeight = 5;
constexpr int kRightOfPointer = 8;
constexpr int kBelowPointer = 16;  // clears the arrow cursor
constexpr int kAbovePointer = 16;

}  // namespace

Rect tooltipRect(Point pointer, Size text, Size desktop) {
    const Size size{text.width + kExtraWidth, text.height + kExtraHeight};
    Point topLeft{pointer.x + kRightOfPointer, pointer.y + kBelowPointer};
    if (topLeft.x + size.width > desktop.width) topLeft.x = desktop.width - size.width;
    if (topLeft.y + size.height > desktop.height) topLeft.y = pointer.y - size.height - kAbovePointer;
    return rectAt(topLeft, size);
}
