// The data object of a drag-out: one file, offered as a drop block in
// global memory.
#include <shlobj.h>

#include <cstring>

#include "base/ComObject_win.h"
#include "base/DroppedPaths_win.h"
#include "view/DragOut_win.h"

namespace {

// Receivers in other processes read the block, so it is shareable.
constexpr UINT kDropBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;

// A fresh copy of a block, for a receiver to own and free.
HGLOBAL copyBlock(HGLOBAL source) {
    // The size comes from the block itself, so the copy covers the header and the path list
    // without parsing either.
    const SIZE_T size = GlobalSize(source);
    HGLOBAL copy = GlobalAlloc(kDropBlockFlags, size);
    if (!copy) return nullptr;
    void* to = GlobalLock(copy);
    const void* from = GlobalLock(source);
    if (to && from) std::memcpy(to, from, size);
    if (from) GlobalUnlock(source);
    if (to) GlobalUnlock(copy);
    // A failed lock means nothing was copied, so the new block is freed here. The caller sees
    // either a filled block or null, with nothing left to clean up.
    if (!to || !from) {
        GlobalFree(copy);
        return nullptr;
    }
    return copy;
}

class FileDataObject final : public ComObject<FileDataObject, IDataObject, IID_IDataObject> {
public:
    // Takes ownership of `block`, which the destructor frees. The list holds the single format
    // that enumerators will copy.
    explicit FileDataObject(HGLOBAL block) : dropBlock(block), formats{fileDropFormat()} {}
    ~FileDataObject() { GlobalFree(dropBlock); }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium) return E_INVALIDARG;
        if (format->cfFormat != CF_HDROP || format->tymed != TYMED_HGLOBAL) return E_NOTIMPL;
        // The receiver frees what it gets, so handing out `dropBlock` itself would leave the next
        // request and the destructor with a dead handle.
        HGLOBAL copy = copyBlock(dropBlock);
        if (!copy) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        // Null here tells ReleaseStgMedium to free the global block itself, which makes the
        // receiver the owner of the copy.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return format && format->cfFormat == CF_HDROP ? S_OK : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // The out pointer is already null at this point, so a refused direction leaves the caller
        // no stale pointer to release.
        if (direction != DATADIR_GET) return E_NOTIMPL;
        *out = createFormatEnumerator(formats, 0);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    HGLOBAL dropBlock;  // owned; receivers get copies
    std::vector<FORMATETC> formats;
};

}  // namespace

// No target device, and index -1 for the whole content rather than one page of it.
FORMATETC fileDropFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

IDataObject* createFileDataObject(const std::string& path) {
    HGLOBAL block = newFileDropBlock(path);
    if (!block) return nullptr;
    IDataObject* object = createCounted<FileDataObject, IDataObject>(block);
    // Without an object the block still belongs to this function. Once one exists, its destructor
    // frees the block, and freeing it here as well would be a double free.
    if (!object) GlobalFree(block);
    return object;
}
