#pragma once
#include <windows.h>

#include "image/ImageData.h"

// Copies of what the screen shows, for the dissolve and the screen patch.

// How a capture tells of a failed system call: the call's name as caption,
// the last error as text. reportSystemError in the program.
using CaptureFailureReport = void (*)(const char* failingCall);

// A device-dependent bitmap holding the screen area (screen coordinates),
// or null for an empty area or when the system cannot make one. The caller
// deletes it.
HBITMAP grabScreenBitmap(const RECT& area);

// The screen area as a new top-down 24-bit image of the area's size, or null.
// A failing GetDIBits is reported; everything made on the way is released on
// every path.
ImagePtr captureScreen(const RECT& area, CaptureFailureReport report);

// The pixels of a device-dependent bitmap as a top-down 24-bit image, or null
// (reported) when the system cannot convert it.
ImagePtr imageFromBitmap(HBITMAP bitmap, CaptureFailureReport report);
