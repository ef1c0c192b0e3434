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

// Every window opens hidden and is shown once its record is applied: each
// shown window comes to the top, so the last record, the one saved on top,
// ends on top again. Only that one is activated, at the end: activating
// each in turn would move the focus, and with it the display's input focus,
// through every window of the layout.
//
// A layout past the manager's window limit opens the records up to it.
//
// The records share a memory budget of a quarter of the machine's memory;
// the pictures past it open at their own size, or not at all.
bool ViewManager::loadLayout(const char* path) {
    // The quick header test first: most paths put here are images.
    if (layoutFileVersion(path) == 0) return false;
    const Layout layout = readLayoutFile(path, utf8FromAnsi);
    if (layout.version == 0) return false;
    LayoutMemoryBudget budget(layoutBudgetFor(physicalMemoryBytes()));
    HWND top = nullptr;
    for (const LayoutRecord& record : layout.records) {
        ImageView* view = ImageView::fromWindow(openImage(record.path.c_str(), SW_HIDE));
        if (!view && isFull()) break;  // the user has been told; the rest cannot open either
        if (!view) continue;
        const RecordAdmission admission =
            budget.admit(pictureBytes(imageSize(*view->fullSizeImage())), pictureBytes(restoredPlace(record).size()));
        if (admission == RecordAdmission::Skipped) {
            closeImage(view);
            continue;
        }
        restoreLayoutRecord(*view, record, admission, *settings);
        top = view->window();
        ShowWindow(top, SW_SHOWNA);
        UpdateWindow(top);
    }
    if (top) SetForegroundWindow(top);
    if (budget.wasExceeded()) {
        writeDiagnostic(DiagnosticStream::Error,
                        "%s: the layout asks for more memory than it may take; some pictures opened at their own "
                        "size or not at all\n", path);
    }
    return true;
}

void ViewManager::saveLayout(bool consolidate) {
    std::string path;
    HWND owner = iconBarWindow();
    if (!askLayoutPath(owner, resources->instance, settings->versionInfo, consolidate, path)) return;
    if (saveLayoutFile(imagesBottomUp(), path, consolidate, askBeforeReplacing(owner)) == SaveOutcome::Unwritable) {
        messageBox(owner, path.c_str(), kCannotWriteCaption, MB_OK);
    }
}
