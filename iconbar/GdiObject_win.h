#pragma once
#include <windows.h>

// A GDI object we created and must delete, unless we hand it over.
template <typename Handle>
class GdiObject {
public:
    explicit GdiObject(Handle h = nullptr) : handle(h) {}
    ~GdiObject() {
        if (handle) DeleteObject(handle);
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    Handle get() const { return handle; }
    Handle release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    Handle handle;
};

// An object selected into a device context; the object it displaced goes
// back on every path.
class SelectedObject {
public:
    SelectedObject(HDC target, HGDIOBJ object) : dc(target), displaced(SelectObject(target, object)) {}
    ~SelectedObject() {
        if (displaced) SelectObject(dc, displaced);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc;
    HGDIOBJ displaced;
};
