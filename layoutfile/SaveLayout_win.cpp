#include "layoutfile/SaveLayout_win.h"

#include <memory>
#include <vector>

#include "base/FileDoor.h"
#include "base/LongPath_win.h"
#include "base/MessageBox_win.h"
#include "layoutfile/Consolidate.h"
#include "layoutfile/LayoutPaths.h"
#include "layoutfile/LayoutWriter.h"
#include "layoutfile/ReplacementFile_win.h"
#include "layoutfile/WindowRecords_win.h"

namespace {

constexpr const char* kReplaceQuestion = " already exists.\nDo you want to replace it?";
constexpr const char* kReplaceCaption = "Save layout";

bool fileExists(const std::string& path) {
    return GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A copy reads its source, so it passes the door as every read does: a
// device or a pipe in the source's place would block the copy.
void copyImage(const ImageCopy& copy) {
    std::string whyNot;
    if (!OpenedFile::open(copy.source.c_str(), whyNot)) {
        reportUnreadFile(copy.source.c_str(), whyNot);
        return;
    }
    CopyFileW(systemPath(copy.source).c_str(), systemPath(copy.destination).c_str(), TRUE);
}

}  // namespace

ReplaceQuestion askBeforeReplacing(HWND owner) {
    return [owner](const std::string& path) {
        const std::string text = path + kReplaceQuestion;
        return messageBox(owner, text, kReplaceCaption, MB_YESNO | MB_ICONWARNING) == IDYES;
    };
}

SaveOutcome saveLayoutFile(const std::vector<const ImageView*>& bottomUp, std::string& path, bool consolidate,
                           const ReplaceQuestion& mayReplace) {
    // The dialog asked about the name as typed; the extended name is another
    // file, which is not replaced without a question of its own.
    if (addLayoutExtension(path) && fileExists(path) && !mayReplace(path)) return SaveOutcome::Declined;
    std::unique_ptr<ReplacementFile> file = ReplacementFile::create(path);
    if (!file) return SaveOutcome::Unwritable;
    std::vector<LayoutRecord> records = imageWindowRecords(bottomUp);
    if (consolidate) {
        ConsolidationPlan plan = planConsolidation(path, records, fileExists);
        // A copy that fails (its source is gone, its name is there already)
        // still leaves a record naming the file in the folder.
        for (const ImageCopy& copy : plan.copies) copyImage(copy);
        records = std::move(plan.records);
    }
    return file->commit(formatLayout(records, consolidate)) ? SaveOutcome::Saved : SaveOutcome::Unwritable;
}
