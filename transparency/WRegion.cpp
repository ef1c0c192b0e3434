#include "transparency/WRegion.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "transparency/Mask.h"

WRegion::~WRegion() { dropMask(); }

void WRegion::dropMask() {
    if (maskStore) {
        maskStore->keep(std::move(mask));
    } else {
        mask.reset();
    }
}

MaskResult WRegion::newMaskFor(const ImageData* image, bool isDepthRead, ImagePtr& built) {
    if (!image || !hasPixels(*image) || !isDepthRead) return MaskResult::NoImage;
    const int width = imageWidth(*image);
    const int height = image->height;
    if (width > kMaxMaskSide || height > kMaxMaskSide) return MaskResult::TooLarge;
    built = maskStore ? maskStore->take(width, height) : newMask(width, height);
    return built ? MaskResult::Built : MaskResult::OutOfMemory;
}

MaskResult WRegion::buildMask(const ImageData* image, int x, int y, int tolerance, int thinPasses) {
    dropMask();
    const int bitCount = image ? imageBitCount(*image) : 0;
    ImagePtr built;
    const MaskResult made = newMaskFor(image, bitCount == 8 || bitCount == 24, built);
    if (made != MaskResult::Built) return made;
    // A window is at least 16 x 16 pixels, so a click can land beside a
    // small image: take the nearest pixel.
    const int seedX = std::clamp(x, 0, imageWidth(*image) - 1);
    const int seedY = std::clamp(y, 0, image->height - 1);
    // A thumbnail is never thinned: reduction has already softened its edges.
    const bool thin = bitCount == 24 && image->reductionFactor < 2;
    if (!buildCleanMask(*image, seedX, seedY, tolerance, thin ? thinPasses : 0, *built)) {
        mask = std::move(built);
        dropMask();
        return MaskResult::OutOfMemory;
    }
    mask = std::move(built);
    return MaskResult::Built;
}

MaskResult WRegion::buildAlphaMask(const ImageData* image) {
    dropMask();
    ImagePtr built;
    const MaskResult made = newMaskFor(image, image && imageBitCount(*image) == 32, built);
    if (made != MaskResult::Built) return made;
    mask = std::move(built);
    if (!buildCleanAlphaMask(*image, *mask)) {
        dropMask();
        return MaskResult::OutOfMemory;
    }
    return MaskResult::Built;
}

namespace {

// The size test over the first-level outlines: their bounding boxes must
// together span at least 16 pixels one way, and their areas add up to at
// least a tenth of the image.
bool largeEnough(const RegionPolygons& polygons, int width, int height) {
    int unionLeft = INT32_MAX, unionTop = INT32_MAX, unionRight = -1, unionBottom = -1;
    uint64_t boxArea = 0;
    for (int i = 0; i < polygons.size(); ++i) {
        const RegionPolygon& polygon = polygons[i];
        if (polygon.level != 1) continue;
        boxArea += static_cast<uint64_t>(polygon.greatest.x - polygon.least.x) *
                   static_cast<uint64_t>(polygon.greatest.y - polygon.least.y);
        unionLeft = std::min(unionLeft, polygon.least.x);
        unionTop = std::min(unionTop, polygon.least.y);
        unionRight = std::max(unionRight, polygon.greatest.x);
        unionBottom = std::max(unionBottom, polygon.greatest.y);
    }
    if (unionRight < 0) return false;
    if (unionRight - unionLeft < 16 && unionBottom - unionTop < 16) return false;
    // At most 1000 boxes of 65535 x 65535: far inside 64 bits even times 100.
    const uint64_t percent = 100 * boxArea / (static_cast<uint64_t>(width) * static_cast<uint64_t>(height));
    return percent >= 10;
}

}  // namespace

RegionOutcome WRegion::buildEdgeTree(int nestingDepth) {
    region.reset();
    polygons.clear();
    if (!mask || !mask->rows || imageWidth(*mask) <= 0 || mask->height <= 0 || imageBitCount(*mask) != 8) {
        return RegionOutcome::NoMask;
    }
    root.reset();
    contourCount = 0;
    callCount = 0;
    root.reset(new (std::nothrow) EdgeTreeNode);
    if (!root) return RegionOutcome::OutOfMemory;

    // Results 1 and 2 leave a partial tree, which is still used.
    treeResult = buildChildEdgeTree(mask.get(), root.get(), nestingDepth, 0, callCount);
    if (treeResult == kEdgeTreeTooComplex) return RegionOutcome::TooComplex;

    for (const EdgeTreeNode* node = root.get(); node; node = nextInTreeOrder(node)) {
        if (!node->contour.empty()) ++contourCount;
    }
    if (contourCount == 0) return RegionOutcome::NoOutlines;
    // The polygons carry their boxes, so the size test reads them rather
    // than walking every outline twice.
    if (!polygons.buildFrom(*root)) return RegionOutcome::OutOfMemory;
    if (!largeEnough(polygons, imageWidth(*mask), mask->height)) {
        polygons.clear();
        return RegionOutcome::TooSmall;
    }
    return RegionOutcome::Built;
}

void WRegion::paintTrace() {
    if (!mask || !root) return;
    const int width = imageWidth(*mask);
    for (const EdgeTreeNode* node = root.get(); node; node = nextInTreeOrder(node)) {
        if (node->contour.empty()) continue;
        // Levels past 252 would pass the largest mask value.
        const int value = std::min(levelOf(*node) + 3, 255);
        int number = 0;
        for (const OutlinePoint& p : node->contour) {
            if ((number++ + value) % 2 == 0 && p.x < width && p.y < mask->height) {
                mask->rows[p.y][p.x] = static_cast<uint8_t>(value);
            }
        }
    }
}
