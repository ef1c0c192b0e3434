#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// Loads an image the way the program opens every file: the content decides,
// never the name. Data that begins as a JPEG (its start-of-image marker) goes
// to the JPEG loader, data that begins "GIF87a" or "GIF89a" to the GIF
// decoder; nothing else is an image. A CMYK JPEG comes back as its colours,
// 24-bit, so every image is 8-bit (GIF, grey JPEG) or 24-bit (colour JPEG).
// Returns null when the data is no image the decoders take. The caller keeps
// the bytes.
ImageData* loadImageData(const uint8_t* data, size_t size);

// Reads the file through the door (base/FileDoor) and loads it as above:
// only a file whose first bytes are an image's is read on. Null also when
// the file is not read (one line on the error diagnostics says why).
ImageData* loadImageFile(const char* path);
