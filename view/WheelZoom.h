#pragma once
#include "base/Geometry.h"

// The mouse wheel over an image window zooms it around the pointer.

// The wheel travel of one notch, as the system counts it.
constexpr int kWheelNotch = 120;
// Each notch makes the window this much larger, or smaller going back.
constexpr double kWheelZoomStep = 1.25;

// Wheel travel gathered across messages: a fine-grained wheel sends a
// fraction of a notch at a time, and only whole notches zoom.
class WheelTravel {
public:
    // Adds the travel of one message (positive away from the user) and
    // returns the whole notches it completes, signed; the remainder waits
    // for the next message. Turning the other way drops a remainder of the
    // old direction, so a reversal acts at once.
    int add(int delta);

private:
    int pending = 0;  // less than a notch, in the direction of the last travel
};

// The window of an image after `notches` notches with the pointer at
// `pointer` (screen coordinates): the client size scaled by 1.25 a notch
// (smaller for negative notches), in whole pixels, the aspect kept, never
// below 16 on a side nor beyond `largest` (the work area times four); the
// image point under the pointer stays under it. A window already past a
// bound is not moved further past it.
Rect wheelZoomedWindow(const Rect& window, Point pointer, int notches, Size largest);
