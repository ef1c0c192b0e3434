#pragma once

// Reads a whole number from 1 to INT_MAX with nothing after it (a factor, a
// width, a height). False leaves `value` unchanged.
bool parsePositive(const char* text, int& value);
