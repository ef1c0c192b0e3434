#include <cstring>
#include <string>

#include "base/SystemError_win.h"
#include "base/WideText_win.h"
#include "image/Checkerboard.h"
#include "image/LogicalPalette_win.h"
#include "view/ImageView_win.h"

namespace {

// A failure while painting is drawn into the window: a message box inside
// WM_PAINT would paint again. The window is not erased before its paints
// (the picture covers it), so the first failure lays the background down.
class FailureText {
public:
    FailureText(HWND target, HDC paintDC) : window(target), dc(paintDC) {}
    void draw(int y, const char* failingCall) {
        const DWORD error = GetLastError();
        if (!hasBackground) {
            RECT area;
            GetClientRect(window, &area);
            FillRect(dc, &area, reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)));
            hasBackground = true;
        }
        const std::wstring text = toWide(std::string(failingCall) + ": " + systemMessage(error));
        TextOutW(dc, 1, y, text.c_str(), static_cast<int>(text.size()));
    }

private:
    HWND window;
    HDC dc;
    bool hasBackground = false;
};

// The part of a picture drawn 1:1 at the client's origin that a paint can
// show: inside what the device context may draw into (a paint's update
// rectangle, the window's unobscured part) and on the screen. A picture far
// larger than the screen is handed to the system a screenful at a time:
// the system would clip the rest away, but only after taking it all in.
RECT visiblePart(HWND window, HDC dc, const ImageData& image) {
    RECT part{0, 0, imageWidth(image), image.height};
    RECT clip;
    if (GetClipBox(dc, &clip) != ERROR) IntersectRect(&part, &part, &clip);
    const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    RECT screen{screenLeft, screenTop, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&screen), 2);
    IntersectRect(&part, &part, &screen);
    return part;
}

// The header and colours of a band of whole rows, laid out as ImageData
// keeps them, so that together they are a BITMAPINFO.
struct BandInfo {
    BitmapInfoHeader bmiHeader;
    RgbQuad bmiColors[kColourTableSize];
};

// Draws `part` (client coordinates inside the picture) 1:1. Only the rows of
// the part go to the system, described as a bitmap of their own: every
// system reads the same rows that way, whatever it makes of a top-down
// bitmap's scan range. False when the system refuses.
bool drawPart(HDC dc, const ImageData& image, const RECT& part) {
    if (IsRectEmpty(&part)) return true;
    const int rowCount = part.bottom - part.top;
    BandInfo band;
    band.bmiHeader = image.bmiHeader;
    std::memcpy(band.bmiColors, image.bmiColors, sizeof band.bmiColors);
    band.bmiHeader.biHeight = -rowCount;  // top-down, as the picture's rows run
    band.bmiHeader.biSizeImage = 0;
    return SetDIBitsToDevice(dc, part.left, part.top, static_cast<DWORD>(part.right - part.left),
                             static_cast<DWORD>(rowCount), part.left, 0, 0, static_cast<UINT>(rowCount),
                             image.rows[part.top], reinterpret_cast<const BITMAPINFO*>(&band), DIB_RGB_COLORS) != 0;
}

}  // namespace

void paintImage(HWND window, HDC dc, ImageData* image, bool stretch) {
    if (!image || !hasPixels(*image)) return;
    FailureText failure(window, dc);
    if (imageBitCount(*image) == 32) {
        // Drawn as it is, a premultiplied pixel would show its colour over
        // black: lay it over the board instead.
        // Made at the first paint and kept: a paint per mouse move of a
        // corner resize would otherwise lay the whole picture over again.
        ImageData* boarded = keptOverCheckerboard(*image);
        if (!boarded) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            failure.draw(1, "overCheckerboard");
            return;
        }
        paintImage(window, dc, boarded, stretch);
        return;
    }
    if (imageBitCount(*image) < 16) {
        const HPALETTE palette = logicalPaletteOf(*image);
        if (!palette) {
            failure.draw(1, "CreatePalette");
        } else if (!SelectPalette(dc, palette, FALSE)) {
            failure.draw(1, "SelectPalette");
        }
        if (RealizePalette(dc) == GDI_ERROR) failure.draw(40, "RealizePalette");
    }
    if (stretch) {
        RECT client;
        GetClientRect(window, &client);
        if (StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, imageWidth(*image), image->height,
                          image->bits.get(), reinterpret_cast<const BITMAPINFO*>(&image->bmiHeader), DIB_RGB_COLORS,
                          SRCCOPY) == 0) {
            failure.draw(80, "StretchDIBits");
        }
    } else if (!drawPart(dc, *image, visiblePart(window, dc, *image))) {
        failure.draw(80, "SetDIBitsToDevice");
    }
}
