// Traces every region of a small mask decoded from the input and checks the
// outlines: closed, one pixel edge per step, inside the image, and filling
// exactly their region with the pixels it encloses; their corners balanced.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "transparency/Mask.h"
#include "transparency/lineutil.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The layout of WRegion_fuzz's masks, so both share their seeds: byte 0 is
// not used here; bytes 1 and 2 give width and height, 1 to 64; then four
// pixels per byte, two bits each, so values 0 to 3 (2 and 3 are pixels a
// scan has passed).
ImagePtr decodeMask(const uint8_t* data, size_t size) {
    if (size < 3) return nullptr;
    const int width = 1 + data[1] % 64;
    const int height = 1 + data[2] % 64;
    ImagePtr mask = newMask(width, height);
    if (!mask) return nullptr;
    size_t bit = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, bit += 2) {
            const size_t byte = 3 + bit / 8;
            mask->rows[y][x] = byte < size ? static_cast<uint8_t>((data[byte] >> (bit % 8)) & 3) : uint8_t{0};
        }
    }
    return mask;
}

// `fillToo`: also compare the outline's fill with a flood fill, which costs a
// sweep of the image per region, so only for the first few regions.
// `regionOf` holds the number of the region each pixel was found in, 0 for
// none yet; this region is number `id`.
void checkOutline(const ImageData& mask, int startX, int startY, uint8_t value, std::vector<int>& regionOf, int id,
                  bool fillToo) {
    const int width = imageWidth(mask), height = mask.height;
    const auto at = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const auto inRegion = [&](int x, int y) { return regionOf[at(x, y)] == id; };
    // The region, 8-connected, and what the outside reaches around it, 4-connected.
    std::vector<int> work{startX, startY};
    regionOf[at(startX, startY)] = id;
    while (!work.empty()) {
        const int y = work.back(); work.pop_back();
        const int x = work.back(); work.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height || inRegion(nx, ny) || mask.rows[ny][nx] != value) continue;
                regionOf[at(nx, ny)] = id;
                work.push_back(nx);
                work.push_back(ny);
            }
    }
    std::vector<uint8_t> outside(fillToo ? regionOf.size() : 0, 0);
    for (int y = 0; y < height && fillToo; ++y)
        for (int x = 0; x < width; ++x) {
            if ((x && y && x != width - 1 && y != height - 1) || inRegion(x, y) || outside[at(x, y)]) continue;
            outside[at(x, y)] = 1;
            work.push_back(x);
            work.push_back(y);
            while (!work.empty()) {
                const int py = work.back(); work.pop_back();
                const int px = work.back(); work.pop_back();
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& s : steps) {
                    const int nx = px + s[0], ny = py + s[1];
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || inRegion(nx, ny) || outside[at(nx, ny)]) continue;
                    outside[at(nx, ny)] = 1;
                    work.push_back(nx);
                    work.push_back(ny);
                }
            }
        }

    PointArray contour = traceContour(mask, startX, startY, value);
    check(contour.size() >= 4);
    check(contour[0].x == startX && contour[0].y == startY);
    std::vector<int> crossings(outside.size(), 0);
    for (size_t i = 0; i < contour.size(); ++i) {
        const OutlinePoint* p = &contour[i];
        const OutlinePoint* q = &contour[i + 1 < contour.size() ? i + 1 : 0];
        check(p->x <= width && p->y <= height);
        check(std::abs(p->x - q->x) + std::abs(p->y - q->y) == 1);
        if (!fillToo || p->x != q->x) continue;
        // A vertical edge toggles the pixel centres of its rows to its right.
        for (int y = std::min(p->y, q->y); y < std::max(p->y, q->y); ++y)
            for (int x = p->x; x < width; ++x) crossings[at(x, y)] ^= 1;
    }
    for (size_t i = 0; i < outside.size(); ++i) check(crossings[i] == (outside[i] ? 0 : 1));

    int count = 0;
    PointList corners = extractCorners(contour, count);
    check(count > 0 && static_cast<size_t>(count) == corners.size());
    std::vector<int> balance(static_cast<size_t>(width) + 1, 0);
    for (const PointNode* c = corners.first(); c; c = c->next) {
        check(c->type == kOpeningCorner || c->type == kClosingCorner);
        balance[c->x] += c->type == kOpeningCorner ? 1 : -1;
    }
    for (int b : balance) check(b == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImagePtr mask = decodeMask(data, size);
    if (!mask) return 0;
    const size_t pixels = static_cast<size_t>(imageWidth(*mask)) * mask->height;
    for (uint8_t value = 0; value <= 1; ++value) {
        std::vector<int> regionOf(pixels, 0);
        int traced = 0;
        for (int y = 0; y < mask->height; ++y)
            for (int x = 0; x < imageWidth(*mask); ++x) {
                if (mask->rows[y][x] != value || regionOf[static_cast<size_t>(y) * imageWidth(*mask) + x]) continue;
                ++traced;
                checkOutline(*mask, x, y, value, regionOf, traced, traced <= 4);
            }
    }
    return 0;
}
