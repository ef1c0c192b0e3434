#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "image/ImageData.h"

// Pictures and file names through the system's clipboard. What another
// program put there is untrusted: every block is read within the size the
// system gives for it, and a file list only once it is whole.

// The registered format under which programs exchange PNG files, alpha and all.
constexpr const wchar_t* kPngClipboardFormat = L"PNG";

struct ClipboardContent {
    std::vector<std::string> paths;  // file names (CF_HDROP), in their order
    ImagePtr picture;                // when there are none: the picture, if one decodes
};

// What a paste finds: the file names when the clipboard holds any, else a
// picture, from the first of "PNG" (which keeps alpha), CF_DIBV5 and
// CF_DIB that the clipboard holds. Empty when the clipboard stays busy
// through a few tries or holds none of them.
ClipboardContent readClipboard(HWND owner);

// Puts the picture on the clipboard as CF_DIBV5 (the version 5 bitmap of
// image/PackedDib.h) and as "PNG", and, unless `filePath` is empty, its
// file as CF_HDROP, in place of what it held. False when the clipboard
// stays busy through a few tries or takes none of them.
bool copyToClipboard(HWND owner, const ImageData& picture, const std::string& filePath);
