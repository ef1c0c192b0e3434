/*
 * Copies a rectangle of the screen into memory in two steps: the area is blitted into a bitmap of
 * the display's own format, and GetDIBits then converts that bitmap to 24-bit rows. captureScreen
 * joins the steps and owns the bitmap in between.
 */
#include "image/ScreenCapture_win.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/GdiHandles_win.h"

HBITMAP grabScreenBitmap(const RECT& area) {
    if (IsRectEmpty(&area)) return nullptr;
    OwnedDC display(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    if (!display.get()) return nullptr;
    OwnedDC memory(CreateCompatibleDC(display.get()));
    if (!memory.get()) return nullptr;
    // Made to match the display, not the memory context: a fresh memory context holds a 1 x 1
    // monochrome bitmap, and a match for it would lose the colours.
    GdiObject<HBITMAP> bitmap(
        CreateCompatibleBitmap(display.get(), area.right - area.left, area.bottom - area.top));
    if (!bitmap.get()) return nullptr;
    {
        SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, area.right - area.left, area.bottom - area.top, display.get(), area.left,
               area.top, SRCCOPY);
    }  // the bitmap leaves the memory context before the context goes
    return bitmap.release();
}

ImagePtr imageFromBitmap(HBITMAP bitmap, CaptureFailureReport report) {
    // Any screen-compatible context serves: GetDIBits only reads its format.
    WindowDC screen(nullptr);
    BITMAPINFO info;
    // With a zero bit count and no buffer, GetDIBits only fills in the header, which supplies the
    // size.
    std::memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    if (!screen.get() || !GetDIBits(screen.get(), bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS)) {
        report("GetDIBits, info request");
        return nullptr;
    }
    const int width = info.bmiHeader.biWidth;
    const int height = std::abs(info.bmiHeader.biHeight);
    ImagePtr image(newImageData());
    if (!image || !allocatePixels(*image, width, height, 24)) return nullptr;
    // Ask for the rows top-down at once: no second pass to turn them over.
    info.bmiHeader.biBitCount = 24;
    // The first call may have left another compression here, matching the screen's format.
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biSizeImage = 0;
    // The result counts the rows copied, so a partial copy fails too.
    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), image->bits.get(), &info, DIB_RGB_COLORS) !=
        height) {
        report("GetDIBits, data request");
        return nullptr;
    }
    return image;
}

ImagePtr captureScreen(const RECT& area, CaptureFailureReport report) {
    GdiObject<HBITMAP> bitmap(grabScreenBitmap(area));
    if (!bitmap.get()) return nullptr;
    return imageFromBitmap(bitmap.get(), report);
}
