#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "image/ImageData.h"
#include "transparency/NothrowArray.h"

// Points of the contour module: traced outlines, their corners and the
// scan list. Coordinates are pixel corners: corner (x, y) is the top-left
// corner of pixel (x, y), so an outline of a W x H mask runs from 0 to W and
// from 0 to H.

constexpr uint8_t kContourPoint = 0;
constexpr uint8_t kOpeningCorner = 1;  // a vertical edge runs downward from it
constexpr uint8_t kClosingCorner = 2;  // a vertical edge ends at it, coming from above

struct PointNode {
    uint16_t x;
    uint16_t y;
    uint8_t type;     // kContourPoint, kOpeningCorner or kClosingCorner
    PointNode* next;  // owned by the PointList that holds this node
};

struct PointBlock;  // storage of a list's nodes
struct PointBlockRelease {
    void operator()(PointBlock* block) const;
};

// A singly linked list of points that owns its nodes. Nodes come from blocks
// the list allocates and keeps, so appending costs no allocation per point; a
// removed node is kept for the next insertion. Move-only.
class PointList {
public:
    PointList();
    ~PointList();
    PointList(PointList&& other) noexcept;
    PointList& operator=(PointList&& other) noexcept;
    PointList(const PointList&) = delete;
    PointList& operator=(const PointList&) = delete;

    PointNode* first() { return head; }
    const PointNode* first() const { return head; }
    const PointNode* last() const { return tail; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }

    // Adds a node at the end. Returns false, leaving the list unchanged, when
    // memory is exhausted.
    bool append(uint16_t x, uint16_t y, uint8_t type) {
        if (spare || freeSlot == freeEnd) return insertAfter(tail, x, y, type);
        // The common case, kept inline: the newest block has room.
        PointNode* node = new (freeSlot++) PointNode{x, y, type, nullptr};
        (tail ? tail->next : head) = node;
        tail = node;
        ++count;
        return true;
    }
    // Adds a node after `previous`, or at the front when `previous` is null.
    // Returns false, leaving the list unchanged, when memory is exhausted.
    bool insertAfter(PointNode* previous, uint16_t x, uint16_t y, uint8_t type);
    // Unlinks the node after `previous` (the first node when `previous` is
    // null) and keeps it for reuse. The node must exist.
    void removeAfter(PointNode* previous);
    // Frees every node.
    void clear();
    // Empties the list but keeps its nodes for the next insertions.
    void recycle();

private:
    PointNode* newNode(uint16_t x, uint16_t y, uint8_t type);

    PointNode* head = nullptr;
    PointNode* tail = nullptr;
    size_t count = 0;
    PointNode* spare = nullptr;  // removed nodes, linked through next
    PointNode* freeSlot = nullptr;  // the unused nodes of the newest block
    PointNode* freeEnd = nullptr;
    std::unique_ptr<PointBlock, PointBlockRelease> newestBlock;
};

// The points an outline array makes room for first; list nodes come in
// blocks of this many at first too.
constexpr size_t kFirstOutlineRoom = 256;

// One corner of a traced outline.
struct OutlinePoint {
    uint16_t x;
    uint16_t y;
};

// The points of an outline, one after another in memory: an outline is
// written once, point by point, and then read in order, so a plain array
// serves it with a quarter of the memory of list nodes. The array doubles as
// it grows, each growth one block allocation. Move-only.
class PointArray {
public:
    const OutlinePoint* begin() const { return items.begin(); }
    const OutlinePoint* end() const { return items.end(); }
    const OutlinePoint& operator[](size_t index) const { return items[index]; }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }

    // Adds a point at the end. Returns false, leaving the array unchanged,
    // when memory is exhausted.
    bool append(uint16_t x, uint16_t y) { return (!items.full() || grow()) && items.push({x, y}); }
    // Frees every point.
    void clear() { items.release(); }

private:
    // Doubles the room, as one block allocation of the point storage.
    bool grow();

    NothrowArray<OutlinePoint> items{kFirstOutlineRoom};
};

// Lets a test make point storage run out: the next `blocks` block
// allocations (of list nodes or of array growth) succeed and every later one
// fails. A negative count lifts the limit (the normal state).
void pn_setBlockAllocationLimit(long blocks);

// Follows the outline of the 8-connected region of pixels equal to `value`
// whose first pixel in raster order is (x, y), and returns it as a closed
// polygon along pixel edges, one point per corner passed, beginning with the
// top-left corner of (x, y). Returns an empty array when (x, y) lies outside
// the mask, when memory runs out, or when the walk does not close (only
// possible when (x, y) is not the first pixel of its region).
PointArray traceContour(const ImageData& mask, int x, int y, uint8_t value);

// Reduces a closed polygon (at least three points) to its turning points,
// each tagged kOpeningCorner or kClosingCorner, in the order found; `count`
// receives their number. Returns an empty list (count 0) when memory runs out.
PointList extractCorners(const PointArray& contour, int& count);
// The same corners written to `table`, which has room for contour.size()
// entries (a polygon has no more corners than points). Returns their number.
int extractCornersInto(const PointArray& contour, PointNode* table);

// Inserts a copy of `corner` into the scan list, which stays sorted by x; among
// equal x the new node goes last. Returns false, with the list unchanged and a
// message on the standard error stream, when memory is exhausted.
bool pn_insert(const PointNode& corner, PointList& scanList);

// Removes the first node whose x equals the corner's x. Returns 1 if one was
// found, else 0 with the list unchanged.
int pn_remove(const PointNode& corner, PointList& scanList);
