#pragma once
#include <cstdint>

#include "Canvas.h"

// Capital letters, digits and a little punctuation, 5 x 7 pixels each, one
// blank column between characters. Lower case draws as upper case; any
// other character draws as a blank.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Width in pixels of `text` drawn with each font pixel `scale` pixels square.
int textWidth(const char* text, int scale);
// Draws `text` with its top-left corner at (left, top).
void drawText(Canvas& canvas, int left, int top, const char* text, uint8_t index, int scale);
// Draws `text` centred on the column `centreX`.
void drawCentredText(Canvas& canvas, int centreX, int top, const char* text, uint8_t index, int scale);
