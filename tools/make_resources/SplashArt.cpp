// The splash picture: a small stack of photographs whose front card asks for
// images to be dropped on it and offers help at a click.
#include "Artwork.h"
#include "Shapes.h"
#include "TinyFont.h"

namespace {

constexpr int kSplashSize = 156;

const Rgb kGreen = {34, 170, 51};
const Rgb kInk = {36, 30, 24};
const Rgb kPaper = {255, 250, 232};
const Rgb kPhotoFrame = {246, 246, 240};
const Rgb kSky = {110, 170, 230};
const Rgb kSunset = {238, 138, 84};
const Rgb kTitle = {30, 52, 140};
const Rgb kHeadline = {206, 36, 36};
const Rgb kArrow = {52, 104, 214};
const Rgb kButton = {255, 198, 40};
const Rgb kButtonShade = {214, 140, 20};
const Rgb kWhite = {255, 255, 255};

// A photograph lying askew: an outlined white frame around a coloured picture.
void drawPhoto(Canvas& canvas, double cx, double cy, double degrees, Rgb picture) {
    const uint8_t ink = canvas.ink(kInk);
    paintOutlined(canvas, turnedRect(cx, cy, 108, 90, degrees), canvas.ink(kPhotoFrame), ink, 1);
    paintShape(canvas, turnedRect(cx, cy, 96, 78, degrees), canvas.ink(picture));
}

// A fat arrow pointing down into the card, the way the images should go.
void drawDropArrow(Canvas& canvas, int cx, int top) {
    const Shape arrow = polygon({{cx - 8.0, top + 0.0},
                                 {cx + 8.0, top + 0.0},
                                 {cx + 8.0, top + 13.0},
                                 {cx + 17.0, top + 13.0},
                                 {cx + 0.0, top + 28.0},
                                 {cx - 17.0, top + 13.0},
                                 {cx - 8.0, top + 13.0}});
    paintOutlined(canvas, arrow, canvas.ink(kArrow), canvas.ink(kInk), 1);
}

// Small pictures flying in at both sides of the arrow.
void drawFlyingPictures(Canvas& canvas, int cx, int top) {
    const uint8_t ink = canvas.ink(kInk);
    paintOutlined(canvas, turnedRect(cx - 36, top + 10, 22, 17, -14), canvas.ink(kSky), ink, 1);
    paintOutlined(canvas, turnedRect(cx + 36, top + 12, 22, 17, 12), canvas.ink(kSunset), ink, 1);
}

// The button-like panel at the bottom: where a click opens the help.
void drawHelpButton(Canvas& canvas) {
    const uint8_t ink = canvas.ink(kInk);
    paintOutlined(canvas, roundedRect(27, 104, 128, 124, 6), canvas.ink(kButtonShade), ink, 1);
    paintShape(canvas, roundedRect(28, 105, 127, 120, 5), canvas.ink(kButton));
    paintOutlined(canvas, disc(41.5, 112.5, 7.5), canvas.ink(kWhite), ink, 1);
    drawText(canvas, 39, 109, "?", canvas.ink(kHeadline), 1);
    drawText(canvas, 52, 106, "CLICK ME", ink, 1);
    drawText(canvas, 52, 114, "FOR HELP", ink, 1);
}

}  // namespace

Canvas drawSplash() {
    Canvas canvas(kSplashSize, kSplashSize, {}, 0);
    canvas.ink(kGreen);  // index 0, the background the canvas starts with

    drawPhoto(canvas, 66, 68, -10, kSky);
    drawPhoto(canvas, 90, 88, 8, kSunset);

    const uint8_t ink = canvas.ink(kInk);
    paintOutlined(canvas, roundedRect(16, 22, 139, 133, 6), canvas.ink(kPaper), ink, 2);

    drawCentredText(canvas, 78, 30, "DRAG AND DROP", canvas.ink(kTitle), 1);
    drawCentredText(canvas, 78, 41, "IMAGES", canvas.ink(kHeadline), 2);
    drawCentredText(canvas, 78, 59, "ONTO ME", canvas.ink(kTitle), 1);
    drawDropArrow(canvas, 78, 70);
    drawFlyingPictures(canvas, 78, 72);
    drawHelpButton(canvas);
    return canvas;
}
