// Runs the outline tree and the region polygons over a small mask decoded
// from the input, or over a small picture through the mask builder, and
// checks what comes out: every polygon closed, one pixel edge per step and
// inside the image; the call limit kept; a built mask free of corner touches.
//
// Seeds in testdata/ (shared with lineutil_fuzz, which reads the mask layout):
//   o-with-dot-depth3.mask     an O with a dot in its hole, three levels deep
//   ring-and-edge-block.mask   a ring, and a block running off the right and bottom edges
//   corner-touches.mask        a checkerboard: pixels of both values touching at corners
//   scanned-values.mask        pixels already carrying the scanned bit (values 2 and 3)
//   lone-pixels.mask           single pixels, one on the edge, at nesting depth 1
//   picture-square-on-green.bin  a true-colour picture through the mask builder
#include <cstdint>
#include <cstdlib>

#include "transparency/Mask.h"
#include "transparency/WRegion.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

uint8_t byteAt(const uint8_t* data, size_t size, size_t i) { return i < size ? data[i] : 0; }

// Byte 0: the mode (high bit: a picture) and the nesting depth (low bits).
// Bytes 1 and 2: width and height. A mask takes two bits a pixel from byte 3
// on (values 0 to 3); a picture three bytes a pixel from byte 5 on, with
// byte 3 the tolerance and byte 4 the thinning passes.
bool makeMask(const uint8_t* data, size_t size, WRegion& work) {
    if (size < 3) return false;
    const bool picture = data[0] & 0x80;
    const int width = 1 + data[1] % (picture ? 32 : 64);
    const int height = 1 + data[2] % (picture ? 32 : 64);
    if (!picture) {
        work.mask = newMask(width, height);
        if (!work.mask) return false;
        size_t bit = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, bit += 2) {
                work.mask->rows[y][x] = static_cast<uint8_t>((byteAt(data, size, 3 + bit / 8) >> (bit % 8)) & 3);
            }
        return true;
    }
    ImagePtr image(newImageData());
    if (!image || !allocatePixels(*image, width, height, 24)) return false;
    size_t i = 5;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x) image->rows[y][x] = byteAt(data, size, i++);
    const MaskResult result = work.buildMask(image.get(), byteAt(data, size, 1), byteAt(data, size, 2),
                                             byteAt(data, size, 3) % 64, byteAt(data, size, 4) % 4);
    check(result == MaskResult::Built);
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x + 1 < width; ++x) {
            const uint8_t p = work.mask->rows[y][x], r = work.mask->rows[y][x + 1];
            const uint8_t d = work.mask->rows[y + 1][x], dr = work.mask->rows[y + 1][x + 1];
            check(p <= 1 && !(p == dr && r == d && p != r));
        }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WRegion work;
    if (!makeMask(data, size, work)) return 0;
    const int width = imageWidth(*work.mask), height = work.mask->height;
    const int nestingDepth = (data[0] & 7) - 1;
    const RegionOutcome outcome = work.buildEdgeTree(nestingDepth);
    check(work.callCount <= kMaxEdgeTreeCalls + 1);
    if (outcome == RegionOutcome::Built) {
        check(work.polygons.size() == work.contourCount);
        for (int n = 0; n < work.polygons.size(); ++n) {
            const RegionPolygon& polygon = work.polygons[n];
            check(polygon.count >= 4);
            for (int i = 0; i < polygon.count; ++i) {
                const RegionPoint& p = polygon.points[i];
                const RegionPoint& q = polygon.points[(i + 1) % polygon.count];
                check(p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height);
                check(std::abs(p.x - q.x) + std::abs(p.y - q.y) == 1);
            }
        }
    } else {
        check(work.polygons.size() == 0);
    }
    work.paintTrace();
    return 0;
}
