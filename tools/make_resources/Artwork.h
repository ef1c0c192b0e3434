#pragma once
#include <cstdint>

#include "Canvas.h"
#include "IconFiles.h"

// The four looks of the icon bar's command strip, each 528 x 16 with the
// same 256-entry colour table.
enum class StripLook { normal, hover, pressed, inactive };

constexpr int kStripWidth = 528;
constexpr int kStripHeight = 16;
// Colour-table indexes of the strip backgrounds: the light one behind the
// normal and inactive looks, the dark one behind the hover and pressed looks.
constexpr uint8_t kLightBackgroundIndex = 216;
constexpr uint8_t kDarkBackgroundIndex = 217;

Canvas drawStrip(StripLook look);
uint8_t stripBackgroundIndex(StripLook look);

// The pictures the program shows without a file: both on one plain green
// that reaches every border, because the program makes that colour
// transparent, seeded at the top-left corner.
Canvas drawSplash();
Canvas drawErrorImage();

// The program icon, with the index that stands for transparency.
struct IconPicture {
    Canvas canvas;
    uint8_t transparentIndex;
};
IconPicture drawProgramIcon();
// The icon the shell shows for layout files.
IconPicture drawLayoutIcon();

MonoCursor openHandCursor();
MonoCursor grabHandCursor();
MonoCursor pointingHandCursor();
