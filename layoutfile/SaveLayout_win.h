#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class ImageView;

constexpr const char* kCannotWriteCaption = "Zavel cannot write the file";
// The file name a pasted picture is saved under beside its layout, numbered
// "Clipboard Image (2).png" and on when taken.
constexpr const char* kPastedPictureFileName = "Clipboard Image.png";

// Asked before an existing file the save dialog never named is replaced;
// true lets the save go on.
using ReplaceQuestion = std::function<bool(const std::string& path)>;

// The question as the user sees it: a message box owned by `owner`.
ReplaceQuestion askBeforeReplacing(HWND owner);

enum class SaveOutcome {
    Saved,
    Declined,    // the user would not replace the file
    Unwritable,  // the layout file could not be written; nothing was copied
};

// Writes the layout of the image windows, given from the bottom of the stack
// the user sees to its top, to `path`, the path the save dialog gave, after giving it the layout extension if it has
// none (`path` then names the file written). With `consolidate`, copies the
// images into the layout's folder first and names the copies. A pasted
// picture is written beside the layout as a PNG file first. An existing
// file is replaced only when the new one is complete.
SaveOutcome saveLayoutFile(const std::vector<const ImageView*>& bottomUp, std::string& path, bool consolidate,
                           const ReplaceQuestion& mayReplace);
