/*
 * Carries the state of image windows into layout records and back again. Saving reads each view
 * without changing it. Restoring works on one view in a fixed order: a place is worked out and
 * moved onto a present monitor, the view takes it with its turns, and transparency, opacity and
 * click-through follow.
 */
#include "layoutfile/WindowRecords_win.h"

#include <utility>

#include "layoutfile/RestoredPlace.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"

namespace {

LayoutRecord recordOf(const ImageView& view) {
    LayoutRecord record;
    record.path = view.imagePath();
    const Rect window = readWindowRect(view.window());
    record.left = window.left;
    record.top = window.top;
    if (const ImageData* shown = view.shownPicture()) {
        const Size size = imageSize(*shown);
        record.width = size.width;
        record.height = size.height;
    }
    record.isTransparent = view.isCutOut();
    record.tolerance = view.lastRegionTolerance();
    record.thinMask = view.lastRegionThinMask();
    record.nestingDepth = view.lastRegionNestingDepth();
    record.quarterTurns = view.turns();
    record.opacity = view.opacityPercent();
    record.isClickThrough = view.isClickThrough();
    return record;
}

}  // namespace

std::vector<LayoutRecord> imageWindowRecords(const std::vector<const ImageView*>& bottomUp) {
    std::vector<LayoutRecord> records;
    records.reserve(bottomUp.size());
    // No pointer may be null. Record i belongs to view i, and saveLayoutFile pairs the two lists
    // by that index.
    for (const ImageView* view : bottomUp) records.push_back(recordOf(*view));
    return records;
}

void restoreLayoutRecord(ImageView& view, const LayoutRecord& record, RecordAdmission admission,
                         SharedSettings& settings) {
    Rect place = restoredPlace(record);
    if (admission == RecordAdmission::AtOwnSize && view.fullSizeImage()) {
        // The turns are made only further down, so this is the size as opened. An odd number of
        // quarter turns swaps the sides: 400 x 300 takes a 300 x 400 place.
        Size own = imageSize(*view.fullSizeImage());
        if (record.quarterTurns == 1 || record.quarterTurns == 3) std::swap(own.width, own.height);
        place = rectAt({place.left, place.top}, own);
    }
    // Each picture reopens where it was; one saved on a monitor that is gone
    // comes back onto the nearest one there is.
    place = placeOnSomeMonitor(readMonitors(), place);
    view.restoreTurnsAndPlace(record.quarterTurns, toRECT(place));
    if (record.isTransparent) {
        // These go in before makeTransparent, whose arguments carry none of them. The last
        // transparent record restored decides what stays set.
        settings.backgroundTolerance = record.tolerance;
        settings.thinMask = record.thinMask;
        settings.nestingDepth = record.nestingDepth;
        view.makeTransparent(0, 0);
    } else if (view.showsAlphaShape()) {
        // A picture with alpha opens in its shape; its record says whether
        // it was shown so or as its rectangle.
        view.toggleTransparency(0, 0);
    }
    view.setOpacity(record.opacity);
    view.setClickThrough(record.isClickThrough);
}
