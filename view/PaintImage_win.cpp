#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/SystemError_win.h"
#include "view/ImageView_win.h"

namespace {

void deletePalette(void* palette) { DeleteObject(static_cast<HPALETTE>(palette)); }

// A failure while painting is drawn into the window: a message box inside
// WM_PAINT would paint again.
void drawFailure(HDC dc, int y, const char* failingCall) {
    char text[256];
    std::snprintf(text, sizeof text, "%s: %s", failingCall, systemMessage(GetLastError()).c_str());
    TextOutA(dc, 1, y, text, static_cast<int>(std::strlen(text)));
}

}  // namespace

HPALETTE ImageView::mkLogPalette(const ImageData& image) {
    const size_t bytes = sizeof(LOGPALETTE) + (kColourTableSize - 1) * sizeof(PALETTEENTRY);
    auto* palette = static_cast<LOGPALETTE*>(std::malloc(bytes));
    if (!palette) {
        MessageBoxA(nullptr, "Not enough memory to make a logical palette", "ImageView::mkLogPalette", MB_OK);
        return nullptr;
    }
    palette->palVersion = 0x300;
    palette->palNumEntries = kColourTableSize;
    for (int i = 0; i < kColourTableSize; ++i) {
        palette->palPalEntry[i].peRed = image.bmiColors[i].rgbRed;
        palette->palPalEntry[i].peGreen = image.bmiColors[i].rgbGreen;
        palette->palPalEntry[i].peBlue = image.bmiColors[i].rgbBlue;
        palette->palPalEntry[i].peFlags = 0;
    }
    HPALETTE handle = CreatePalette(palette);
    std::free(palette);
    return handle;
}

void paintImage(HWND window, HDC dc, ImageData* image, int dx, int dy, bool stretch) {
    if (!image || !image->bits) return;
    if (imageBitCount(*image) < 16) {
        if (!image->hPalette.get()) {
            if (HPALETTE palette = ImageView::mkLogPalette(*image)) image->hPalette.reset(palette, deletePalette);
        }
        if (!SelectPalette(dc, static_cast<HPALETTE>(image->hPalette.get()), FALSE)) {
            drawFailure(dc, 1, "SelectPalette");
        }
        if (RealizePalette(dc) == GDI_ERROR) drawFailure(dc, 40, "RealizePalette");
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&image->bmiHeader);
    const int width = imageWidth(*image);
    const int height = image->height;
    int lines;
    if (stretch) {
        RECT client;
        GetClientRect(window, &client);
        lines = StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, width, height, image->bits.get(), info,
                              DIB_RGB_COLORS, SRCCOPY);
    } else {
        lines = SetDIBitsToDevice(dc, -dx, -dy, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                                  static_cast<UINT>(height), image->bits.get(), info, DIB_RGB_COLORS);
    }
    if (lines == 0) drawFailure(dc, 80, "SetDIBitsToDevice");
}
