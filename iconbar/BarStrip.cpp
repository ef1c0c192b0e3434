#include "iconbar/BarStrip.h"

const StripColumns kStripColumns[kStripButtonCount] = {
    {0, 23},    {24, 51},   {52, 83},   {84, 107},  {108, 131}, {132, 155}, {156, 185},
    {186, 215}, {216, 239}, {240, 263}, {264, 287}, {288, 311}, {312, 346}, {347, 371},
    {372, 395}, {396, 436}, {437, 476}, {477, 503}, {504, 527},
};

std::vector<BarButton> stripButtons(int stripHeight) {
    std::vector<BarButton> buttons;
    for (const StripColumns& columns : kStripColumns) {
        BarButton button;
        button.area = {columns.left, 0, columns.right, stripHeight - 1};
        buttons.push_back(button);
    }
    return buttons;
}
