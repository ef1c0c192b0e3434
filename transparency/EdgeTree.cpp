#include "transparency/EdgeTree.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/Diagnostics.h"
#include "transparency/Mask.h"
#include "transparency/ScanDiagnostics.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZAVEL_SCAN_SSE2 1
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif
#endif

EdgeTreeNode::~EdgeTreeNode() {
    // Move every node below into one chain linked through nextSibling and drop
    // them one at a time, so each destructor finds nothing left to free.
    std::unique_ptr<EdgeTreeNode> pending = std::move(nextSibling);
    if (firstChild) {
        EdgeTreeNode* end = firstChild.get();
        while (end->nextSibling) end = end->nextSibling.get();
        end->nextSibling = std::move(pending);
        pending = std::move(firstChild);
    }
    while (pending) {
        std::unique_ptr<EdgeTreeNode> node = std::move(pending);
        pending = std::move(node->nextSibling);
        if (node->firstChild) {
            EdgeTreeNode* end = node->firstChild.get();
            while (end->nextSibling) end = end->nextSibling.get();
            end->nextSibling = std::move(pending);
            pending = std::move(node->firstChild);
        }
    }
}

const EdgeTreeNode* nextInTreeOrder(const EdgeTreeNode* node) {
    if (node->firstChild) return node->firstChild.get();
    for (; node; node = node->parent) {
        if (node->nextSibling) return node->nextSibling.get();
    }
    return nullptr;
}

int levelOf(const EdgeTreeNode& node) {
    int level = 0;
    for (const EdgeTreeNode* p = node.parent; p; p = p->parent) ++level;
    return level;
}

