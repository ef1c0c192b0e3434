#include "layoutfile/WindowRecords_win.h"

#include "layoutfile/RestoredPlace.h"
#include "base/WindowGeometry_win.h"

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
    return record;
}

}  // namespace

std::vector<LayoutRecord> imageWindowRecords(const std::vector<const ImageView*>& bottomUp) {
    std::vector<LayoutRecord> records;
    records.reserve(bottomUp.size());
    for (const ImageView* view : bottomUp) records.push_back(recordOf(*view));
    return records;
}

void restoreLayoutRecord(ImageView& view, const LayoutRecord& record, SharedSettings& settings) {
    view.restoreTurnsAndPlace(record.quarterTurns, toRECT(restoredPlace(record)));
    if (record.isTransparent) {
        settings.backgroundTolerance = record.tolerance;
        settings.thinMask = record.thinMask;
        settings.nestingDepth = record.nestingDepth;
        view.makeTransparent(0, 0);
    }
}
