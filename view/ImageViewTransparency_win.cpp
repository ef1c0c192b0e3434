#include "base/SystemError_win.h"
#include "base/MessageBox_win.h"
#include "transparency/WRegion_win.h"
#include "view/ImageView_win.h"
#include "base/WaitCursor_win.h"

namespace {

// An alpha plane is the shape as drawn: every level of holes and islands in
// it counts. The outline count still bounds the work.
constexpr int kAlphaNestingDepth = kMaxEdgeTreeCalls;

bool hasAlpha(const ImageData* image) { return image && imageBitCount(*image) == 32; }

}  // namespace

void ImageView::toggleTransparency(int seedX, int seedY) {
    // Only an image with alpha reads this: it keeps the user's last choice.
    prefersAlphaShape = !isTransparent;
    if (isTransparent) {
        dropRegion(true);
        syncPaintingMode();
        return;
    }
    makeTransparent(seedX, seedY);
}

void ImageView::restoreAlphaShape() {
    // Every size change and new picture passes here: the mask a cut would
    // need is made ahead while the user looks.
    if (shownImage) resources->cutMasks->claim(this, imageWidth(*shownImage), shownImage->height);
    if (prefersAlphaShape && !isTransparent && hasAlpha(shownImage)) makeTransparent(0, 0);
    // A shape that could not be traced leaves the rectangle, painted as one.
    syncPaintingMode();
}

bool ImageView::showsAlphaShape() const { return isTransparent && hasAlpha(shownImage); }

// While a size change has dropped the region for a moment the window keeps
// its painting: the shape comes back right after, and each switch of the
// layering restyles the window.
void ImageView::syncPaintingMode() {
    if (paintsPerPixel != showsAlphaShape()) applyLooks();
}

void ImageView::makeTransparent(int seedX, int seedY) {
    WaitCursor wait(resources->openHandCursor);
    // A seed outside a small image (its window is at least 16 x 16) is
    // clamped to the nearest pixel by the mask builder.
    WRegion computation(resources->cutMasks.get());
    const bool isFromAlpha = hasAlpha(shownImage);
    const MaskResult mask =
        isFromAlpha ? computation.buildAlphaMask(shownImage)
                    : computation.buildMask(shownImage, seedX, seedY, settings->backgroundTolerance, settings->thinMask);
    if (mask == MaskResult::OutOfMemory) messageBox(nullptr, kMaskMemoryMessage, kMaskMemoryCaption, MB_OK);
    // No mask: an image of another depth, or one too large for the outline
    // coordinates. The window stays as it is.
    if (mask != MaskResult::Built) return;

    const int nestingDepth = isFromAlpha ? kAlphaNestingDepth : settings->nestingDepth;
    const bool hasTree = computation.buildEdgeTree(nestingDepth) == RegionOutcome::Built;
    const char* failedCall = hasTree ? buildRegion(computation) : nullptr;
    if (hasTree && !failedCall) {
        if (const char* applyFailure = applyTo(computation, hwnd)) {
            reportSystemError(applyFailure);
            return;
        }
        isTransparent = true;
        regionTolerance = settings->backgroundTolerance;
        regionThinMask = settings->thinMask;
        regionNestingDepth = settings->nestingDepth;
        syncPaintingMode();
        return;
    }
    if (failedCall) reportSystemError(failedCall);
    // The alpha shape is remade after every size change without the user
    // asking: a shape too small or too intricate keeps its rectangle quietly
    // rather than flashing the failure picture.
    if (isFromAlpha) return;
    // Show how far it got: the traced outlines over the mask, until the next
    // repaint brings the picture back. The window keeps whatever region it had.
    computation.paintTrace();
    paintTransient(*computation.mask);
}
