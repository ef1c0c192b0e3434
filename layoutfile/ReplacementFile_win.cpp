#include "layoutfile/ReplacementFile_win.h"

#include "layoutfile/LayoutPaths.h"

namespace {

constexpr const char* kTemporaryPrefix = "zav";

}  // namespace

ReplacementFile::ReplacementFile(std::string target, std::string temporary, FILE* openFile)
    : targetPath(std::move(target)), temporaryPath(std::move(temporary)), file(openFile) {}

ReplacementFile::~ReplacementFile() {
    if (file) std::fclose(file);
    if (!isCommitted) DeleteFileA(temporaryPath.c_str());
}

std::unique_ptr<ReplacementFile> ReplacementFile::create(const std::string& target) {
    // In the target's own folder, so the final move is a rename and never a
    // copy that could stop halfway.
    std::string folder = pathBeside(target, "");
    if (folder.empty()) folder = ".";
    char temporary[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), kTemporaryPrefix, 0, temporary) == 0) return nullptr;
    FILE* file = std::fopen(temporary, "w");
    if (!file) {
        DeleteFileA(temporary);
        return nullptr;
    }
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
    const DWORD targetAttributes = GetFileAttributesA(targetPath.c_str());
    if (targetAttributes != INVALID_FILE_ATTRIBUTES && (targetAttributes & FILE_ATTRIBUTE_READONLY)) return false;
    if (!MoveFileExA(temporaryPath.c_str(), targetPath.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
    isCommitted = true;
    return true;
}
