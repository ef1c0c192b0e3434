#pragma once
#include <windows.h>

#include <vector>

#include "arrange/RandomOrder.h"
#include "arrange/Repel.h"
#include "arrange/Stacking.h"
#include "base/Geometry.h"

// Hand-over between the window system and the group arithmetic: reads the
// windows' rectangles once each and applies what the arithmetic decided.

// The windows' rectangles, in the order given.
std::vector<Rect> readWindowRects(const std::vector<HWND>& windows);

// Puts each placed window at its new top-left, keeping its size, raised to
// the top and activated, in the order given: the last placed ends on top.
void applyPlacements(const std::vector<HWND>& windows, const Placements& placements);

// Moves every window that moved to where its last move left it, once, in
// the order the windows first moved; size, stacking and activation stay.
void applyMoves(const std::vector<HWND>& windows, const std::vector<WindowMove>& moves);

// The C library's generator, reseeded now from the clock.
RandomSource clockSeededRandom();

