#include "iconbar/BarStrip.h"

#include "base/Dpi.h"

const StripColumns kStripColumns[kStripButtonCount] = {
    {0, 23},    {24, 51},   {52, 83},   {84, 107},  {108, 131}, {132, 155}, {156, 185},
    {186, 215}, {216, 239}, {240, 263}, {264, 287}, {288, 311}, {312, 346}, {347, 371},
    {372, 395}, {396, 436}, {437, 476}, {477, 503}, {504, 527},
};

Size stripSizeAt(int dpi) { return {scaledForDpi(kStripWidth, dpi), scaledForDpi(kStripHeight, dpi)}; }

// A strip pixel covers the shown pixels from its own scaled start to the
// next one's: at a whole factor a square of them, in between one more or
// one less now and then, as the smooth enlargement spreads it.
void placeStripButtons(std::vector<BarButton>& buttons, int dpi) {
    for (int i = 0; i < kStripButtonCount && i < static_cast<int>(buttons.size()); ++i) {
        const StripColumns& columns = kStripColumns[i];
        buttons[i].area = {scaledForDpi(columns.left, dpi), 0, scaledForDpi(columns.right, dpi),
                           scaledForDpi(kStripHeight - 1, dpi)};
        buttons[i].drawn = {scaledForDpi(columns.left, dpi), 0, scaledForDpi(columns.right + 1, dpi),
                            scaledForDpi(kStripHeight, dpi)};
    }
}

std::vector<BarButton> stripButtons(int dpi) {
    std::vector<BarButton> buttons(kStripButtonCount);
    placeStripButtons(buttons, dpi);
    return buttons;
}
