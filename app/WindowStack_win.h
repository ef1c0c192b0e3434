#pragma once
#include <windows.h>

// Puts the window at the top of the ordinary windows without repainting it,
// on the screen as in the window list. Wine restacks the screen for a plain
// move to the top only when the window is activated, and never for a move
// down; through the topmost band and straight back out it restacks at once.
void restackOnTop(HWND window, bool activate);
