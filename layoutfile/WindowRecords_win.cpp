#include "layoutfile/WindowRecords_win.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "layoutfile/RestoredPlace.h"
#include "base/WindowGeometry_win.h"

namespace {

bool isOwnImageWindow(HWND window, DWORD processId) {
    DWORD windowProcess = 0;
    GetWindowThreadProcessId(window, &windowProcess);
    if (windowProcess != processId) return false;
    char className[80];
    return GetClassNameA(window, className, sizeof className) > 0 && std::strcmp(className, kImageWindowClass) == 0;
}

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

std::vector<LayoutRecord> imageWindowRecords() {
    const DWORD processId = GetCurrentProcessId();
    std::vector<LayoutRecord> records;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (!isOwnImageWindow(window, processId)) continue;
        // A window whose view has already let go of it is on its way out.
        if (const ImageView* view = ImageView::fromWindow(window)) records.push_back(recordOf(*view));
    }
    std::reverse(records.begin(), records.end());
    return records;
}

void restoreLayoutRecord(ImageView& view, const LayoutRecord& record, RecordAdmission admission,
                         SharedSettings& settings) {
    Rect place = restoredPlace(record);
    if (admission == RecordAdmission::AtOwnSize && view.fullSizeImage()) {
        Size own = imageSize(*view.fullSizeImage());
        if (record.quarterTurns == 1 || record.quarterTurns == 3) std::swap(own.width, own.height);
        place = rectAt({place.left, place.top}, own);
    }
    view.restoreTurnsAndPlace(record.quarterTurns, toRECT(place));
    if (record.isTransparent) {
        settings.backgroundTolerance = record.tolerance;
        settings.thinMask = record.thinMask;
        settings.nestingDepth = record.nestingDepth;
        view.makeTransparent(0, 0);
    }
}
