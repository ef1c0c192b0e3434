#pragma once
#include "base/Geometry.h"

// Moving an image window a few pixels with the arrow keys.

// The modifier keys as the system reports them at the moment of the key
// press (GetKeyState), never as remembered from earlier key messages: a
// Shift released over another window must not go on counting here.
struct KeyModifiers {
    bool isShiftDown = false;
    bool isControlDown = false;
};

enum class NudgeDirection { Left, Up, Right, Down };

// Pixels per press: 1, 4 with Shift, 10 with Ctrl, 32 with both.
int nudgeStep(KeyModifiers modifiers);

// The window's top-left after one press, screen coordinates. At least 16
// pixels of the window stay inside the work area on the side it moves
// toward: a window already at that limit stays, and a step that would pass
// it is shortened to end there.
Point nudgedTopLeft(const Rect& window, const Rect& workArea, NudgeDirection direction, KeyModifiers modifiers);
