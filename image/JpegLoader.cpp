#include "image/JpegLoader.h"

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace {

// The library's error manager with the way back to the loader behind it:
// the library hands the error exit a pointer to the first member, from which
// the exit reaches the jump buffer.
struct JumpingErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf recovery;
};

// The library's error exit must not return. It reports the message the way
// the library would, then jumps back into decodeJpeg; the frames in between
// are the library's own.
[[noreturn]] void jumpBack(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->recovery, 1);
}

// Under the library's default colour spaces a file decodes to as many
// components as it has. The image record has room for one (grey), three
// (colour) or four (CMYK); anything else is refused.
bool hasPixelLayout(int components) { return components == 1 || components == 3 || components == 4; }

// Decodes the open file into `image`. The recovery point is in this frame,
// so nothing here may have a destructor the jump would skip: the library's
// records are plain structures and the image is the caller's. Nothing set
// after setjmp is read after the jump but the library's record, which lives
// in memory, where the library left it.
bool decodeJpeg(std::FILE* file, ImageData& image) {
    jpeg_decompress_struct info;
    JumpingErrorManager errors;
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = jumpBack;
    if (setjmp(errors.recovery)) {
        jpeg_destroy_decompress(&info);
        resetImageData(image);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // A header that promises more than any image may hold is refused before
    // the library sets aside memory for it.
    const size_t stride = strideFor(info.image_width, 8 * info.num_components);
    if (!hasPixelLayout(info.num_components) || stride == 0 || info.image_height > kMaxPixelBytes / stride) {
        jpeg_destroy_decompress(&info);
        resetImageData(image);
        return false;
    }
#ifdef JCS_EXTENSIONS
    // The record keeps blue, green, red. Asking the library for that order
    // instead of its default red, green, blue changes nothing but where the
    // converter stores each byte: its arithmetic is the same, so the bytes
    // are those of decoding to red, green, blue and swapping.
    if (info.out_color_space == JCS_RGB) info.out_color_space = JCS_EXT_BGR;
#endif
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (!resetForPixels(image, info.output_width, info.output_height, 8 * components)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.rows[info.output_scanline];
        jpeg_read_scanlines(&info, &row, 1);
#ifndef JCS_EXTENSIONS
        if (components == 3) {
            for (JDIMENSION x = 0; x < info.output_width; ++x, row += 3) {
                const JSAMPLE red = row[0];
                row[0] = row[2];
                row[2] = red;
            }
        }
#endif
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (components == 1) {
        for (int i = 0; i < kColourTableSize; ++i) {
            const uint8_t grey = static_cast<uint8_t>(i);
            image.bmiColors[i] = RgbQuad{grey, grey, grey, 0};
        }
    }
    return true;
}

}  // namespace

bool loadJpegFileInto(const char* path, ImageData& image) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "can't open %s\n", path);
        resetImageData(image);
        return false;
    }
    const bool isDecoded = decodeJpeg(file, image);
    std::fclose(file);
    return isDecoded;
}

ImageData* loadJpegFile(const char* path) {
    ImagePtr image(newImageData());
    if (!image || !loadJpegFileInto(path, *image)) return nullptr;
    return image.release();
}
