#pragma once
#include "image/ImageData.h"

// Writes an 8-bit (with its 256-entry colour table), 24-bit or 32-bit image
// as a top-down BMP file, pixels unchanged. Returns false on a write error.
bool writeBmpFile(const ImageData& image, const char* path);