namespace {

// The scan of one node's outline, kept between the steps of the build so a
// child's scan can run in between without recursion.
struct ScanFrame {
    EdgeTreeNode* node = nullptr;
    int depth = 0;
    uint8_t value = 0;  // the value of the regions sought inside this outline
    std::unique_ptr<PointNode[]> corners;  // sorted by y, then x, openings first
    std::unique_ptr<uint64_t[]> sortKeys;  // room for sorting the corners by cornerOrder
    std::unique_ptr<int[]> rowStarts;      // room for counting the corners of each row
    int cornerCount = 0;
    int cornerCapacity = 0;
    int nextCorner = 0;
    int row = 0;
    PointList scanList;
    bool inRow = false;               // the corners of `row` are applied and its pairs being walked
    const PointNode* pair = nullptr;  // the pair being walked, or null when the row is done
    int column = 0;                   // the next pixel of the pair
    bool childPending = false;        // a child was found at (column, row) and is being built
    bool reportedMissingCorner = false;
    EdgeTreeNode* lastChild = nullptr;
};

// Corners sort by y, then x, then an opening before a closing at the same
// place, so an edge of no length (the frame of a single-row image) is added
// before it is removed.
inline uint64_t cornerOrder(const PointNode& corner) {
    return static_cast<uint64_t>(corner.y) << 24 | static_cast<uint64_t>(corner.x) << 8 | corner.type;
}

// Below this many corners a plain sort of the keys beats counting rows.
constexpr int kFewCorners = 64;

// Sorts the keys of one row in place: a row holds few corners as a rule, so
// insertion is the quickest way, but a comb can put many on one row.
void sortRowKeys(uint64_t* keys, int count) {
    if (count > 16) {
        std::sort(keys, keys + count);
        return;
    }
    for (int i = 1; i < count; ++i) {
        const uint64_t key = keys[i];
        int j = i;
        for (; j > 0 && keys[j - 1] > key; --j) keys[j] = keys[j - 1];
        keys[j] = key;
    }
}

// Sorts `count` corners by cornerOrder through their keys in `keys` (room
// for `count`): plain numbers sort several times faster than the records, and
// a key holds all of a corner but its link, which is null in the table. Many
// corners are first spread by row, counted in `rowStarts` (room for
// `rowRoom` + 1): a traced outline spans no more rows than it has points, so
// its rows are cheap to count, and each row then sorts only its own few keys.
void sortCorners(PointNode* corners, int count, uint64_t* keys, int* rowStarts, int rowRoom) {
    int top = 0, rows = rowRoom + 1;
    if (count > kFewCorners) {
        int bottom = top = corners[0].y;
        for (int i = 1; i < count; ++i) {
            top = std::min<int>(top, corners[i].y);
            bottom = std::max<int>(bottom, corners[i].y);
        }
        rows = bottom - top + 1;
    }
    if (rows > rowRoom) {
        for (int i = 0; i < count; ++i) keys[i] = cornerOrder(corners[i]);
        std::sort(keys, keys + count);
    } else {
        std::fill(rowStarts, rowStarts + rows + 1, 0);
        for (int i = 0; i < count; ++i) ++rowStarts[corners[i].y - top + 1];
        for (int r = 1; r <= rows; ++r) rowStarts[r] += rowStarts[r - 1];
        // rowStarts[r] moves from the start of row r to its end as it fills.
        for (int i = 0; i < count; ++i) keys[rowStarts[corners[i].y - top]++] = cornerOrder(corners[i]);
        int start = 0;
        for (int r = 0; r < rows; ++r) {
            sortRowKeys(keys + start, rowStarts[r] - start);
            start = rowStarts[r];
        }
    }
    for (int i = 0; i < count; ++i) {
        corners[i] = {static_cast<uint16_t>(keys[i] >> 8), static_cast<uint16_t>(keys[i] >> 24),
                      static_cast<uint8_t>(keys[i]), nullptr};
    }
}

// Prepares the scan of `node`: counts the call and finds the outline's
// corners and the value sought inside it.
// The frame keeps its corner table and scan-list nodes from the outline it
// scanned before, so a tree of many outlines allocates little.
int openFrame(ScanFrame& frame, const ImageData& mask, EdgeTreeNode* node, int depth, int& callCount) {
    if (++callCount > kMaxEdgeTreeCalls) return kEdgeTreeTooComplex;
    frame.node = node;
    frame.depth = depth;
    frame.cornerCount = frame.nextCorner = frame.row = frame.column = 0;
    frame.scanList.recycle();
    frame.inRow = frame.childPending = frame.reportedMissingCorner = false;
    frame.pair = nullptr;
    frame.lastChild = nullptr;

    // The value sought inside: the opposite of the pixel under the outline's
    // first point, the top-left corner of the pixel it was traced from.
    if (node->contour.empty()) {
        frame.value = kMaskForeground;
    } else {
        const OutlinePoint& first = node->contour[0];
        const int inside = first.x < imageWidth(mask) && first.y < mask.height ? mask.rows[first.y][first.x] : -1;
        if (inside != kMaskBackground && inside != kMaskForeground) {
            writeDiagnostic(DiagnosticStream::Error, "** illegal background value: %d **\n", inside);
            return kEdgeTreeIllegalValue;
        }
        frame.value = inside == kMaskBackground ? kMaskForeground : kMaskBackground;
    }

    // The corner table: at most one corner per point.
    const bool isRoot = node->parent == nullptr;
    const size_t capacity = isRoot ? 4 : node->contour.size();
    if (capacity > static_cast<size_t>(frame.cornerCapacity)) {
        frame.cornerCapacity = 0;
        frame.corners.reset(new (std::nothrow) PointNode[capacity]);
        frame.sortKeys.reset(new (std::nothrow) uint64_t[capacity]);
        frame.rowStarts.reset(new (std::nothrow) int[capacity + 1]);
        if (!frame.corners || !frame.sortKeys || !frame.rowStarts) {
            writeDiagnosticText(DiagnosticStream::Error, " ** Memory exhausted in buildChildEdgeTree **\n");
            return kEdgeTreeNoInput;
        }
        frame.cornerCapacity = static_cast<int>(capacity);
    }
    PointNode* table = frame.corners.get();
    if (isRoot) {
        // The root frames the image, so its scan covers rows 0 .. H-2 and
        // columns 0 .. W-2.
        const auto right = static_cast<uint16_t>(imageWidth(mask) - 1);
        const auto bottom = static_cast<uint16_t>(mask.height - 1);
        table[0] = {0, 0, kOpeningCorner, nullptr};
        table[1] = {0, bottom, kClosingCorner, nullptr};
        table[2] = {right, bottom, kClosingCorner, nullptr};
        table[3] = {right, 0, kOpeningCorner, nullptr};
        frame.cornerCount = 4;
    } else {
        frame.cornerCount = extractCornersInto(node->contour, table);
        if (frame.cornerCount == 0) return kEdgeTreeNoInput;  // not a polygon
    }
    sortCorners(table, frame.cornerCount, frame.sortKeys.get(), frame.rowStarts.get(), frame.cornerCapacity);

    if (node->firstChild) {
        writeDiagnosticText(DiagnosticStream::Error, "** EdgeTreeNode already has kids here? **\n");
        frame.lastChild = node->firstChild.get();
        while (frame.lastChild->nextSibling) frame.lastChild = frame.lastChild->nextSibling.get();
    }
    frame.row = frame.corners[0].y;
    return kEdgeTreeDone;
}

#ifdef ZAVEL_SCAN_SSE2
int lowestSetBit(unsigned bits) {
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long index = 0;
    _BitScanForward(&index, bits);
    return static_cast<int>(index);
#else
    return __builtin_ctz(bits);
#endif
}

// Marks the 16 pixels at `at` up to the first one equal to `target`, when
// `searching`. Returns the index of that pixel in the block, or 16.
int markBlockUntil(uint8_t* at, __m128i target, bool searching) {
    const __m128i scanned = _mm_set1_epi8(static_cast<char>(kMaskScanned));
    auto* block = reinterpret_cast<__m128i*>(at);
    const __m128i pixels = _mm_loadu_si128(block);
    const int hits = searching ? _mm_movemask_epi8(_mm_cmpeq_epi8(pixels, target)) : 0;
    if (!hits) {
        _mm_storeu_si128(block, _mm_or_si128(pixels, scanned));
        return 16;
    }
    // The pixels from the sought one on are written back as they were.
    const int found = lowestSetBit(static_cast<unsigned>(hits));
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i before = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(found)), lanes);
    _mm_storeu_si128(block, _mm_or_si128(pixels, _mm_and_si128(before, scanned)));
    return found;
}
#endif

