#include <cstdio>
#include <cstring>

#include "image/Checkerboard.h"
#include "base/WideText_win.h"
#include "image/LogicalPalette_win.h"
#include "base/SystemError_win.h"
#include "view/ImageView_win.h"

namespace {

// A failure while painting is drawn into the window: a message box inside
// WM_PAINT would paint again.
void drawFailure(HDC dc, int y, const char* failingCall) {
    const std::wstring text = toWide(std::string(failingCall) + ": " + systemMessage(GetLastError()));
    TextOutW(dc, 1, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

void paintImage(HWND window, HDC dc, ImageData* image, int dx, int dy, bool stretch) {
    if (!image || !image->bits) return;
    if (imageBitCount(*image) == 32) {
        // Drawn as it is, a premultiplied pixel would show its colour over
        // black: lay it over the board instead.
        // Made at the first paint and kept: a paint per mouse move of a
        // corner resize would otherwise lay the whole picture over again.
        ImageData* boarded = keptOverCheckerboard(*image);
        if (!boarded) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            drawFailure(dc, 1, "overCheckerboard");
            return;
        }
        paintImage(window, dc, boarded, dx, dy, stretch);
        return;
    }
    if (imageBitCount(*image) < 16) {
        const HPALETTE palette = logicalPaletteOf(*image);
        if (!palette) {
            drawFailure(dc, 1, "CreatePalette");
        } else if (!SelectPalette(dc, palette, FALSE)) {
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
