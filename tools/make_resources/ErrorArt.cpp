// The picture shown in place of a file that cannot be read: a large question
// mark over an ERROR label.
#include "Artwork.h"
#include "Shapes.h"
#include "TinyFont.h"

namespace {

constexpr int kErrorWidth = 173;
constexpr int kErrorHeight = 186;

const Rgb kGreen = {34, 170, 51};
const Rgb kInk = {40, 28, 8};
const Rgb kYellow = {255, 212, 0};
const Rgb kHighlight = {255, 240, 150};
const Rgb kRed = {204, 32, 32};
const Rgb kWhite = {255, 255, 255};

}  // namespace

Canvas drawErrorImage() {
    Canvas canvas(kErrorWidth, kErrorHeight, {}, 0);
    canvas.ink(kGreen);  // index 0, the background the canvas starts with
    const uint8_t ink = canvas.ink(kInk);

    // The hook: a thick band around the centre from below the left side,
    // over the top, down the right side to straight below the centre, where
    // the stem takes over.
    const double cx = 86.5, cy = 60, outer = 47, inner = 22;
    const double stemHalf = (outer - inner) / 2;
    Shape hook = arcBand(cx, cy, inner, outer, -90, 205);
    hook = unite(hook, roundedRect(cx - stemHalf, cy + inner, cx + stemHalf - 1, cy + 58, 3));
    hook = unite(hook, disc(cx - (inner + outer) / 2 * 0.906, cy + (inner + outer) / 2 * 0.423, stemHalf));
    paintOutlined(canvas, hook, canvas.ink(kYellow), ink, 3);
    paintShape(canvas, arcBand(cx, cy, outer - 11, outer - 6, 105, 165), canvas.ink(kHighlight));

    paintOutlined(canvas, disc(cx, 136, 13), canvas.ink(kYellow), ink, 3);

    paintOutlined(canvas, roundedRect(22, 152, 150, 181, 7), canvas.ink(kRed), ink, 2);
    drawCentredText(canvas, 87, 157, "ERROR", canvas.ink(kWhite), 3);
    return canvas;
}
