// The format enumerator a receiver asks the dragged data object for.
#include "base/ComObject_win.h"
#include "view/DragOut_win.h"

namespace {

class FormatEnumerator final : public ComObject<FormatEnumerator, IEnumFORMATETC, IID_IEnumFORMATETC> {
public:
    FormatEnumerator(const std::vector<FORMATETC>& list, size_t start) : formats(list), position(start) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* out, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        // Without a place for the count, only one entry may be asked for.
        if (count == 0 || !out || position >= formats.size() || (!fetched && count != 1)) return S_FALSE;
        ULONG copied = 0;
        while (copied < count && position < formats.size()) out[copied++] = formats[position++];
        if (fetched) *fetched = copied;
        return copied == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        if (count > formats.size() - position) return S_FALSE;
        position += count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override {
        if (!out) return E_POINTER;
        *out = createFormatEnumerator(formats, position);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::vector<FORMATETC> formats;
    size_t position;  // index of the next entry handed out
};

}  // namespace

IEnumFORMATETC* createFormatEnumerator(const std::vector<FORMATETC>& formats, size_t position) {
    return createCounted<FormatEnumerator, IEnumFORMATETC>(formats, position);
}
