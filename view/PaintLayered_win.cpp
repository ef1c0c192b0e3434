// Per-pixel alpha painting: the picture goes to the system as the window's
// whole content, premultiplied, and the system blends it with whatever lies
// below wherever the display composites.
#include "base/GdiHandles_win.h"
#include "view/ImageView_win.h"
#include "view/LayeredFrame.h"

void paintLayered(HWND window, const ImageData& picture, bool stretch, uint8_t constantAlpha) {
    RECT client;
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;  // top-down, as the frame's rows run
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> frame(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    OwnedDC memory(CreateCompatibleDC(nullptr));
    if (!frame.get() || !bits || !memory.get()) return;
    fillLayeredFrame(picture, stretch, static_cast<uint8_t*>(bits), client.right, client.bottom);
    GdiFlush();
    SelectedObject selected(memory.get(), frame.get());
    SIZE size{client.right, client.bottom};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
    // The window keeps its place; the frame's size is the window's.
    UpdateLayeredWindow(window, nullptr, nullptr, &size, memory.get(), &origin, 0, &blend, ULW_ALPHA);
}
