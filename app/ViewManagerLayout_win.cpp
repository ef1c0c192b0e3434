// Layout files: saving, reopening and consolidating an arrangement.
#include "app/ViewManager_win.h"
#include "base/Diagnostics.h"
#include "base/MessageBox_win.h"
#include "base/PhysicalMemory_win.h"
#include "base/WideText_win.h"
#include "layoutfile/LayoutBudget.h"
#include "layoutfile/LayoutReader.h"
#include "layoutfile/RestoredPlace.h"
#include "layoutfile/SaveDialog_win.h"
#include "layoutfile/SaveLayout_win.h"
#include "layoutfile/WindowRecords_win.h"

// A layout's records open in order as their pictures arrive (openFiles),
// each window hidden until its record is applied; the last record, the one
// saved on top, ends on top again.
//
// A layout past the manager's window limit opens the records up to it.
//
// The records share a memory budget of a quarter of the machine's memory;
// the pictures past it open at their own size, or not at all.
bool ViewManager::loadLayout(const char* path) {
    // The quick header test first: most paths put here are images.
    if (layoutFileVersion(path) == 0) return false;
    Layout layout = readLayoutFile(path, utf8FromAnsi);
    if (layout.version == 0) return false;
    OpeningBatch batch;
    batch.layout = LayoutOpening{path, LayoutMemoryBudget(layoutBudgetFor(physicalMemoryBytes()))};
    for (LayoutRecord& record : layout.records) addPicture(batch, std::move(record));
    queueBatch(std::move(batch));
    return true;
}

bool ViewManager::restoreRecord(ImageView& view, LayoutOpening& layout, const LayoutRecord& record) {
    const RecordAdmission admission = layout.budget.admit(pictureBytes(imageSize(*view.fullSizeImage())),
                                                          pictureBytes(restoredPlace(record).size()));
    if (admission == RecordAdmission::Skipped) {
        closeImage(&view);
        return false;
    }
    restoreLayoutRecord(view, record, admission, *settings);
    return true;
}

void ViewManager::finishLayout(const LayoutOpening& layout) {
    if (layout.budget.wasExceeded()) {
        writeDiagnostic(DiagnosticStream::Error,
                        "%s: the layout asks for more memory than it may take; some pictures opened at their own "
                        "size or not at all\n", layout.path.c_str());
    }
}

void ViewManager::saveLayout(bool consolidate) {
    std::string path;
    HWND owner = iconBarWindow();
    if (!askLayoutPath(owner, resources->instance, settings->versionInfo, consolidate, path)) return;
    if (saveLayoutFile(imagesBottomUp(), path, consolidate, askBeforeReplacing(owner)) == SaveOutcome::Unwritable) {
        messageBox(owner, path.c_str(), kCannotWriteCaption, MB_OK);
    }
}
