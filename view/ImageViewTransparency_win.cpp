#include "base/SystemError_win.h"
#include "transparency/WRegion_win.h"
#include "view/ImageView_win.h"
#include "base/WaitCursor_win.h"

void ImageView::toggleTransparency(int seedX, int seedY) {
    if (isTransparent) {
        SetWindowRgn(hwnd, nullptr, TRUE);
        isTransparent = false;
        return;
    }
    makeTransparent(seedX, seedY);
}

void ImageView::makeTransparent(int seedX, int seedY) {
    WaitCursor wait(resources->openHandCursor);
    // A seed outside a small image (its window is at least 16 x 16) is
    // clamped to the nearest pixel by the mask builder.
    WRegion computation;
    const MaskResult mask =
        computation.buildMask(shownImage, seedX, seedY, settings->backgroundTolerance, settings->thinMask);
    if (mask == MaskResult::OutOfMemory) MessageBoxA(nullptr, kMaskMemoryMessage, kMaskMemoryCaption, MB_OK);
    // No mask: an image of another depth, or one too large for the outline
    // coordinates. The window stays as it is.
    if (mask != MaskResult::Built) return;

    const bool hasTree = computation.buildEdgeTree(settings->nestingDepth) == RegionOutcome::Built;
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
        return;
    }
    if (failedCall) reportSystemError(failedCall);
    // Show how far it got: the traced outlines over the mask, until the next
    // repaint brings the picture back. The window keeps whatever region it had.
    computation.paintTrace();
    paintTransient(*computation.mask);
}
