#include "transparency/lineutil.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "base/Diagnostics.h"

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#define ZAVEL_TRACE_PREFETCH 1
#endif

// One allocation of list nodes: this header, then `capacity` nodes. Blocks
// grow geometrically, so a long outline costs a few allocations rather than
// one per point.
struct PointBlock {
    std::unique_ptr<PointBlock, PointBlockRelease> older;
    size_t capacity = 0;
    PointNode* nodes() { return reinterpret_cast<PointNode*>(this + 1); }
};
static_assert(sizeof(PointBlock) % alignof(PointNode) == 0, "nodes follow the header aligned");

void PointBlockRelease::operator()(PointBlock* block) const {
    block->~PointBlock();
    ::operator delete(block);
}

namespace {

constexpr size_t kLargestBlockNodes = 65536;

long gPointBlockBudget = -1;  // block allocations left before they fail; negative: no limit

bool takeFromBudget() {
    if (gPointBlockBudget < 0) return true;
    if (gPointBlockBudget == 0) return false;
    --gPointBlockBudget;
    return true;
}

}  // namespace

void pn_setBlockAllocationLimit(long blocks) { gPointBlockBudget = blocks; }

PointList::PointList() = default;

// Blocks are chained from the newest to the oldest; unlink them one at a time
// so a long chain is never freed by recursion.
PointList::~PointList() { clear(); }

PointList::PointList(PointList&& other) noexcept
    : head(std::exchange(other.head, nullptr)),
      tail(std::exchange(other.tail, nullptr)),
      count(std::exchange(other.count, 0)),
      spare(std::exchange(other.spare, nullptr)),
      freeSlot(std::exchange(other.freeSlot, nullptr)),
      freeEnd(std::exchange(other.freeEnd, nullptr)),
      newestBlock(std::move(other.newestBlock)) {}

PointList& PointList::operator=(PointList&& other) noexcept {
    if (this != &other) {
        clear();
        head = std::exchange(other.head, nullptr);
        tail = std::exchange(other.tail, nullptr);
        count = std::exchange(other.count, 0);
        spare = std::exchange(other.spare, nullptr);
        freeSlot = std::exchange(other.freeSlot, nullptr);
        freeEnd = std::exchange(other.freeEnd, nullptr);
        newestBlock = std::move(other.newestBlock);
    }
    return *this;
}

void PointList::clear() {
    head = tail = spare = freeSlot = freeEnd = nullptr;
    count = 0;
    while (newestBlock) newestBlock = std::move(newestBlock->older);
}

void PointList::recycle() {
    if (tail) {
        tail->next = spare;
        spare = head;
    }
    head = tail = nullptr;
    count = 0;
}

PointNode* PointList::newNode(uint16_t x, uint16_t y, uint8_t type) {
    PointNode* node = spare;
    if (node) {
        spare = node->next;
    } else {
        if (freeSlot == freeEnd) {
            const size_t capacity =
                newestBlock ? std::min(newestBlock->capacity * 2, kLargestBlockNodes) : kFirstOutlineRoom;
            if (!takeFromBudget()) return nullptr;
            void* memory = ::operator new(sizeof(PointBlock) + capacity * sizeof(PointNode), std::nothrow);
            if (!memory) return nullptr;
            std::unique_ptr<PointBlock, PointBlockRelease> block(new (memory) PointBlock);
            block->capacity = capacity;
            block->older = std::move(newestBlock);
            newestBlock = std::move(block);
            freeSlot = newestBlock->nodes();
            freeEnd = freeSlot + capacity;
        }
        node = freeSlot++;
    }
    return new (node) PointNode{x, y, type, nullptr};
}

bool PointList::insertAfter(PointNode* previous, uint16_t x, uint16_t y, uint8_t type) {
    PointNode* node = newNode(x, y, type);
    if (!node) return false;
    if (previous) {
        node->next = previous->next;
        previous->next = node;
    } else {
        node->next = head;
        head = node;
    }
    if (previous == tail) tail = node;
    ++count;
    return true;
}

void PointList::removeAfter(PointNode* previous) {
    PointNode* node = previous ? previous->next : head;
    if (previous) {
        previous->next = node->next;
    } else {
        head = node->next;
    }
    if (node == tail) tail = previous;
    --count;
    node->next = spare;
    spare = node;
}

bool PointArray::grow() { return takeFromBudget() && items.grow(); }

