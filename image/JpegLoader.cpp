#include "image/JpegLoader.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Diagnostics.h"
#include "base/FileBytes.h"
#include "image/GrowingRows.h"

extern "C" {
#include <jpeglib.h>

#include <jerror.h>
}

namespace {

// The marker the library puts in place of data that is missing.
constexpr int kEndOfImageMarker = 0xD9;

// A multi-scan (progressive) file keeps the coefficients of the whole
// picture until its last scan, and the library sets that memory aside before
// reading any scan. A photo's coefficients take 6 to 50 times its compressed
// size; beyond this budget the library stops with an error instead of
// reserving gigabytes for a header that claims more than its data holds.
constexpr uint64_t kCoefficientBytesPerDataByte = 256;
constexpr uint64_t kCoefficientFloor = uint64_t(64) << 20;

// The library's error manager with the way back to the loader behind it:
// the library hands its hooks a pointer to the first member, from which they
// reach the rest.
struct JumpingErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf recovery;
    void (*libraryEmit)(j_common_ptr, int);  // the library's own message policy
    bool hasDataEnded;  // the data ran out, or hit its end marker, inside a scan
};

// The library's messages (a fatal error, or the warning of data that ended
// early) go where the program's other developer messages go.
void writeLibraryMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    writeDiagnostic(DiagnosticStream::Error, "%s\n", text);
}

// The library's error exit must not return. It reports the message the way
// the library would, then jumps back into decodeJpeg; the frames in between
// are the library's own.
[[noreturn]] void jumpBack(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->recovery, 1);
}

// The library only warns when the data ends early: it makes up the rest of
// the picture (grey) and goes on, as long as the header claims. Noting the
// warning lets the loader stop there. The end shows as the source running
// dry, or as the entropy decoder meeting the end-of-image marker while it
// still needs bits; another marker met mid-scan is damage the library
// resynchronises after, so it is not the end.
void noticeEndOfData(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JumpingErrorManager*>(info->err);
    const int code = info->err->msg_code;
    const bool isAtEndMarker =
        code == JWRN_HIT_MARKER && reinterpret_cast<j_decompress_ptr>(info)->unread_marker == kEndOfImageMarker;
    if (level < 0 && (code == JWRN_JPEG_EOF || isAtEndMarker)) errors->hasDataEnded = true;
    errors->libraryEmit(info, level);
}

long coefficientBudget(size_t dataBytes) {
    const uint64_t budget = std::max(kCoefficientFloor, uint64_t(dataBytes) * kCoefficientBytesPerDataByte);
    return static_cast<long>(std::min<uint64_t>(budget, LONG_MAX));
}

// Under the library's default colour spaces a file decodes to as many
// components as it has. The image record has room for one (grey), three
// (colour) or four (CMYK); anything else is refused.
bool hasPixelLayout(int components) { return components == 1 || components == 3 || components == 4; }

// Readies `image` for the decoded rows: a record that already has exactly
// this shape keeps its pixels and room for every row; any other is reset and
// has room for none. Returns the rows there is room for.
size_t prepareRows(ImageData& image, JDIMENSION width, JDIMENSION height, int bitCount) {
    if (hasShape(image, width, height, bitCount) && resetForPixels(image, width, height, bitCount)) {
        return height;
    }
    resetImageData(image);
    return 0;
}

#ifndef JCS_EXTENSIONS
// The library delivers red, green, blue; the record holds blue, green, red.
void swapRedAndBlue(JSAMPROW row, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, row += 3) std::swap(row[0], row[2]);
}
#endif

// Decodes the data into `image`. The recovery point is in this frame, so
// nothing here may have a destructor the jump would skip: the library's
// records are plain structures and the image is the caller's. Nothing set
// after setjmp is read after the jump but the library's record, which lives
// in memory, where the library left it.
bool decodeJpeg(const uint8_t* data, size_t size, ImageData& image) {
    if (size > ULONG_MAX) return false;  // the library counts its input in unsigned long
    jpeg_decompress_struct info;
    JumpingErrorManager errors;
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = jumpBack;
    errors.library.output_message = writeLibraryMessage;
    errors.libraryEmit = errors.library.emit_message;
    errors.library.emit_message = noticeEndOfData;
    errors.hasDataEnded = false;
    if (setjmp(errors.recovery)) {
        jpeg_destroy_decompress(&info);
        resetImageData(image);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = coefficientBudget(size);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // A header that promises more than any image may hold is refused before
    // the library sets aside memory for it.
    const size_t claimedStride = strideFor(info.image_width, 8 * info.num_components);
    if (!hasPixelLayout(info.num_components) || claimedStride == 0 ||
        info.image_height > kMaxPixelBytes / claimedStride) {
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
    // A multi-scan file has read all its data by now, within the coefficient
    // budget; an end met there leaves every row something to show.
    errors.hasDataEnded = false;
    const int components = info.output_components;
    const int bitCount = 8 * components;
    const size_t stride = strideFor(info.output_width, bitCount);
    const size_t claimedRows = info.output_height;
    size_t capacity = prepareRows(image, info.output_width, info.output_height, bitCount);
    size_t heldRows = 0;
    while (heldRows < claimedRows) {
        if (heldRows == capacity) {
            capacity = nextRowCapacity(heldRows, claimedRows, stride, size);
            if (!growRowBuffer(image, stride, heldRows, capacity)) break;
        }
        JSAMPROW row = image.rows[heldRows];
        jpeg_read_scanlines(&info, &row, 1);
        // The row read when the end was noticed is already partly made up.
        if (errors.hasDataEnded) break;
#ifndef JCS_EXTENSIONS
        if (components == 3) swapRedAndBlue(row, info.output_width);
#endif
        ++heldRows;
    }
    if (heldRows == claimedRows) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (heldRows == 0 || (heldRows < claimedRows && !errors.hasDataEnded)) {
        resetImageData(image);  // no row held, or memory ran out
        return false;
    }
    image.height = static_cast<int32_t>(heldRows);
    image.bmiHeader.biWidth = static_cast<int32_t>(info.output_width);
    image.bmiHeader.biHeight = -image.height;
    image.bmiHeader.biBitCount = static_cast<uint16_t>(bitCount);
    if (components == 1) {
        for (int i = 0; i < kColourTableSize; ++i) {
            const uint8_t grey = static_cast<uint8_t>(i);
            image.bmiColors[i] = RgbQuad{grey, grey, grey, 0};
        }
    }
    return true;
}

}  // namespace

bool loadJpegDataInto(const uint8_t* data, size_t size, ImageData& image) { return decodeJpeg(data, size, image); }

ImageData* loadJpegData(const uint8_t* data, size_t size) {
    ImagePtr image(newImageData());
    if (!image || !decodeJpeg(data, size, *image)) return nullptr;
    return image.release();
}

bool loadJpegFileInto(const char* path, ImageData& image) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes)) {
        resetImageData(image);
        return false;
    }
    return decodeJpeg(bytes.data(), bytes.size(), image);
}

ImageData* loadJpegFile(const char* path) {
    ImagePtr image(newImageData());
    if (!image || !loadJpegFileInto(path, *image)) return nullptr;
    return image.release();
}
