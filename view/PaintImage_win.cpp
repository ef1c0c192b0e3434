#include <cstdio>
#include <cstring>

#include "image/SystemError_win.h"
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

// A 256-entry logical palette from the image's colour table, or null when
// the system cannot make one. The record holds every entry, so making it
// needs no memory of its own.
HPALETTE makeLogicalPalette(const ImageData& image) {
    struct {
        WORD palVersion;
        WORD palNumEntries;
        PALETTEENTRY entries[kColourTableSize];
    } palette;
    palette.palVersion = 0x300;
    palette.palNumEntries = kColourTableSize;
    for (int i = 0; i < kColourTableSize; ++i) {
        palette.entries[i].peRed = image.bmiColors[i].rgbRed;
        palette.entries[i].peGreen = image.bmiColors[i].rgbGreen;
        palette.entries[i].peBlue = image.bmiColors[i].rgbBlue;
        palette.entries[i].peFlags = 0;
    }
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

}  // namespace

void paintImage(HWND window, HDC dc, ImageData* image, int dx, int dy, bool stretch) {
    if (!image || !image->bits) return;
    if (imageBitCount(*image) < 16) {
        if (!image->hPalette.get()) {
            if (HPALETTE palette = makeLogicalPalette(*image)) {
                image->hPalette.reset(palette, deletePalette);
            } else {
                drawFailure(dc, 1, "CreatePalette");
            }
        }
        if (image->hPalette.get() && !SelectPalette(dc, static_cast<HPALETTE>(image->hPalette.get()), FALSE)) {
            drawFailure(dc, 1, "SelectPalette");
        }
        if (RealizePalette(dc) == GDI_ERROR) drawFailure(dc, 40, "RealizePalette");
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&image->bmiHeader);
    const int width = imageWidth(*image);
    const int height = image->height;
    if (stretch) {
        RECT client;
        GetClientRect(window, &client);
        if (StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, width, height, image->bits.get(), info,
                          DIB_RGB_COLORS, SRCCOPY) == 0) {
            drawFailure(dc, 80, "StretchDIBits");
        }
    } else if (SetDIBitsToDevice(dc, -dx, -dy, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                                 static_cast<UINT>(height), image->bits.get(), info, DIB_RGB_COLORS) == 0) {
        drawFailure(dc, 80, "SetDIBitsToDevice");
    }
}
