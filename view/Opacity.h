#pragma once
#include <cstdint>

// How opaque an image window is, in percent. Never 0: a window that cannot
// be seen cannot be found again.
constexpr int kFullOpacity = 100;
constexpr int kLeastOpacity = 10;
constexpr int kOpacityStep = 10;

// Any number, from a key, a menu or a file, as an opacity the window can
// take: held to 10..100.
int validOpacity(int percent);

// The opacity `steps` steps of 10 from `percent` (negative steps lower it),
// held to 10..100.
int steppedOpacity(int percent, int steps);

// The constant alpha of a layered window at `percent`, rounded: 255 at 100.
uint8_t opacityAlpha(int percent);
