// The icon bar's command strip: nineteen buttons side by side, each a fixed
// range of columns, in four looks that share one layout.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Artwork.h"

namespace {

// Both members are indexes into the table from stripColourTable, not colours.
struct StripColours {
    uint8_t background;
    uint8_t glyph;
};

// A glyph drawn by hand, '#' is ink. `top` is its first row in the strip.
struct Glyph {
    int top;
    // Rows must all be equally long, which drawGlyph checks before painting. An empty list means
    // that drawGlyph paints nothing for the button.
    std::vector<const char*> rows;
};

struct Button {
    // The ranges in buttons() join without gap or overlap: each left is the previous right plus
    // one, from 0 up to 527. Moving one edge means moving its neighbour's too, and the separator
    // column if the edge is one.
    int left, right;  // inclusive columns of the strip
    Glyph glyph;
};

// Web-safe colour cube in 0..215 (index 36 r + 6 g + b, steps of 51), the two
// strip backgrounds at 216 and 217, a grey ramp after them.
constexpr uint8_t kBlack = 0;
// Index 185, from r = 5, g = 0, b = 5.
constexpr uint8_t kMagenta = 36 * 5 + 5;          // (255, 0, 255)
// Index 72 + 30 + 1 = 103, from r = 2, g = 5, b = 1.
constexpr uint8_t kBrightGreen = 36 * 2 + 6 * 5 + 1;  // (102, 255, 51)
const Rgb kLightBackground = {181, 165, 90};
const Rgb kDarkBackground = {125, 113, 57};

// Columns that close a group of buttons: each is the last column of a button
// and belongs to no button when the bar hit-tests, so a thin line there
// costs no click area.
const int kSeparatorColumns[] = {51, 185, 239, 346, 395};
// The drag grip lies between two full-height lines.
constexpr int kGripLeft = 437;
// Both grip edges repeat the range of the grip's entry in buttons(), so the two places have to
// change together.
constexpr int kGripRight = 476;

// Builds the full 256-entry table that every look shares. The nesting order matters: with red
// outermost and blue innermost, entries land at 36 r + 6 g + b, which the index constants above
// count on. The two backgrounds must follow the cube directly to get 216 and 217.
std::vector<Rgb> stripColourTable() {
    std::vector<Rgb> table;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                table.push_back({static_cast<uint8_t>(51 * r), static_cast<uint8_t>(51 * g),
                                 static_cast<uint8_t>(51 * b)});
            }
        }
    }
    table.push_back(kLightBackground);
    table.push_back(kDarkBackground);
    // Fills the 38 places left after 218 entries, with greys from 16 to 16 + 6 * 37 = 238, so the
    // value stays within a byte.
    for (int i = 0; table.size() < 256; ++i) {
        const uint8_t grey = static_cast<uint8_t>(16 + 6 * i);
        table.push_back({grey, grey, grey});
    }
    return table;
}

// Picks the pair of indexes that tells one look from another; the frame, separators and grip are
// painted the same in all four. Hover and pressed share the dark background and differ in glyph
// colour. An inactive glyph is drawn in the dark background colour on the light one, which makes
// it faint.
StripColours coloursFor(StripLook look) {
    switch (look) {
    case StripLook::normal: return {kLightBackgroundIndex, kBlack};
    case StripLook::hover: return {kDarkBackgroundIndex, kBrightGreen};
    case StripLook::pressed: return {kDarkBackgroundIndex, kMagenta};
    case StripLook::inactive: return {kLightBackgroundIndex, kDarkBackgroundIndex};
    }
    // Reached only by a value outside the four named looks, which is then drawn as normal.
    return {kLightBackgroundIndex, kBlack};
}

