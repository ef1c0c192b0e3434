#pragma once
#include <windows.h>
#include <ole2.h>

#include <cstddef>
#include <string>
#include <vector>

// Dragging an image's file out to the shell or another program as a file
// drop (CF_HDROP), through OLE drag and drop. Each object below is made
// with one reference that belongs to the caller, and destroys itself with
// everything it owns when its last reference is released.

enum class DragOutResult {
    None,    // cancelled, refused or failed
    Copied,  // the receiver copied the file
    Moved,   // the receiver reported any other effect: a move, or none at all
};

// Offers the file at `path` until the drag ends, then says what the receiver
// did. Returns at once with None when the drop block cannot be made.
DragOutResult dragOutFile(const std::string& path);

// The only format offered: CF_HDROP in global memory.
FORMATETC fileDropFormat();

// The data object offering `path` as a one-file drop; null when its memory
// cannot be had.
IDataObject* createFileDataObject(const std::string& path);

// The drop source of a drag led by whichever mouse button is down now (the
// left one first); the other button cancels. With neither down, the first
// question already drops.
IDropSource* createFileDropSource();

// An enumerator over its own copy of `formats`, starting at `position`.
IEnumFORMATETC* createFormatEnumerator(const std::vector<FORMATETC>& formats, size_t position);
