#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// An indexed picture under construction: one byte per pixel, rows top-down,
// each byte an index into the colour table. The table grows as inks are
// asked for, up to 256 entries.
class Canvas {
public:
    Canvas(int width, int height, std::vector<Rgb> colourTable, uint8_t fill);

    int width() const { return w; }
    int height() const { return h; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    // Points outside the canvas are dropped, so artwork may run off an edge.
    void set(int x, int y, uint8_t index);
    // Corners inclusive.
    void fillRect(int left, int top, int right, int bottom, uint8_t index);

    // The index of an exact colour, added to the table when new. Stops the
    // generator when the table is full: every picture here has a handful of
    // colours, so a full table is a mistake in the artwork.
    uint8_t ink(Rgb colour);

    const std::vector<uint8_t>& indexes() const { return pixels; }
    const std::vector<Rgb>& colours() const { return table; }

private:
    int w;
    int h;
    std::vector<uint8_t> pixels;
    std::vector<Rgb> table;
};