// The table is built on the first call and kept for the rest of the run, so the reference stays
// valid and later strips reuse it. Its rows point at string literals, which need no freeing.
const std::vector<Button>& buttons() {
    static const std::vector<Button> kButtons = {
        {0, 23, {3, {"......#......##",  // arrow pointing right into a bar
                     "......##.....##",
                     "......###....##",
                     "......####...##",
                     "###########..##",
                     "############.##",
                     "###########..##",
                     "......####...##",
                     "......###....##",
                     "......##.....##",
                     "......#......##"}}},
        {24, 51, {3, {"####..####",  // four small squares
                      "####..####",
                      "####..####",
                      "####..####",
                      "..........",
                      "..........",
                      "####..####",
                      "####..####",
                      "####..####",
                      "####..####"}}},
        {52, 83, {3, {"###.###.###.###.###",  // dashed frame
                      "#.................#",
                      "#.................#",
                      "...................",
                      "#.................#",
                      "#.................#",
                      "...................",
                      "#.................#",
                      "#.................#",
                      "###.###.###.###.###"}}},
        {84, 107, {3, {"##", "##", "##", "##", "##", "##", "##", "##", "##", "##"}}},  // vertical bar
        {108, 131, {3, {"....##....",  // plus
                        "....##....",
                        "....##....",
                        "....##....",
                        "##########",
                        "##########",
                        "....##....",
                        "....##....",
                        "....##....",
                        "....##...."}}},
        {132, 155, {7, {"##########", "##########"}}},  // minus
        {156, 185, {6, {"####", "####", "####", "####"}}},  // small square
        {186, 215, {3, {"....#..........#....",  // two arrow heads pointing apart
                        "...##..........##...",
                        "..###..........###..",
                        ".####..........####.",
                        "#####..........#####",
                        ".####..........####.",
                        "..###..........###..",
                        "...##..........##...",
                        "....#..........#...."}}},
        {216, 239, {3, {"#.........#",  // two arrow heads meeting
                        "##.......##",
                        "###.....###",
                        "####...####",
                        "#####.#####",
                        "####...####",
                        "###.....###",
                        "##.......##",
                        "#.........#"}}},
        {240, 263, {3, {"...###...",  // arrow down
                        "...###...",
                        "...###...",
                        "...###...",
                        "...###...",
                        "#########",
                        ".#######.",
                        "..#####..",
                        "...###...",
                        "....#...."}}},
        {264, 287, {3, {"....#....",  // arrow up
                        "...###...",
                        "..#####..",
                        ".#######.",
                        "#########",
                        "...###...",
                        "...###...",
                        "...###...",
                        "...###...",
                        "...###..."}}},
        {288, 311, {3, {"##########",  // dot in a square
                        "#........#",
                        "#........#",
                        "#........#",
                        "#...##...#",
                        "#...##...#",
                        "#........#",
                        "#........#",
                        "#........#",
                        "##########"}}},
        {312, 346, {3, {"##########",  // square with a filled corner
                        "#....#####",
                        "#....#####",
                        "#....#####",
                        "#....#####",
                        "#........#",
                        "#........#",
                        "#........#",
                        "#........#",
                        "##########"}}},
        {347, 371, {3, {".........#...",  // two opposed arrows
                        ".........##..",
                        "############.",
                        ".........##..",
                        ".........#...",
                        ".............",
                        "...#.........",
                        "..##.........",
                        ".############",
                        "..##.........",
                        "...#........."}}},
        {372, 395, {3, {"####......",  // L-shaped block
                        "####......",
                        "####......",
                        "####......",
                        "####......",
                        "####......",
                        "##########",
                        "##########",
                        "##########",
                        "##########"}}},
        {396, 436, {5, {"###########",  // triangle pointing down
                        ".#########.",
                        "..#######..",
                        "...#####...",
                        "....###....",
                        ".....#....."}}},
        {437, 476, {0, {}}},  // the drag grip, drawn apart
        {477, 503, {10, {"##########", "##########"}}},  // underscore
        {504, 527, {3, {"##......##",  // cross
                        "###....###",
                        ".###..###.",
                        "..######..",
                        "...####...",
                        "...####...",
                        "..######..",
                        ".###..###.",
                        "###....###",
                        "##......##"}}},
    };
    return kButtons;
}

// Tells drawGlyph whether a button's last column carries a group line, so that the glyph is
// centred in the space that remains.
bool isSeparator(int column) {
    for (int separator : kSeparatorColumns) {
        if (separator == column) return true;
    }
    return false;
}

