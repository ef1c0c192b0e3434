#include "view/ZoomMath.h"

#include <algorithm>
#include <cmath>

#include "image/ImageData.h"
#include "image/Resize.h"

namespace {

constexpr int kZoomAnchorMargin = 16;
constexpr int kThumbnailReachable = 16;
constexpr int kReplacedReachable = 8;
// Win32 holds a window's position and extent in 16 signed bits: a window
// asked to start further out, or to be wider, is clamped there.
constexpr int kLargestWindowSide = 32767;
// A custom size smaller than this share of the full area is returned to by
// the click after actual size.
constexpr uint64_t kCustomSizeRecallPercent = 45;

// One axis of keepAnchorInPlace, in 64 bits: an anchor far off a large image
// would overflow the product.
int keepAnchorOnAxis(int anchor, int windowStart, int windowLength, int length) {
    const int64_t offset = int64_t(anchor) - windowStart;
    return static_cast<int>(anchor - offset * length / std::max(1, windowLength));
}

uint64_t area(Size size) { return uint64_t(std::max(0, size.width)) * uint64_t(std::max(0, size.height)); }

// How many times larger the larger area is, in percent.
uint64_t areaRatioPercent(uint64_t a, uint64_t b) {
    const uint64_t smaller = std::min(a, b);
    return smaller == 0 ? UINT64_MAX : std::max(a, b) * 100 / smaller;
}

}  // namespace

Size windowSizeFor(Size image) {
    return {std::max(kMinimumWindowSide, image.width), std::max(kMinimumWindowSide, image.height)};
}

Point clampZoomAnchor(Point anchor, const Rect& workArea) {
    int x = std::max(anchor.x, workArea.left + kZoomAnchorMargin);
    int y = std::max(anchor.y, workArea.top + kZoomAnchorMargin);
    x = std::min(x, workArea.right - kZoomAnchorMargin);
    y = std::min(y, workArea.bottom - kZoomAnchorMargin);
    return {x, y};
}

Point keepAnchorInPlace(Point anchor, const Rect& window, Size size) {
    return {keepAnchorOnAxis(anchor.x, window.left, window.width(), size.width),
            keepAnchorOnAxis(anchor.y, window.top, window.height(), size.height)};
}

Point centreOn(const Rect& window, Size size) {
    return {(window.left + window.right) / 2 - size.width / 2, (window.top + window.bottom) / 2 - size.height / 2};
}

Point fullSizeOrigin(Point anchor, const Rect& window, Size size, const Rect& workArea) {
    const Rect centred = centredIn(workArea, size);
    const Point origin{
        anchor.x == kNoAnchor ? centred.left : keepAnchorOnAxis(anchor.x, window.left, window.width(), size.width),
        anchor.y == kNoAnchor ? centred.top : keepAnchorOnAxis(anchor.y, window.top, window.height(), size.height)};
    // An image wider than the system can place would put the anchored point
    // beyond the clamp and the whole window off-screen: keep part of what
    // the system really shows on screen instead.
    const Size held{std::min(size.width, kLargestWindowSide), std::min(size.height, kLargestWindowSide)};
    return keepThumbnailReachable(origin, held, workArea);
}

Point keepThumbnailReachable(Point origin, Size size, const Rect& workArea) {
    Point result = origin;
    if (result.x + size.width < workArea.left + kThumbnailReachable) result.x = workArea.left;
    if (result.y + size.height < workArea.top + kThumbnailReachable) result.y = workArea.top;
    if (result.x > workArea.right - kThumbnailReachable) result.x = workArea.right - kThumbnailReachable;
    if (result.y > workArea.bottom - kThumbnailReachable) result.y = workArea.bottom - kThumbnailReachable;
    return result;
}

Point keepNearestCorner(Point drop, const Rect& window, Size size, const Rect& workArea) {
    Point result{window.left, window.top};
    if (drop.x - window.left > window.width() / 2) result.x = window.right - size.width;
    if (drop.y - window.top > window.height() / 2) result.y = window.bottom - size.height;
    if (result.x + size.width < workArea.left + kReplacedReachable) {
        result.x = workArea.left;
    } else if (result.x > workArea.right - kReplacedReachable) {
        result.x = workArea.right - size.width;
    }
    if (result.y + size.height < workArea.top + kReplacedReachable) {
        result.y = workArea.top;
    } else if (result.y > workArea.bottom - kReplacedReachable) {
        result.y = workArea.bottom - size.height;
    }
    return result;
}

Rect turnedWindow(const Rect& window, Size shown) {
    const Size turned = windowSizeFor({shown.height, shown.width});
    return rectAt(centreOn(window, turned), turned);
}

Size fitToAspect(Size image, Size box) {
    ImageData shape;  // only the size: the fit reads nothing else
    shape.bmiHeader.biWidth = image.width;
    shape.height = image.height;
    int width = box.width;
    int height = box.height;
    fitAspect(shape, width, height);
    return {std::max(1, width), std::max(1, height)};
}

Size cornerResizeSize(Point client, Size image, bool keepAspect) {
    Size size{std::max(kMinimumResizeSide, client.x), std::max(kMinimumResizeSide, client.y)};
    if (keepAspect) size = fitToAspect(image, size);
    return {std::max(kMinimumResizeSide, size.width), std::max(kMinimumResizeSide, size.height)};
}

Size matchAreaSize(Size image, int64_t requestedArea) {
    if (image.width <= 0 || image.height <= 0) return {1, 1};
    const double exactWidth = std::sqrt(double(image.width) * double(std::max<int64_t>(requestedArea, 1)) /
                                        double(image.height));
    const int width = static_cast<int>(std::min(exactWidth + 0.5, double(INT32_MAX)));
    const int64_t height = std::max<int64_t>(requestedArea, 1) / std::max(1, width);
    const Size fitted =
        fitToAspect(image, {std::max(1, width), static_cast<int>(std::min<int64_t>(height, INT32_MAX))});
    return {std::max(1, fitted.width - 1), std::max(1, fitted.height - 1)};
}

ZoomClickStep chooseZoomClick(const ZoomState& state) {
    const uint64_t fullArea = area(state.full);
    const uint64_t derivedArea = area(state.derived);
    if (fullArea == 0) return {ZoomAction::ShowFullSize, 0};
    const bool isSmallCustomSize = derivedArea * 100 / fullArea < kCustomSizeRecallPercent;
    if (!state.isResized) {
        if (state.zoomFactor > 0) return {ZoomAction::ZoomOut, state.zoomFactor};
        if (derivedArea > 0 && isSmallCustomSize) return {ZoomAction::ZoomOut, 0};
        return {ZoomAction::ZoomOut, state.ownerFactor};
    }
    if (state.zoomFactor != 0 || isSmallCustomSize) return {ZoomAction::ShowFullSize, 0};
    // A large custom size: go to whichever of actual size and the standard
    // thumbnail it is further from. The thumbnail's sides are at least one
    // pixel, as the reduction makes them.
    const int factor = std::max(1, state.ownerFactor);
    const uint64_t thumbnailArea =
        area({std::max(1, state.full.width / factor), std::max(1, state.full.height / factor)});
    const uint64_t fromThumbnail = areaRatioPercent(derivedArea, thumbnailArea);
    const uint64_t fromFullSize = areaRatioPercent(derivedArea, fullArea);
    if (fromFullSize > fromThumbnail) return {ZoomAction::ShowFullSize, 0};
    return {ZoomAction::ZoomOut, factor};
}
