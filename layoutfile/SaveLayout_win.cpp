#include "layoutfile/SaveLayout_win.h"

#include <memory>
#include <vector>

#include "base/Diagnostics.h"
#include "base/FileDoor.h"
#include "base/LongPath_win.h"
#include "base/MessageBox_win.h"
#include "layoutfile/Consolidate.h"
#include "layoutfile/LayoutPaths.h"
#include "layoutfile/LayoutWriter.h"
#include "layoutfile/ReplacementFile_win.h"
#include "layoutfile/WindowRecords_win.h"
#include "image/PngWriter.h"
#include "view/ImageView_win.h"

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

// A new file holding `bytes`; never over an existing one. False, with no
// file left behind, when it cannot be made or written whole.
bool writeNewFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool isWritten = bytes.size() <= MAXDWORD &&
                           WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                           written == bytes.size();
    const bool isClosed = CloseHandle(file) != FALSE;
    if (isWritten && isClosed) return true;
    DeleteFileW(systemPath(path).c_str());
    return false;
}

// A pasted picture has no file: it is written as a PNG beside the layout,
// under a name no file there has yet, and its record names that file. The
// file holds the picture as turned, so the record has no turns left to
// make. A picture that cannot be written is left out, with its record.
std::vector<LayoutRecord> withPastedPicturesWritten(const std::vector<const ImageView*>& bottomUp,
                                                    std::vector<LayoutRecord> records, const std::string& layoutPath) {
    std::vector<LayoutRecord> kept;
    kept.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const ImageView& view = *bottomUp[i];
        if (view.showsPastedPicture()) {
            const std::string name = firstFreeName(layoutPath, kPastedPictureFileName, fileExists);
            const std::string path = pathBeside(layoutPath, name);
            if (name.empty() || !view.fullSizeImage() || !writeNewFile(path, encodePng(*view.fullSizeImage()))) {
                writeDiagnostic(DiagnosticStream::Error, "%s: a pasted picture could not be written beside the layout\n",
                                layoutPath.c_str());
                continue;
            }
            records[i].path = path;
            records[i].quarterTurns = 0;
        }
        kept.push_back(std::move(records[i]));
    }
    return kept;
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
    std::vector<LayoutRecord> records = withPastedPicturesWritten(bottomUp, imageWindowRecords(bottomUp), path);
    if (consolidate) {
        ConsolidationPlan plan = planConsolidation(path, records, fileExists);
        // A copy that fails (its source is gone, its name is there already)
        // still leaves a record naming the file in the folder.
        for (const ImageCopy& copy : plan.copies) copyImage(copy);
        records = std::move(plan.records);
    }
    return file->commit(formatLayout(records, consolidate)) ? SaveOutcome::Saved : SaveOutcome::Unwritable;
}
