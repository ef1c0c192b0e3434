#pragma once
#include <windows.h>
#include <unknwn.h>

#include <new>
#include <utility>

// The reference counting every small COM object of ours shares. `Derived`
// implements `Interface` (whose identifier is `ownIid`) and is final, so
// the last Release deletes it through its own type.
template <typename Derived, typename Interface, const IID& ownIid>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, ownIid)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references);
        if (left == 0) delete static_cast<Derived*>(this);
        return static_cast<ULONG>(left);
    }

protected:
    ComObject() = default;
    ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

private:
    LONG references = 0;
};

// Makes an object and takes the caller's one reference; null without memory.
template <typename Object, typename Interface, typename... Arguments>
Interface* createCounted(Arguments&&... arguments) {
    Object* object = new (std::nothrow) Object(std::forward<Arguments>(arguments)...);
    if (object) object->AddRef();
    return object;
}
