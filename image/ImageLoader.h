#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// Loads an image the way the program opens every file: the content decides,
// never the name. By its first bytes data goes to the JPEG loader (FF D8),
// the GIF decoder ("GIF87a", "GIF89a"), the PNG loader (89 "PNG" 0D 0A 1A
// 0A), the WebP loader ("RIFF", four bytes, "WEBP") or the BMP decoder
// ("BM"); nothing else is an image. A CMYK JPEG comes back as its colours,
// 24-bit, so every image is 8-bit (GIF, grey JPEG, palette or grey PNG,
// BMP up to 8 bits), 24-bit (colour), or 32-bit premultiplied when some
// pixel is not fully opaque (PNG, WebP, BMP with alpha). Returns null when
// the data is no image the decoders take. The caller keeps the bytes.
ImageData* loadImageData(const uint8_t* data, size_t size);

// Reads the file through the door (base/FileDoor) and loads it as above:
// only a file whose first bytes are an image's is read on. Null also when
// the file is not read (one line on the error diagnostics says why).
ImageData* loadImageFile(const char* path);
