#pragma once
#include <cstdint>
#include <memory>

#include "image/ImageData.h"
#include "transparency/lineutil.h"

// One outline of the nested outlines of a mask, or the root, which stands for
// the whole image. The root's children are the outlines of foreground
// regions, theirs the outlines of the holes in them, theirs the islands in
// the holes, and so on. A node owns its contour, its children and, through
// nextSibling, the siblings after it.
struct EdgeTreeNode {
    PointArray contour;  // as traced; empty for the root
    uint8_t value = 0;   // mask value of the enclosed region: 1 foreground, 0 a hole; 0 for the root
    EdgeTreeNode* parent = nullptr;  // the enclosing node, which owns this one; null for the root
    std::unique_ptr<EdgeTreeNode> nextSibling;
    std::unique_ptr<EdgeTreeNode> firstChild;

    EdgeTreeNode() = default;
    ~EdgeTreeNode();  // frees the subtree and the following siblings without recursion
    EdgeTreeNode(const EdgeTreeNode&) = delete;
    EdgeTreeNode& operator=(const EdgeTreeNode&) = delete;
};

// A tree of outlines, held by its root.
using EdgeTree = std::unique_ptr<EdgeTreeNode>;

// Results of buildChildEdgeTree.
constexpr int kEdgeTreeDone = 0;
constexpr int kEdgeTreeNoInput = 1;       // no mask or node, or memory ran out
constexpr int kEdgeTreeIllegalValue = 2;  // the pixel under an outline's first point is neither 0 nor 1
constexpr int kEdgeTreeTooComplex = 3;    // more than kMaxEdgeTreeCalls calls in one build

// The most calls of buildChildEdgeTree in one build, the root's included: it
// bounds the work, the nesting and the size of the tree.
constexpr int kMaxEdgeTreeCalls = 1000;

// Finds the outlines directly inside `node` (at `depth`) and, down to
// `nestingDepth`, the outlines inside those, adding them as children in
// raster order of their first pixels. Every pixel passed gets the scanned
// bit. `callCount` counts the calls (one per node built) across the whole
// build. On a result other than kEdgeTreeDone the nodes found so far stay in
// the tree.
int buildChildEdgeTree(ImageData* mask, EdgeTreeNode* node, int nestingDepth, int depth, int& callCount);

// The node after `node` with parents before children and children in the
// order found; null after the last node under the root.
const EdgeTreeNode* nextInTreeOrder(const EdgeTreeNode* node);

// 0 for the root, 1 for its children, and so on.
int levelOf(const EdgeTreeNode& node);