namespace {

// Neighbour directions run counter-clockwise on the screen from east; y grows
// downward. Corner indices are the odd directions: 1 top-right, 3 top-left,
// 5 bottom-left, 7 bottom-right of a pixel.
constexpr int kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kNextSearch[8] = {7, 7, 1, 1, 3, 3, 5, 5};  // by the direction just moved
constexpr int kCornerX[8] = {0, 1, 0, 0, 0, 0, 0, 1};
constexpr int kCornerY[8] = {0, 0, 0, 0, 0, 1, 0, 1};
constexpr int kFirstCorner[8] = {7, 7, 1, 1, 3, 3, 5, 5};  // by the direction of arrival
constexpr int kStopCorner[8] = {1, 3, 3, 5, 5, 7, 7, 1};   // by the direction of the next move

constexpr int kMaxCornerCoordinate = 65535;
constexpr int kPrefetchRows = 8;

}  // namespace

PointArray traceContour(const ImageData& mask, int x, int y, uint8_t value) {
    PointArray contour;
    const int width = imageWidth(mask);
    const int height = mask.height;
    if (!mask.rows || x < 0 || y < 0 || x >= width || y >= height) return contour;
    // Corners reach x = width and y = height; beyond 16 bits they would wrap.
    if (width > kMaxCornerCoordinate || height > kMaxCornerCoordinate) return contour;

    // A closed outline passes every pixel edge at most once. A walk longer
    // than that has lost its start (it began inside a region, not at its
    // first pixel) and would never close.
    const uint64_t edgeCount = static_cast<uint64_t>(width) * static_cast<uint64_t>(height + 1) +
                               static_cast<uint64_t>(width + 1) * static_cast<uint64_t>(height);
    // Away from the border every neighbour is a fixed step away in memory.
    const auto stride = static_cast<ptrdiff_t>(imageStride(mask));
    const bool evenRows = mask.rows[height - 1] == mask.rows[0] + (height - 1) * stride;
    ptrdiff_t neighbourOffset[8];
    for (int d = 0; d < 8; ++d) neighbourOffset[d] = kStepY[d] * stride + kStepX[d];
    // The direction of the first neighbour of (px, py) equal to `value`,
    // looking from `search` on; -1 when there is none.
    const auto nextMove = [&](int px, int py, int search) {
        if (evenRows && static_cast<unsigned>(px - 1) < static_cast<unsigned>(width - 2) &&
            static_cast<unsigned>(py - 1) < static_cast<unsigned>(height - 2)) {
            const uint8_t* pixel = mask.rows[py] + px;
            for (int tries = 0; tries < 8; ++tries, search = (search + 1) & 7) {
                if (pixel[neighbourOffset[search]] == value) return search;
            }
            return -1;
        }
        for (int tries = 0; tries < 8; ++tries, search = (search + 1) & 7) {
            const int nx = px + kStepX[search], ny = py + kStepY[search];
            if (nx >= 0 && ny >= 0 && nx < width && ny < height && mask.rows[ny][nx] == value) return search;
        }
        return -1;
    };

    int search = nextMove(x, y, 5);
    if (search < 0) {
        // A pixel with no neighbour stands alone.
        const auto cx = static_cast<uint16_t>(x);
        const auto cy = static_cast<uint16_t>(y);
        const auto cx1 = static_cast<uint16_t>(x + 1);
        const auto cy1 = static_cast<uint16_t>(y + 1);
        if (!contour.append(cx, cy) || !contour.append(cx1, cy) || !contour.append(cx1, cy1) ||
            !contour.append(cx, cy1)) {
            contour.clear();
        }
        return contour;
    }
    // Each step passes the corners of its pixel from the one after the
    // arrival to the one before the next move, and the walk ends when it
    // comes back to its first corner.
    int corner = kFirstCorner[5];
    const uint32_t firstCorner = static_cast<uint32_t>(x + kCornerX[corner]) << 16 | static_cast<uint32_t>(y + kCornerY[corner]);
    uint64_t count = 0;
    for (;;) {
        do {
            const auto px = static_cast<uint16_t>(x + kCornerX[corner]);
            const auto py = static_cast<uint16_t>(y + kCornerY[corner]);
            if (count != 0 && (static_cast<uint32_t>(px) << 16 | py) == firstCorner) return contour;
            if (count >= edgeCount || !contour.append(px, py)) {
                contour.clear();
                return contour;
            }
            ++count;
            corner = (corner + 2) & 7;
        } while (corner != kStopCorner[search]);
        x += kStepX[search];
        y += kStepY[search];
#ifdef ZAVEL_TRACE_PREFETCH
        // An outline going up or down meets a new row of the mask at each
        // step, and the rows lie far apart; asking for the row a few steps
        // ahead hides most of the wait.
        if (kStepY[search] != 0) {
            const int ahead = std::min(std::max(y + kPrefetchRows * kStepY[search], 0), height - 1);
            _mm_prefetch(reinterpret_cast<const char*>(mask.rows[ahead] + x), _MM_HINT_T0);
        }
#endif
        const int arrival = search;
        search = nextMove(x, y, kNextSearch[arrival]);
        if (search < 0) {
            // Only the start pixel can lack a neighbour.
            contour.clear();
            return contour;
        }
        corner = kFirstCorner[arrival];
    }
}

