/*
 * Acts as a file drop target that records paths and answers with a preset effect. DragEnter()
 * finds out whether the data offers files and DragOver() repeats that answer, while Drop() asks
 * the data itself. The data object of the last drop stays referenced until takeKeptData(), the
 * next drop or the destructor.
 */
#include "base/DroppedPaths_win.h"
#include "base/LongPath_win.h"
#include "testsupport/FileDropTarget_win.h"

#include <shellapi.h>

FileDropTarget::FileDropTarget(DWORD chosenEffect, std::string destinationFolder)
    : chosen(chosenEffect), destination(std::move(destinationFolder)) {}

FileDropTarget::~FileDropTarget() {
    if (kept) kept->Release();
}

HRESULT FileDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    offersFiles = data && data->QueryGetData(&format) == S_OK;
    *effect = offersFiles ? (*effect & chosen) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT FileDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    *effect = offersFiles ? (*effect & chosen) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT FileDropTarget::DragLeave() { return S_OK; }

HRESULT FileDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (!data || data->GetData(&format, &medium) != S_OK) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    for (const std::string& path : ::droppedPaths(static_cast<HDROP>(medium.hGlobal))) {
        paths.push_back(path);
        if (chosen == DROPEFFECT_MOVE && !destination.empty()) {
            // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole
            // path is the name.
            const std::string name = path.substr(path.find_last_of("\\/") + 1);
            MoveFileW(systemPath(path).c_str(), systemPath((destination + "\\" + name)).c_str());
        }
    }
    // The receiver owns the medium after GetData and has to free it.
    ReleaseStgMedium(&medium);
    if (kept) kept->Release();
    kept = data;
    kept->AddRef();
    *effect = *effect & chosen;
    return S_OK;
}

IDataObject* FileDropTarget::takeKeptData() {
    // The reference passes to the caller; clearing the member keeps the destructor from releasing
    // it again. Null when nothing is kept.
    IDataObject* data = kept;
    kept = nullptr;
    return data;
}
