// The program icon: two photographs, one lying askew behind the other; and
// the icon of layout files: a sheet with two small photographs placed on it.
#include "Artwork.h"
#include "Shapes.h"

namespace {

constexpr int kIconSize = 32;

// The returned index marks the see-through pixels, not this colour: encodeIcon compares indexes
// and writes zeros for a match, so the RGB value given here does not reach the file.
const Rgb kClear = {0, 0, 0};
const Rgb kInk = {36, 30, 24};
const Rgb kFrame = {250, 250, 244};
const Rgb kSky = {110, 170, 230};
const Rgb kSunset = {238, 138, 84};
const Rgb kHill = {70, 150, 60};
const Rgb kSun = {255, 212, 0};
const Rgb kPaper = {255, 255, 255};
const Rgb kFold = {200, 200, 192};

}  // namespace

// Painted back to front, since each shape overwrites what lies under it. The clear ink is
// requested first so that it takes index 0, the value the canvas is filled with; pixels no shape
// touches therefore stay transparent.
IconPicture drawProgramIcon() {
    Canvas canvas(kIconSize, kIconSize, {}, 0);
    const uint8_t clear = canvas.ink(kClear);
    const uint8_t ink = canvas.ink(kInk);

    paintOutlined(canvas, turnedRect(14.5, 13, 25, 20, -12), canvas.ink(kFrame), ink, 1);
    paintShape(canvas, turnedRect(14.5, 13, 20, 15, -12), canvas.ink(kSunset));

    paintOutlined(canvas, roundedRect(7, 10, 30, 29, 1), canvas.ink(kFrame), ink, 1);
    const Shape picture = roundedRect(10, 13, 27, 26, 0);
    paintShape(canvas, picture, canvas.ink(kSky));
    // Both hills are discs centred near or below the picture's lower edge, so they must be clipped
    // to it or they would spill over the frame. The sun, spanning about 20.9 to 26.1 across, fits
    // inside unclipped.
    paintShape(canvas, intersect(picture, disc(21, 36, 14)), canvas.ink(kHill));
    paintShape(canvas, intersect(picture, disc(13, 30, 9)), canvas.ink(kHill));
    paintShape(canvas, disc(23.5, 17, 2.6), canvas.ink(kSun));
    return {canvas, clear};
}

IconPicture drawLayoutIcon() {
    Canvas canvas(kIconSize, kIconSize, {}, 0);
    const uint8_t clear = canvas.ink(kClear);
    const uint8_t ink = canvas.ink(kInk);

    // The sheet, its top-right corner folded down.
    paintOutlined(canvas, polygon({{5, 2}, {21, 2}, {28, 9}, {28, 31}, {5, 31}}), canvas.ink(kPaper), ink, 1);
    paintOutlined(canvas, polygon({{20, 2}, {20, 10}, {28, 10}}), canvas.ink(kFold), ink, 1);

    paintOutlined(canvas, turnedRect(13, 14, 11, 9, -8), canvas.ink(kFrame), ink, 1);
    paintShape(canvas, turnedRect(13, 14, 7, 5, -8), canvas.ink(kSky));
    paintOutlined(canvas, turnedRect(19, 23, 12, 10, 6), canvas.ink(kFrame), ink, 1);
    paintShape(canvas, turnedRect(19, 23, 8, 6, 6), canvas.ink(kSunset));
    return {canvas, clear};
}
