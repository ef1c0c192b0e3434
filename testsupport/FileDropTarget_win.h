#pragma once
#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "base/ComObject_win.h"

// A drop target that takes file drops (CF_HDROP) with the effect it was
// told to choose, as a folder window does. With a destination folder, a
// move really moves the files there before the drop returns, as the shell
// does. Made with one reference, like every COM object of ours.
class FileDropTarget final : public ComObject<FileDropTarget, IDropTarget, IID_IDropTarget> {
public:
    FileDropTarget(DWORD chosenEffect, std::string destinationFolder);
    ~FileDropTarget();

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

    // Every path of every drop so far, in order.
    const std::vector<std::string>& droppedPaths() const { return paths; }
    // The data object of the last drop, kept with one reference of ours:
    // the caller releases it and sees how many references were left.
    IDataObject* takeKeptData();

private:
    DWORD chosen;
    std::string destination;  // empty: a move leaves the files where they are
    bool offersFiles = false;
    std::vector<std::string> paths;
    IDataObject* kept = nullptr;  // one reference held, or null
};
