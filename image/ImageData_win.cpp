/*
 * Checks at compile time that the core's bitmap records agree with the Win32 structures in size
 * and in the offsets compared here.
 */
#include <windows.h>

#include <cstddef>

#include "image/ImageData.h"

// The core's bitmap records are handed to the system as they are.
static_assert(sizeof(BitmapInfoHeader) == sizeof(BITMAPINFOHEADER));
// Equal sizes alone would not reveal two fields that had changed places.
static_assert(offsetof(BitmapInfoHeader, biWidth) == offsetof(BITMAPINFOHEADER, biWidth));
static_assert(offsetof(BitmapInfoHeader, biHeight) == offsetof(BITMAPINFOHEADER, biHeight));
static_assert(offsetof(BitmapInfoHeader, biBitCount) == offsetof(BITMAPINFOHEADER, biBitCount));
static_assert(offsetof(BitmapInfoHeader, biCompression) == offsetof(BITMAPINFOHEADER, biCompression));
static_assert(offsetof(BitmapInfoHeader, biClrImportant) == offsetof(BITMAPINFOHEADER, biClrImportant));
static_assert(sizeof(RgbQuad) == sizeof(RGBQUAD));
static_assert(offsetof(RgbQuad, rgbRed) == offsetof(RGBQUAD, rgbRed));
// Distances are compared because bmiHeader is not the first member of ImageData, as it is of
// BITMAPINFO.
static_assert(offsetof(ImageData, bmiColors) - offsetof(ImageData, bmiHeader) ==
                  offsetof(BITMAPINFO, bmiColors) - offsetof(BITMAPINFO, bmiHeader),
              "bmiHeader and bmiColors must form one BITMAPINFO");