// Sets the scanned bit on pixels from..to-1 of `row` up to the first one equal
// to `sought` (a value that no scanned pixel has), which is left as it is.
// Returns that pixel's index, or `to` when there is none. A `sought` above 255
// marks the whole run.
int markUntil(uint8_t* row, int from, int to, int sought) {
    int x = from;
#ifdef ZAVEL_SCAN_SSE2
    if (to - from >= 16) {
        const __m128i scanned = _mm_set1_epi8(static_cast<char>(kMaskScanned));
        const __m128i target = _mm_set1_epi8(static_cast<char>(sought & 0xFF));
        const bool searching = sought <= 255;
        // Long runs go four blocks at a time with one test for the sought
        // value; the four that hold it are left to the loop below.
        for (; x + 64 <= to; x += 64) {
            auto* at = reinterpret_cast<__m128i*>(row + x);
            const __m128i p0 = _mm_loadu_si128(at), p1 = _mm_loadu_si128(at + 1);
            const __m128i p2 = _mm_loadu_si128(at + 2), p3 = _mm_loadu_si128(at + 3);
            if (searching) {
                const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(p0, target), _mm_cmpeq_epi8(p1, target)),
                                                  _mm_or_si128(_mm_cmpeq_epi8(p2, target), _mm_cmpeq_epi8(p3, target)));
                if (_mm_movemask_epi8(hits)) break;
            }
            _mm_storeu_si128(at, _mm_or_si128(p0, scanned));
            _mm_storeu_si128(at + 1, _mm_or_si128(p1, scanned));
            _mm_storeu_si128(at + 2, _mm_or_si128(p2, scanned));
            _mm_storeu_si128(at + 3, _mm_or_si128(p3, scanned));
        }
        for (; x + 16 <= to; x += 16) {
            const int found = markBlockUntil(row + x, target, searching);
            if (found < 16) return x + found;
        }
        if (x == to) return to;
        // The last block ends at `to` and overlaps pixels just marked, which
        // now hold the scanned bit and so never equal the sought value.
        const int last = to - 16;
        const int found = markBlockUntil(row + last, target, searching);
        return found < 16 ? last + found : to;
    }
#endif
    for (; x < to; ++x) {
        if (row[x] == sought) return x;
        row[x] |= kMaskScanned;
    }
    return to;
}