namespace {

// Finds the turning points of a closed polygon and hands each to `found`
// (x, y, type), which returns false to stop. Returns false when it stopped.
template <typename Found>
bool walkCorners(const PointArray& contour, Found found) {
    const size_t size = contour.size();
    if (size < 3) return true;
    const auto visit = [&](const OutlinePoint& before, const OutlinePoint& point, const OutlinePoint& after) {
        const int stepX = std::abs(static_cast<int>(before.x) - static_cast<int>(point.x));
        const int stepY = std::abs(static_cast<int>(before.y) - static_cast<int>(point.y));
        if (stepX + stepY != 1) {
            if (stepX != 0 && stepY != 0) writeDiagnosticText(DiagnosticStream::Error, "\n** Diagonal points in lineutil:extractCorners **\n");
            if (stepX > 1) writeDiagnosticText(DiagnosticStream::Error, "\n** x split in lineutil:extractCorners **\n");
            if (stepY > 1) writeDiagnosticText(DiagnosticStream::Error, "\n** y split in lineutil:extractCorners **\n");
            if (stepX == 0 && stepY == 0) writeDiagnosticText(DiagnosticStream::Error, "\n** Redundant points in lineutil:extractCorners **\n");
        }
        const bool insideVerticalRun = before.x == point.x && point.x == after.x;
        uint8_t type = kContourPoint;
        if (!insideVerticalRun) {
            if (point.y != after.y) {
                type = point.y < after.y ? kOpeningCorner : kClosingCorner;
            } else if (point.y != before.y) {
                type = point.y < before.y ? kOpeningCorner : kClosingCorner;
            }
        }
        return type == kContourPoint || found(point.x, point.y, type);
    };
    // Each point once, from the second to the first, with its neighbours on
    // the closed polygon: the last two close it.
    const OutlinePoint* p = contour.begin();
    for (size_t n = 1; n + 1 < size; ++n) {
        if (!visit(p[n - 1], p[n], p[n + 1])) return false;
    }
    return visit(p[size - 2], p[size - 1], p[0]) && visit(p[size - 1], p[0], p[1]);
}

}  // namespace

PointList extractCorners(const PointArray& contour, int& count) {
    PointList corners;
    count = 0;
    if (!walkCorners(contour, [&](uint16_t x, uint16_t y, uint8_t type) { return corners.append(x, y, type); })) {
        corners.clear();
        return corners;
    }
    count = static_cast<int>(corners.size());
    return corners;
}

int extractCornersInto(const PointArray& contour, PointNode* table) {
    int count = 0;
    walkCorners(contour, [&](uint16_t x, uint16_t y, uint8_t type) {
        table[count++] = {x, y, type, nullptr};
        return true;
    });
    return count;
}

bool pn_insert(const PointNode& corner, PointList& scanList) {
    PointNode* previous = nullptr;
    for (PointNode* node = scanList.first(); node && node->x <= corner.x; node = node->next) previous = node;
    if (!scanList.insertAfter(previous, corner.x, corner.y, corner.type)) {
        writeDiagnosticText(DiagnosticStream::Error, " ** Memory exhausted in lineutil:pn_insert() **\n");
        return false;
    }
    return true;
}

int pn_remove(const PointNode& corner, PointList& scanList) {
    PointNode* previous = nullptr;
    for (PointNode* node = scanList.first(); node; node = node->next) {
        if (node->x == corner.x) {
            scanList.removeAfter(previous);
            return 1;
        }
        previous = node;
    }
    return 0;
}
