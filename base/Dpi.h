#pragma once

// Lengths of the program's own furniture (the icon bar, its tooltip, the
// menus' places) are designed at 96 dots per inch and grow with the DPI of
// the monitor they are on. Pictures never do: an image pixel is a screen
// pixel at every DPI.
constexpr int kStandardDpi = 96;

// A length designed at 96 DPI, at `dpi`: rounded down, so that the scaled
// starts of consecutive columns never overlap.
constexpr int scaledForDpi(int length, int dpi) { return length * dpi / kStandardDpi; }
