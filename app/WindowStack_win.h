#pragma once
#include <windows.h>

#include <vector>

// Puts the windows at the top of the ordinary windows in turn, the first
// lowest, without repainting them, on the screen as in the window list, and
// keeps this program's floating windows (the icon bar, a settings dialog, a
// tooltip) above them.
//
// Wine restacks the screen for a plain move to the top only when the window
// is activated, and never for a move down; through the topmost band and
// straight back out it restacks at once, but on the screen the window then
// stays above the floating windows too, where it would cover a dialog and
// take the pointer from its hot spots. Wine restacks a floating window on the
// screen only when it moves to the very top, so each leaves the band and
// comes back, the lowest first, which keeps their order.
void restackOnTop(const std::vector<HWND>& windows, bool activate);
