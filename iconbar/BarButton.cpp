/*
 * Finds the button under a client point by a linear scan, so where areas overlap the lower index
 * wins.
 */
#include "iconbar/BarButton.h"

#include <cstddef>

int buttonAt(const std::vector<BarButton>& buttons, Point client) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Rect& a = buttons[i].area;
        if (client.x >= a.left && client.x < a.right && client.y >= a.top && client.y < a.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
