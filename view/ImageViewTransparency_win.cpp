#include "app/Program_win.h"
#include "app/SharedSettings.h"
#include "transparency/WRegion_win.h"
#include "view/ImageView_win.h"
#include "view/WaitCursor_win.h"

void ImageView::toggleTransparency(int seedX, int seedY) {
    if (isTransparent) {
        SetWindowRgn(hwnd, nullptr, TRUE);
        isTransparent = 0;
        return;
    }
    makeTransparent(seedX, seedY);
}

void ImageView::makeTransparent(int seedX, int seedY) {
    if (!gSettings) return;
    WaitCursor wait(gProgram.openHandCursor);
    // A seed outside a small image (its window is at least 16 x 16) is
    // clamped to the nearest pixel by the mask builder.
    WRegion computation;
    const MaskResult mask =
        computation.buildMask(shownImage, seedX, seedY, gSettings->backgroundTolerance, gSettings->thinMask);
    if (mask == MaskResult::OutOfMemory) MessageBoxA(nullptr, kMaskMemoryMessage, kMaskMemoryCaption, MB_OK);
    // No mask: an image of another depth, or one too large for the outline
    // coordinates. The window stays as it is.
    if (mask != MaskResult::Built) return;

    if (computation.buildEdgeTree(gSettings->nestingDepth) == RegionOutcome::Built && buildRegion(computation)) {
        applyTo(computation, hwnd);
        isTransparent = 1;
        regionTolerance = gSettings->backgroundTolerance;
        regionThinMask = gSettings->thinMask;
        regionNestingDepth = gSettings->nestingDepth;
        return;
    }
    // Show how far it got: the traced outlines over the mask, until the next
    // repaint brings the picture back. The window keeps whatever region it had.
    computation.paintTrace();
    paintTransient(*computation.mask);
}
