#include "image/ImageLoader.h"

#include <climits>
#include <cstring>
#include <vector>

#include "image/CmykToRgb.h"
#include "base/FileDoor.h"
#include "image/GifDecoder.h"
#include "image/JpegLoader.h"

namespace {

bool startsWith(const uint8_t* data, size_t size, const char* signature, size_t length) {
    return size >= length && std::memcmp(data, signature, length) == 0;
}

// The JPEG library refuses any data that does not start with this marker,
// and the GIF decoder any that does not start with its signature, so
// choosing by the first bytes gives what trying the JPEG loader first and
// the GIF decoder second would give, without the JPEG library's complaint
// about every GIF.
bool isJpeg(const uint8_t* data, size_t size) { return startsWith(data, size, "\xFF\xD8", 2); }
bool isGif(const uint8_t* data, size_t size) {
    return startsWith(data, size, "GIF87a", 6) || startsWith(data, size, "GIF89a", 6);
}

// Every signature the loaders know lies in a file's first bytes; no image
// this program shows comes near the largest file. Nothing else is read past
// its signature.
constexpr size_t kImageSignatureBytes = 64;
constexpr uint64_t kLargestImageFile = uint64_t{1} << 30;

uint64_t imageFileLimit(const uint8_t* data, size_t size) {
    return isJpeg(data, size) || isGif(data, size) ? kLargestImageFile : 0;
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
    return nullptr;
}

ImageData* loadImageFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!readFileOfKnownFormat(path, kImageSignatureBytes, imageFileLimit, bytes)) return nullptr;
    return loadImageData(bytes.data(), bytes.size());
}