// Paints one button's glyph in the given ink, centred across the button and starting at the
// glyph's own top row. Only '#' pixels are written; the others keep the background the strip was
// filled with, so the same drawing serves each look.
void drawGlyph(Canvas& strip, const Button& button, uint8_t ink) {
    // The grip's entry has no rows, and reading rows[0] below would run past the empty list.
    if (button.glyph.rows.empty()) return;
    // Centre between the button's edges, leaving out a closing line.
    int right = button.right;
    // The strip's last column is part of the black frame, so it is left out like a separator.
    if (isSeparator(right) || right == kStripWidth - 1) --right;
    // The first row sets the width that the others are measured against.
    const int width = static_cast<int>(std::strlen(button.glyph.rows[0]));
    for (const char* row : button.glyph.rows) {
        // A shorter row would be read past its end in the painting loop, and a longer one would
        // lose its tail unnoticed. A mismatch therefore stops the whole tool with status 1 before
        // this glyph has painted a pixel, naming the button by its left column.
        if (static_cast<int>(std::strlen(row)) != width) {
            std::fprintf(stderr, "make_resources: ragged glyph at column %d\n", button.left);
            std::exit(1);
        }
    }
    // Splits the free columns evenly, with an odd one left over on the right. The first button
    // spans 0 to 23 and its glyph is 15 wide: (0 + 23 + 1 - 15) / 2 = 4, leaving 4 columns on the
    // left and 5 on the right. The second ends in a separator at 51, so right is 50 and its
    // 10-wide glyph starts at (24 + 50 + 1 - 10) / 2 = 32.
    const int left = (button.left + right + 1 - width) / 2;
    for (size_t row = 0; row < button.glyph.rows.size(); ++row) {
        for (int column = 0; column < width; ++column) {
            if (button.glyph.rows[row][column] == '#') strip.set(left + column, button.glyph.top + static_cast<int>(row), ink);
        }
    }
}

// Black dots in staggered rows on the light background, whatever the look,
// between two black lines.
void drawGrip(Canvas& strip) {
    strip.fillRect(kGripLeft, 0, kGripLeft, kStripHeight - 1, kBlack);
    strip.fillRect(kGripRight, 0, kGripRight, kStripHeight - 1, kBlack);
    // Hover and pressed strips start out dark, so the inside has to be refilled with the light
    // background. The first and last rows are spared because they hold the frame.
    strip.fillRect(kGripLeft + 1, 1, kGripRight - 1, kStripHeight - 2, kLightBackgroundIndex);
    for (int y = 3; y <= 12; y += 3) {
        // Dot rows are 3, 6, 9 and 12. Rows 6 and 12 move right by 2, half the spacing of 4, which
        // gives the stagger: rows 3 and 9 have nine dots from 440 to 472, the other two have eight
        // from 442 to 470.
        const int shift = (y / 3) % 2 == 0 ? 2 : 0;
        for (int x = kGripLeft + 3 + shift; x <= kGripRight - 3; x += 4) strip.set(x, y, kBlack);
    }
}

}  // namespace

// Gives the index that drawStrip fills the strip with for the same look; both take it from
// coloursFor, so they cannot drift apart.
uint8_t stripBackgroundIndex(StripLook look) { return coloursFor(look).background; }

// Draws the whole strip for one look. The canvas starts with the finished colour table and is
// already filled with the look's background, so everything after that paints by fixed index.
// Positions do not depend on the look, which keeps the buttons in the same place when one strip is
// swapped for another.
Canvas drawStrip(StripLook look) {
    const StripColours colours = coloursFor(look);
    Canvas strip(kStripWidth, kStripHeight, stripColourTable(), colours.background);

    // One-pixel black frame.
    strip.fillRect(0, 0, kStripWidth - 1, 0, kBlack);
    // Coordinates passed to fillRect are inclusive at both ends, hence the - 1 on width and
    // height.
    strip.fillRect(0, kStripHeight - 1, kStripWidth - 1, kStripHeight - 1, kBlack);
    strip.fillRect(0, 0, 0, kStripHeight - 1, kBlack);
    strip.fillRect(kStripWidth - 1, 0, kStripWidth - 1, kStripHeight - 1, kBlack);

    // Starting at row 3 and ending at height - 4 leaves two background rows between each separator
    // and the frame, above and below.
    for (int column : kSeparatorColumns) strip.fillRect(column, 3, column, kStripHeight - 4, kBlack);
    for (const Button& button : buttons()) drawGlyph(strip, button, colours.glyph);
    // Drawn on its own because its fill, lines and dots ignore the look's colours; the glyph loop
    // has passed over its empty entry.
    drawGrip(strip);
    return strip;
}
