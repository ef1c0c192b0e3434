/*
 * Writes pixels and hands out colour indexes for a picture drawn in code, with pixels stored row
 * after row in one vector.
 */
#include "Canvas.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

Canvas::Canvas(int width, int height, std::vector<Rgb> colourTable, uint8_t fill)
    : w(width), h(height), pixels(static_cast<size_t>(width) * height, fill), table(std::move(colourTable)) {}

void Canvas::set(int x, int y, uint8_t index) {
    if (contains(x, y)) pixels[static_cast<size_t>(y) * w + x] = index;
}

void Canvas::fillRect(int left, int top, int right, int bottom, uint8_t index) {
    for (int y = top; y <= bottom; ++y) {
        // Going through set clips the rectangle to the canvas pixel by pixel.
        for (int x = left; x <= right; ++x) set(x, y, index);
    }
}

uint8_t Canvas::ink(Rgb colour) {
    for (size_t i = 0; i < table.size(); ++i) {
        // A colour asked for again gets its earlier index, so artwork can call ink repeatedly
        // without using up entries.
        if (table[i] == colour) return static_cast<uint8_t>(i);
    }
    if (table.size() >= 256) {
        std::fprintf(stderr, "make_resources: more than 256 colours in one picture\n");
        std::exit(1);
    }
    table.push_back(colour);
    return static_cast<uint8_t>(table.size() - 1);
}
