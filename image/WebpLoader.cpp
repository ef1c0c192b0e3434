#include "image/WebpLoader.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

#include "image/Alpha.h"

namespace {

constexpr uint8_t kMissingGrey = 128;

struct DemuxDeleter {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};
struct DecoderDeleter {
    void operator()(WebPIDecoder* decoder) const { WebPIDelete(decoder); }
};

// Where a bitstream's pixels go: a rectangle of the canvas.
struct Placement {
    const uint8_t* data;
    size_t size;
    int left, top, width, height;
};

bool isAllowedClaim(int64_t width, int64_t height, size_t dataBytes) {
    const int64_t pixels = width * height;
    return pixels <= kWebpPixelsAlwaysAllowed || pixels / kWebpPixelsPerDataByte <= int64_t(dataBytes);
}

// Where a bitstream's pixels start in `image`, and the bytes from there on.
struct Target {
    uint8_t* first;
    size_t room;
};

Target targetOf(const Placement& placement, ImageData& image) {
    uint8_t* first = image.rows[placement.top] + size_t(placement.left) * (imageBitCount(image) / 8);
    const size_t room =
        imageStride(image) * size_t(image.height - placement.top) - size_t(first - image.rows[placement.top]);
    return {first, room};
}

WEBP_CSP_MODE modeOf(const ImageData& image) { return imageBitCount(image) == 32 ? MODE_bgrA : MODE_BGR; }

// Decodes a whole bitstream into its rectangle of `image` in one call, the
// fastest way libwebp has. False when the bitstream is damaged or ends early.
bool decodeWhole(const Placement& placement, ImageData& image) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return false;
    const Target target = targetOf(placement, image);
    config.output.colorspace = modeOf(image);
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = target.first;
    config.output.u.RGBA.stride = static_cast<int>(imageStride(image));
    config.output.u.RGBA.size = target.room;
    return WebPDecode(placement.data, placement.size, &config) == VP8_STATUS_OK;
}

// Decodes one bitstream into its rectangle of `image` as far as the data
// goes, row by row. False when not a row could be decoded.
bool decodeAsFarAsItGoes(const Placement& placement, ImageData& image) {
    const Target target = targetOf(placement, image);
    std::unique_ptr<WebPIDecoder, DecoderDeleter> decoder(
        WebPINewRGB(modeOf(image), target.first, target.room, static_cast<int>(imageStride(image))));
    if (!decoder) return false;
    const VP8StatusCode status = WebPIUpdate(decoder.get(), placement.data, placement.size);
    if (status == VP8_STATUS_OK) return true;
    int lastRow = 0;
    return status == VP8_STATUS_SUSPENDED && WebPIDecGetRGB(decoder.get(), &lastRow, nullptr, nullptr, nullptr) &&
           lastRow > 0;
}

// What is not decoded shows grey, or nothing in a picture with alpha.
void clearPixels(ImageData& image) {
    std::memset(image.bits.get(), imageBitCount(image) == 32 ? 0 : kMissingGrey,
                imageStride(image) * size_t(image.height));
}

// Fills `image` from one bitstream: in one call when the bitstream is whole
// and covers the canvas (no pixel needs clearing first), else over a cleared
// canvas as far as the data goes.
bool decodeInto(const Placement& placement, ImageData& image) {
    const bool coversCanvas = placement.width == imageWidth(image) && placement.height == image.height;
    if (coversCanvas && decodeWhole(placement, image)) return true;
    clearPixels(image);
    return decodeAsFarAsItGoes(placement, image);
}

}  // namespace

ImageData* loadWebpData(const uint8_t* data, size_t size) {
    WebPBitstreamFeatures features;
    if (!data || WebPGetFeatures(data, size, &features) != VP8_STATUS_OK) return nullptr;
    Placement placement{data, size, 0, 0, features.width, features.height};
    int canvasWidth = features.width;
    int canvasHeight = features.height;
    bool hasAlpha = features.has_alpha != 0;
    std::unique_ptr<WebPDemuxer, DemuxDeleter> demuxer;
    WebPIterator frame{};
    if (features.has_animation) {
        const WebPData whole{data, size};
        demuxer.reset(WebPDemux(&whole));
        if (!demuxer || !WebPDemuxGetFrame(demuxer.get(), 1, &frame)) return nullptr;
        placement = {frame.fragment.bytes, frame.fragment.size, frame.x_offset, frame.y_offset, frame.width,
                     frame.height};
        canvasWidth = static_cast<int>(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH));
        canvasHeight = static_cast<int>(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT));
        WebPDemuxReleaseIterator(&frame);
        // The canvas around a smaller first frame is transparent.
        hasAlpha = hasAlpha || placement.width != canvasWidth || placement.height != canvasHeight;
        if (placement.left + placement.width > canvasWidth || placement.top + placement.height > canvasHeight) {
            return nullptr;
        }
    }
    if (!isAllowedClaim(canvasWidth, canvasHeight, size)) return nullptr;
    ImagePtr image(newImageData());
    const int bitCount = hasAlpha ? 32 : 24;
    if (!image || !allocatePixels(*image, canvasWidth, canvasHeight, bitCount)) return nullptr;
    if (!decodeInto(placement, *image)) return nullptr;
    if (!hasAlpha) {
        const size_t rowBytes = 3 * size_t(canvasWidth);
        for (int y = 0; y < canvasHeight; ++y) {
            std::memset(image->rows[y] + rowBytes, 0, imageStride(*image) - rowBytes);
        }
    } else {
        settleAlpha(*image, true);
    }
    return image.release();
}
