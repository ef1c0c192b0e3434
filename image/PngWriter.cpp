/*
 * Flattens a picture into packed colour rows, has libspng encode them into memory, and returns a
 * copy of the finished file. One alpha decision sets both the row layout and the header's colour
 * type, which have to agree. Every failure ends in an empty vector, with the encoder's resources
 * released by their owners.
 */
#include "image/PngWriter.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

#include "image/StraightPixels.h"

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// libspng allocates the finished file with malloc by default, so it goes back through free, not
// delete.
struct BufferDeleter {
    void operator()(void* buffer) const { std::free(buffer); }
};

// The picture's rows, top first, as the file stores them before filtering.
std::vector<uint8_t> fileRows(const ImageData& image, bool withAlpha) {
    const size_t channels = withAlpha ? 4 : 3;
    const size_t width = static_cast<size_t>(imageWidth(image));
    // Rows follow each other without padding: 5 x 3 pixels without alpha take 5 * 3 * 3 = 45
    // bytes, the length libspng expects for that header.
    std::vector<uint8_t> rows(width * channels * static_cast<size_t>(image.height));
    uint8_t* out = rows.data();
    for (int y = 0; y < image.height; ++y) {
        for (const StraightPixel& pixel : straightRow(image, y)) {
            *out++ = pixel.red;
            *out++ = pixel.green;
            *out++ = pixel.blue;
            if (withAlpha) *out++ = pixel.alpha;
        }
    }
    return rows;
}

}  // namespace

std::vector<uint8_t> encodePng(const ImageData& image) {
    const int bitCount = imageBitCount(image);
    if (!hasPixels(image) || (bitCount != 8 && bitCount != 24 && bitCount != 32)) return {};
    const bool withAlpha = carriesAlpha(image);
    std::vector<uint8_t> rows = fileRows(image, withAlpha);

    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) return {};
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(imageWidth(image));
    header.height = static_cast<uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    // The output option and header must precede encoding; finalizing writes the end chunk that
    // completes the file.
    if (spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0 || spng_set_ihdr(context.get(), &header) != 0 ||
        spng_encode_image(context.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0) {
        return {};
    }
    size_t length = 0;
    int error = 0;
    // Fetching the buffer passes its ownership to the caller, so freeing the context does not
    // release it.
    std::unique_ptr<void, BufferDeleter> buffer(spng_get_png_buffer(context.get(), &length, &error));
    if (!buffer || error != 0) return {};
    const auto* bytes = static_cast<const uint8_t*>(buffer.get());
    return std::vector<uint8_t>(bytes, bytes + length);
}
