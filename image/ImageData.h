#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/Geometry.h"
#include "image/DibTypes.h"

// A handle the core carries but never makes or reads: only Win32 code
// creates one (an 8-bit image's logical palette) and hands over the function
// that deletes it.
class OpaqueHandle {
public:
    using Release = void (*)(void*);
    OpaqueHandle() = default;
    OpaqueHandle(void* h, Release releaseFunction) : handle(h), release(releaseFunction) {}
    ~OpaqueHandle() { reset(); }
    OpaqueHandle(const OpaqueHandle&) = delete;
    OpaqueHandle& operator=(const OpaqueHandle&) = delete;
    void reset(void* h = nullptr, Release releaseFunction = nullptr) {
        if (handle && release) release(handle);
        handle = h;
        release = releaseFunction;
    }
    void* get() const { return handle; }
    // Gives the handle up without deleting it: someone else owns it now.
    void* take() {
        void* h = handle;
        handle = nullptr;
        release = nullptr;
        return h;
    }

private:
    void* handle = nullptr;
    Release release = nullptr;
};

// One picture laid out as a device-independent bitmap: rows top-down, each `stride` bytes long. 8 bits per
// pixel index bmiColors; 24 bits are blue, green, red; 32 bits blue, green, red, alpha premultiplied for the
// system's alpha blending (image/Alpha.h), or from the JPEG loader alone a CMYK file's four bytes.
// bmiHeader and bmiColors follow each other, so together they are the
// BITMAPINFO that the paint routine hands to the system.
struct ImageData {
    std::unique_ptr<uint8_t[]> bits;   // height rows of imageStride() bytes
    std::unique_ptr<uint8_t*[]> rows;  // rows[i] = bits + i * stride, row 0 at the top
    OpaqueHandle hPalette;             // made by the first paint of an 8-bit image
    OpaqueHandle boardCopy;            // an ImageData*: a 32-bit image over the checkerboard, made by its first paint
    int32_t height = 0;                // always positive; biHeight is -height
    uint8_t reductionFactor = 0;       // the factor zoom-out used, 0 for any other image
    BitmapInfoHeader bmiHeader{};
    RgbQuad bmiColors[kColourTableSize]{};
};

// The largest pixel buffer any producer allocates. A header that asks for
// more is refused before anything is allocated.
constexpr size_t kMaxPixelBytes = size_t(1) << 31;

// A record with every member zero but biSize 40 and biPlanes 1, or null when
// memory is exhausted.
ImageData* newImageData();
// Releases the pixel buffer, the row table, the palette and the record. Null is fine.
void freeImageData(ImageData* image);

struct ImageDataDeleter {
    void operator()(ImageData* image) const { freeImageData(image); }
};
using ImagePtr = std::unique_ptr<ImageData, ImageDataDeleter>;

// Bytes per row for a width and depth: rounded up to a multiple of 4 for 8
// and 24 bits, exactly 4 * width for 32 bits. Zero when the row would not fit
// in the pixel-buffer limit.
size_t strideFor(int64_t width, int bitCount);

// Gives `image` a width, height and depth with a fresh, uninitialised pixel
// buffer and its row table. Returns false, leaving the image without pixels,
// when a dimension is not positive, the buffer would pass kMaxPixelBytes, or
// memory is exhausted.
bool allocatePixels(ImageData& image, int64_t width, int64_t height, int bitCount);

// Gives `image` a width, height and depth with pixels the caller laid out:
// `bits` of at least height * strideFor(width, bitCount) bytes and `rows`
// pointing at its rows. For callers that keep a buffer to reuse.
void adoptPixels(ImageData& image, std::unique_ptr<uint8_t[]> bits, std::unique_ptr<uint8_t*[]> rows,
                 int64_t width, int64_t height, int bitCount);

// Gives `image` back the state of a fresh record (every member zero but
// biSize 40 and biPlanes 1), releasing its pixels, row table and palette.
void resetImageData(ImageData& image);

inline int imageWidth(const ImageData& image) { return image.bmiHeader.biWidth; }
inline Size imageSize(const ImageData& image) { return {imageWidth(image), image.height}; }
inline int imageBitCount(const ImageData& image) { return image.bmiHeader.biBitCount; }
inline size_t imageStride(const ImageData& image) {
    return strideFor(image.bmiHeader.biWidth, image.bmiHeader.biBitCount);
}
// True when the record holds at least one pixel and its row table.
inline bool hasPixels(const ImageData& image) {
    return image.rows && image.bits && image.height > 0 && image.bmiHeader.biWidth > 0;
}

// True when the record holds pixels of exactly this width, height and depth.
inline bool hasShape(const ImageData& image, int64_t width, int64_t height, int bitCount) {
    return hasPixels(image) && imageWidth(image) == width && image.height == height &&
           imageBitCount(image) == bitCount;
}

// resetImageData followed by allocatePixels, except that a pixel buffer of
// exactly this width, height and depth is kept (contents undefined): for
// callers that fill one record again and again. False as allocatePixels.
bool resetForPixels(ImageData& image, int64_t width, int64_t height, int bitCount);
