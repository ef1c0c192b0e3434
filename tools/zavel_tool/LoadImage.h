#pragma once
#include "image/ImageData.h"

// Loads an image file as the program opens one: as a JPEG first, then as a
// GIF; the content decides, not the name. Null when neither decodes.
ImageData* loadImageFile(const char* path);
