#include "layoutfile/ReplacementFile_win.h"

#include <string>

#include "base/LongPath_win.h"
#include "base/WideText_win.h"
#include "layoutfile/LayoutPaths.h"

namespace {

// Our temporary files are named so that they are known as ours: a save
// that was cut short (the program ended, the power went) leaves one, and
// the next save into that folder removes it.
constexpr const char* kTemporaryPrefix = "zavel-unsaved-";
constexpr const char* kTemporarySuffix = ".tmp";

// Removes what earlier saves left behind. A file another save is writing
// right now is open without leave to delete, so it stays.
// `folder` ends in its separator.
void removeStaleTemporaries(const std::string& folder) {
    WIN32_FIND_DATAW found;
    const std::string pattern = folder + kTemporaryPrefix + "*" + kTemporarySuffix;
    HANDLE search = FindFirstFileW(systemPath(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        DeleteFileW(systemPath(folder + fromWide(found.cFileName)).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A fresh temporary file in `folder`, opened for writing in text mode; its
// path in `path`. Null when none can be made.
FILE* createTemporary(const std::string& folder, std::string& path) {
    const unsigned long process = GetCurrentProcessId();
    for (unsigned long attempt = 0; attempt < 100; ++attempt) {
        path = folder + kTemporaryPrefix + std::to_string(process) + "-" + std::to_string(attempt) +
               kTemporarySuffix;
        // Made anew, never an existing file taken over.
        HANDLE made = CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (made == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return nullptr;
        }
        CloseHandle(made);
        FILE* file = _wfopen(systemPath(path).c_str(), L"w");
        if (!file) DeleteFileW(systemPath(path).c_str());
        return file;
    }
    return nullptr;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string target, std::string temporary, FILE* openFile)
    : targetPath(std::move(target)), temporaryPath(std::move(temporary)), file(openFile) {}

ReplacementFile::~ReplacementFile() {
    if (file) std::fclose(file);
    if (!isCommitted) DeleteFileW(systemPath(temporaryPath).c_str());
}

std::unique_ptr<ReplacementFile> ReplacementFile::create(const std::string& target) {
    // In the target's own folder, so the final move is a rename and never a
    // copy that could stop halfway.
    std::string folder = pathBeside(target, "");
    if (folder.empty()) folder = ".\\";
    removeStaleTemporaries(folder);
    std::string temporary;
    FILE* file = createTemporary(folder, temporary);
    if (!file) return nullptr;
    return std::unique_ptr<ReplacementFile>(new ReplacementFile(target, temporary, file));
}

bool ReplacementFile::commit(const std::string& text) {
    if (!file) return false;  // committed, or failed, once already
    const bool isWritten = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool isClosed = std::fclose(file) == 0;
    file = nullptr;
    if (!isWritten || !isClosed) return false;
    // Windows refuses to replace a read-only file; Wine replaces it, mark
    // and all. Asking first keeps the file and its mark everywhere.
    const DWORD targetAttributes = GetFileAttributesW(systemPath(targetPath).c_str());
    if (targetAttributes != INVALID_FILE_ATTRIBUTES && (targetAttributes & FILE_ATTRIBUTE_READONLY)) return false;
    if (!MoveFileExW(systemPath(temporaryPath).c_str(), systemPath(targetPath).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return false;
    }
    isCommitted = true;
    return true;
}
