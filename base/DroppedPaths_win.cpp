/*
 * Converts between shell drop blocks and path strings: droppedPaths reads each path out of a drop,
 * and newFileDropBlock builds a block that holds one.
 */
#include "base/DroppedPaths_win.h"

#include <shlobj.h>

#include <cstring>

#include "base/FileDropBlock.h"
#include "base/WideText_win.h"

static_assert(sizeof(DROPFILES) == kFileDropHeaderBytes, "the file list follows a 20-byte header");

std::vector<std::string> droppedPaths(HDROP drop) {
    // The index 0xFFFFFFFF asks for the number of files instead of a path.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    paths.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the terminator, hence the + 1 below and the resize to what was
        // copied.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        const UINT copied = DragQueryFileW(drop, i, &path[0], length + 1);
        path.resize(copied);
        paths.push_back(fromWide(path));
    }
    return paths;
}

HGLOBAL newFileDropBlock(const std::string& path) {
    const std::wstring wide = toWide(path);
    // Two extra units end the path and the list: "a.gif" takes 20 + 7 * 2 = 34 bytes. The copy
    // below writes the first terminator, and GMEM_ZEROINIT supplies the second.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE,
                                sizeof(DROPFILES) + (wide.size() + 2) * sizeof(wchar_t));
    if (!block) return nullptr;
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    if (!header) {
        GlobalFree(block);
        return nullptr;
    }
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    return block;
}
