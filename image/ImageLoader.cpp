#include "image/ImageLoader.h"

#include <climits>
#include <cstring>
#include <vector>

#include "base/FileDoor.h"
#include "image/BmpDecoder.h"
#include "image/CmykToRgb.h"
#include "image/GifDecoder.h"
#include "image/JpegLoader.h"
#include "image/PngLoader.h"
#include "image/WebpLoader.h"

namespace {

bool startsWith(const uint8_t* data, size_t size, const char* signature, size_t length) {
    return size >= length && std::memcmp(data, signature, length) == 0;
}

// Each decoder refuses data that does not start with its format's
// signature, so choosing by the first bytes gives what trying them one after
// another would, without a library's complaint about every other format.
bool isJpeg(const uint8_t* data, size_t size) { return startsWith(data, size, "\xFF\xD8", 2); }
bool isGif(const uint8_t* data, size_t size) {
    return startsWith(data, size, "GIF87a", 6) || startsWith(data, size, "GIF89a", 6);
}
bool isPng(const uint8_t* data, size_t size) { return startsWith(data, size, "\x89PNG\r\n\x1A\n", 8); }
// "RIFF", the chunk size, "WEBP".
bool isWebp(const uint8_t* data, size_t size) {
    return startsWith(data, size, "RIFF", 4) && size >= 12 && std::memcmp(data + 8, "WEBP", 4) == 0;
}
bool isBmp(const uint8_t* data, size_t size) { return startsWith(data, size, "BM", 2); }

// Every signature the loaders know lies in a file's first bytes; no image
// this program shows comes near the largest file. Nothing else is read past
// its signature.
constexpr size_t kImageSignatureBytes = 64;
constexpr uint64_t kLargestImageFile = uint64_t{1} << 30;

uint64_t imageFileLimit(const uint8_t* data, size_t size) {
    const bool isKnown = isJpeg(data, size) || isGif(data, size) || isPng(data, size) || isWebp(data, size) ||
                         isBmp(data, size);
    return isKnown ? kLargestImageFile : 0;
}

// Four bytes of ink per pixel are read by no blit, zoom, resize or turn: a
// CMYK image is kept as its colours.
ImageData* loadJpegAsColours(const uint8_t* data, size_t size) {
    ImagePtr image(loadJpegData(data, size));
    if (image && imageBitCount(*image) == 32) image.reset(cmykToRgb24(*image));
    return image.release();
}

}  // namespace

ImageData* loadImageData(const uint8_t* data, size_t size) {
    if (isJpeg(data, size)) return loadJpegAsColours(data, size);
    if (isGif(data, size) && size <= INT_MAX) return loadGifData(data, static_cast<int>(size));
    if (isPng(data, size)) return loadPngData(data, size);
    if (isWebp(data, size)) return loadWebpData(data, size);
    if (isBmp(data, size)) return loadBmpData(data, size);
    return nullptr;
}

ImageData* loadImageFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!readFileOfKnownFormat(path, kImageSignatureBytes, imageFileLimit, bytes)) return nullptr;
    return loadImageData(bytes.data(), bytes.size());
}
