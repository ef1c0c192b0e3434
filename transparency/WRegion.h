#pragma once
#include "image/ImageData.h"
#include "transparency/EdgeTree.h"
#include "transparency/KeptMask.h"
#include "transparency/RegionPolygons.h"

// What buildMask made.
enum class MaskResult {
    Built,
    NoImage,      // no image, or not of a depth the mask reads: no mask, nothing to tell the user
    TooLarge,     // a side passes kMaxMaskSide: no mask, the window stays as it is
    OutOfMemory,  // no mask; the caller tells the user "Not enough memory for mask."
};

// What buildEdgeTree made of the mask.
enum class RegionOutcome {
    Built,        // `polygons` hold the region
    NoMask,
    TooComplex,   // more than kMaxEdgeTreeCalls outlines
    NoOutlines,   // no foreground found, or a nesting depth of 0 or less
    TooSmall,     // the outlines' boxes are too small or cover too little of the image
    OutOfMemory,
};

constexpr const char* kMaskMemoryMessage = "Not enough memory for mask.";
constexpr const char* kMaskMemoryCaption = "zavel";

// One transparency computation, from a seed pixel to the polygons of a window
// region. Lives for one attempt and owns everything it points to. The Win32
// half (WRegion_win.cpp) makes `region` from `polygons`: the region they make
// combined in order (RegionRectangles), handed to the system as rectangles in
// one ExtCreateRegion call.
class WRegion {
public:
    WRegion() = default;
    // A computation whose mask comes from `store` and goes back to it when
    // replaced or when the computation ends.
    explicit WRegion(KeptMask* store) : maskStore(store) {}
    ~WRegion();
    WRegion(const WRegion&) = delete;
    WRegion& operator=(const WRegion&) = delete;

    ImagePtr mask;
    EdgeTree root;
    int contourCount = 0;
    int callCount = 0;                  // calls of buildChildEdgeTree in the last build
    int treeResult = kEdgeTreeDone;     // what the last build's root call returned
    RegionPolygons polygons;            // the region to make, filled by buildEdgeTree
    OpaqueHandle region;                // the window region: made and deleted only by Win32 code

    // Replaces the mask by one made from `image` with the seed pixel (x, y),
    // `tolerance` (24-bit images) and `thinPasses` thinning passes (24-bit
    // images not reduced by zoom-out). A seed outside the image is clamped
    // to its nearest pixel.
    // Only 8- and 24-bit images.
    MaskResult buildMask(const ImageData* image, int x, int y, int tolerance, int thinPasses);

    // Replaces the mask by the alpha plane of a 32-bit image: foreground
    // where alpha is above 0, cleaned as a colour mask is, never thinned.
    MaskResult buildAlphaMask(const ImageData* image);

    // Builds the tree of outlines over the mask down to `nestingDepth` and,
    // when the first-level outlines are large enough, the region polygons.
    // Drops any previous region first.
    RegionOutcome buildEdgeTree(int nestingDepth);

    // Paints every other point of each outline into the mask with the value
    // level + 3, for the failure picture. Does nothing without a mask.
    void paintTrace();

private:
    // Hands the mask back to the store, or frees it without one.
    void dropMask();
    // A mask of the image's size in `built`, or why there is none.
    MaskResult newMaskFor(const ImageData* image, bool isDepthRead, ImagePtr& built);

    KeptMask* maskStore = nullptr;  // owned by the window that cuts, outlives this computation; may be null
};
