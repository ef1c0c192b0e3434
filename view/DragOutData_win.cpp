// The data object of a drag-out: one file, offered as a drop block in
// global memory.
#include <shlobj.h>

#include <cstring>

#include "base/ComObject_win.h"
#include "base/WideText_win.h"
#include "view/DragOut_win.h"

namespace {

// Receivers in other processes read the block, so it is shareable.
constexpr UINT kDropBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;
static_assert(sizeof(DROPFILES) == 20, "the file list follows a 20-byte header");

// The header, then the path in UTF-16, so any name reaches the receiver,
// and the empty name that ends the list.
HGLOBAL makeDropBlock(const std::string& path) {
    const std::wstring wide = toWide(path);
    HGLOBAL block = GlobalAlloc(kDropBlockFlags, sizeof(DROPFILES) + (wide.size() + 2) * sizeof(wchar_t));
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

// A fresh copy of a block, for a receiver to own and free.
HGLOBAL copyBlock(HGLOBAL source) {
    const SIZE_T size = GlobalSize(source);
    HGLOBAL copy = GlobalAlloc(kDropBlockFlags, size);
    if (!copy) return nullptr;
    void* to = GlobalLock(copy);
    const void* from = GlobalLock(source);
    if (to && from) std::memcpy(to, from, size);
    if (from) GlobalUnlock(source);
    if (to) GlobalUnlock(copy);
    if (!to || !from) {
        GlobalFree(copy);
        return nullptr;
    }
    return copy;
}

class FileDataObject final : public ComObject<FileDataObject, IDataObject, IID_IDataObject> {
public:
    explicit FileDataObject(HGLOBAL block) : dropBlock(block), formats{fileDropFormat()} {}
    ~FileDataObject() { GlobalFree(dropBlock); }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium) return E_INVALIDARG;
        if (format->cfFormat != CF_HDROP || format->tymed != TYMED_HGLOBAL) return E_NOTIMPL;
        HGLOBAL copy = copyBlock(dropBlock);
        if (!copy) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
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

FORMATETC fileDropFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

IDataObject* createFileDataObject(const std::string& path) {
    HGLOBAL block = makeDropBlock(path);
    if (!block) return nullptr;
    IDataObject* object = createCounted<FileDataObject, IDataObject>(block);
    if (!object) GlobalFree(block);
    return object;
}