// Returns false when memory runs out: a scan list without one of its edges
// would go on marking the wrong pixels.
bool applyCornersOfRow(ScanFrame& frame) {
    while (frame.nextCorner < frame.cornerCount && frame.corners[frame.nextCorner].y == frame.row) {
        const PointNode& corner = frame.corners[frame.nextCorner];
        if (corner.type == kOpeningCorner) {
            if (!pn_insert(corner, frame.scanList)) return false;
        } else if (!pn_remove(corner, frame.scanList)) {
            writeDiagnostic(DiagnosticStream::Output, "\n...EdgeTree(): could not remove corner %d \n", frame.nextCorner);
            if (!frame.reportedMissingCorner) {
                frame.reportedMissingCorner = true;
                writeScanDiagnostics(corner, frame.scanList, frame.corners.get(), frame.cornerCount,
                                     frame.node->contour);
            }
        }
        ++frame.nextCorner;
    }
    return true;
}

// Walks the inside of the frame's outline row by row, pair by pair of the scan
// list, marking every pixel. Stops early with `child` set when it finds the
// first pixel of a region to descend into; the caller builds the child and
// calls again to go on.
int scanPolygon(ImageData& mask, ScanFrame& frame, int nestingDepth, EdgeTreeNode*& child) {
    child = nullptr;
    const int width = imageWidth(mask);
    const int sought = frame.depth < nestingDepth ? frame.value : 256;
    if (frame.childPending) {
        mask.rows[frame.row][frame.column] |= kMaskScanned;
        ++frame.column;
        frame.childPending = false;
    }
    for (;;) {
        if (!frame.inRow) {
            if (frame.nextCorner >= frame.cornerCount) return kEdgeTreeDone;
            if (!applyCornersOfRow(frame)) return kEdgeTreeNoInput;
            frame.inRow = true;
            frame.pair = frame.scanList.first();
            if (frame.pair) frame.column = frame.pair->x;
        }
        // Outlines lie inside the mask; the bounds only guard a malformed one.
        while (frame.pair && frame.row < mask.height) {
            if (!frame.pair->next) {
                writeDiagnosticText(DiagnosticStream::Error, "** Scan parity violated **\n");
                break;
            }
            const int end = std::min<int>(frame.pair->next->x, width);
            const int found = markUntil(mask.rows[frame.row], std::max(frame.column, 0), end, sought);
            if (found < end) {
                PointArray contour = traceContour(mask, found, frame.row, frame.value);
                if (contour.empty()) return kEdgeTreeNoInput;  // out of memory
                std::unique_ptr<EdgeTreeNode> created(new (std::nothrow) EdgeTreeNode);
                if (!created) return kEdgeTreeNoInput;
                created->contour = std::move(contour);
                created->value = frame.value;
                created->parent = frame.node;
                child = created.get();
                if (frame.lastChild) {
                    frame.lastChild->nextSibling = std::move(created);
                } else {
                    frame.node->firstChild = std::move(created);
                }
                frame.lastChild = child;
                frame.column = found;
                frame.childPending = true;
                return kEdgeTreeDone;
            }
            frame.pair = frame.pair->next->next;
            if (frame.pair) frame.column = frame.pair->x;
        }
        frame.inRow = false;
        ++frame.row;
    }
}

}  // namespace

int buildChildEdgeTree(ImageData* mask, EdgeTreeNode* node, int nestingDepth, int depth, int& callCount) {
    if (!mask || !node) return kEdgeTreeNoInput;
    // A child is only built while its depth is at most nestingDepth, and every
    // node costs a call, so the scans open at once are bounded either way.
    const int deepest = std::min(std::max(nestingDepth - depth, 0), kMaxEdgeTreeCalls);
    const size_t capacity = static_cast<size_t>(deepest) + 1;
    std::unique_ptr<ScanFrame[]> frames(new (std::nothrow) ScanFrame[capacity]);
    if (!frames) return kEdgeTreeNoInput;

    size_t top = 0;
    int result = openFrame(frames[0], *mask, node, depth, callCount);
    if (result != kEdgeTreeDone) return result;
    for (;;) {
        ScanFrame& frame = frames[top];
        EdgeTreeNode* child = nullptr;
        result = scanPolygon(*mask, frame, nestingDepth, child);
        if (result != kEdgeTreeDone) return result;
        if (child) {
            if (top + 1 >= capacity) return kEdgeTreeTooComplex;  // cannot happen: see capacity
            ++top;
            result = openFrame(frames[top], *mask, child, frame.depth + 1, callCount);
            if (result != kEdgeTreeDone) return result;
            continue;
        }
        if (top == 0) return kEdgeTreeDone;  // the frames free their lists
        --top;
    }
}
