// Fuzzes loadJpegData. Run with a small -max_len (a few kilobytes): the
// loader decodes whole images.
#include <cassert>
#include <csetjmp>
#include <cstdint>

#include "image/JpegLoader.h"

extern "C" {
#include <jpeglib.h>
}

namespace {

// The largest image the target lets the loader decode.
constexpr uint64_t kMaxFuzzPixels = uint64_t(1) << 18;

struct QuietErrors {
    jpeg_error_mgr library;
    std::jmp_buf recovery;
};

[[noreturn]] void jumpQuietly(j_common_ptr info) {
    std::longjmp(reinterpret_cast<QuietErrors*>(info->err)->recovery, 1);
}

// True unless the header reads and promises more than kMaxFuzzPixels. The
// header is read by the library from memory, quietly, before the loader runs.
bool isSmallEnough(const uint8_t* data, size_t size) {
    jpeg_decompress_struct info;
    QuietErrors errors;
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = jumpQuietly;
    errors.library.output_message = [](j_common_ptr) {};
    if (setjmp(errors.recovery)) {
        jpeg_destroy_decompress(&info);
        return true;  // the loader fails on it the same way
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const uint64_t pixels = uint64_t(info.image_width) * info.image_height;
    jpeg_destroy_decompress(&info);
    return pixels <= kMaxFuzzPixels;
}

// Stride, row table, depth and colour table agree with what a loader promises.
void checkWellFormed(const ImageData& image) {
    const int bitCount = imageBitCount(image);
    assert(bitCount == 8 || bitCount == 24 || bitCount == 32);
    assert(imageWidth(image) > 0 && image.height > 0 && image.bmiHeader.biHeight == -image.height);
    assert(image.bmiHeader.biSize == kBitmapHeaderSize && image.bmiHeader.biPlanes == 1);
    const size_t stride = imageStride(image);
    assert(stride >= size_t(imageWidth(image)) * size_t(bitCount / 8) && stride % 4 == 0);
    for (int32_t y = 0; y < image.height; ++y) assert(image.rows[y] == image.bits.get() + size_t(y) * stride);
    // Every pixel byte can be read (the sanitizer checks the buffer's end).
    volatile uint8_t last = image.rows[image.height - 1][stride - 1];
    (void)last;
    for (int i = 0; i < kColourTableSize; ++i) {
        const RgbQuad& c = image.bmiColors[i];
        const int grey = bitCount == 8 ? i : 0;
        assert(c.rgbBlue == grey && c.rgbGreen == grey && c.rgbRed == grey && c.rgbReserved == 0);
        (void)c;
        (void)grey;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!isSmallEnough(data, size)) return 0;
    ImageData* image = loadJpegData(data, size);
    if (image) {
        checkWellFormed(*image);
        freeImageData(image);
    }
    return 0;
}
