/*
 * Turns wheel travel into whole notches, and notches into a new window rectangle. Only the travel
 * keeps state between calls; the zoom scales both sides by one bounded factor.
 */
#include "view/WheelZoom.h"

#include <algorithm>
#include <cmath>

#include "view/ZoomMath.h"

int WheelTravel::add(int delta) {
    if ((delta > 0 && pending < 0) || (delta < 0 && pending > 0)) pending = 0;
    pending += delta;
    // Division truncates toward zero, so -130 gives -1 and leaves -10.
    const int notches = pending / kWheelNotch;
    pending -= notches * kWheelNotch;
    return notches;
}

Rect wheelZoomedWindow(const Rect& window, Point pointer, int notches, Size largest) {
    const double width = std::max(1, window.width()), height = std::max(1, window.height());
    double factor = std::pow(kWheelZoomStep, notches);
    if (notches > 0) {
        // The tighter side decides: 2000 x 3000 has room for 1.024, giving 2048 x 3072 within 4096
        // x 3072.
        const double room = std::min(largest.width / width, largest.height / height);
        factor = std::max(1.0, std::min(factor, room));
    } else {
        const double least = std::max(kMinimumWindowSide / width, kMinimumWindowSide / height);
        factor = std::min(1.0, std::max(factor, least));
    }
    const Size size{static_cast<int>(std::lround(width * factor)), static_cast<int>(std::lround(height * factor))};
    return rectAt(keepAnchorInPlace(pointer, window, size), size);
}
