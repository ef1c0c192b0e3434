#pragma once
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

// A file written beside the one it is to replace, which takes the old one's
// place only once it is complete: until then, and whenever writing fails,
// the old file stays as it was. Made by `create`; an object that is never
// committed removes its temporary file.
class ReplacementFile {
public:
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Null when no file can be created in the target's folder.
    static std::unique_ptr<ReplacementFile> create(const std::string& target);

    // Writes `text` in text mode (line ends become CR LF), closes the file
    // and puts it in the target's place. False, with the target untouched
    // and the temporary file gone, when any step fails or the target is
    // read-only.
    bool commit(const std::string& text);

private:
    ReplacementFile(std::string target, std::string temporary, FILE* file);

    std::string targetPath;
    std::string temporaryPath;
    FILE* file;  // open until the commit closes it
    bool isCommitted = false;
};
