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

// Decodes one bitstream into its rectangle of `image`, as far as the data
// goes. False when not a row could be decoded.
bool decodeInto(const Placement& placement, ImageData& image) {
    const bool hasAlpha = imageBitCount(image) == 32;
    const size_t stride = imageStride(image);
    uint8_t* first = image.rows[placement.top] + size_t(placement.left) * (hasAlpha ? 4 : 3);
    const size_t room = stride * size_t(image.height - placement.top) - size_t(first - image.rows[placement.top]);
    std::unique_ptr<WebPIDecoder, DecoderDeleter> decoder(
        WebPINewRGB(hasAlpha ? MODE_bgrA : MODE_BGR, first, room, static_cast<int>(stride)));
    if (!decoder) return false;
    const VP8StatusCode status = WebPIUpdate(decoder.get(), placement.data, placement.size);
    if (status == VP8_STATUS_OK) return true;
    int lastRow = 0;
    return status == VP8_STATUS_SUSPENDED && WebPIDecGetRGB(decoder.get(), &lastRow, nullptr, nullptr, nullptr) &&
           lastRow > 0;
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
    std::memset(image->bits.get(), hasAlpha ? 0 : kMissingGrey, imageStride(*image) * size_t(canvasHeight));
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
