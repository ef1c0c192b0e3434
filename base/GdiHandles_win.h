#pragma once
#include <windows.h>

// Owners for the GDI handles the program makes. The Win32 call stays at the
// call site; the wrapper only guarantees the release on every path.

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
    // Deletes the object held, if any, and holds `h` instead.
    void reset(Handle h) {
        if (handle) DeleteObject(handle);
        handle = h;
    }
    Handle release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    Handle handle;
};

// A window's device context from GetDC: ReleaseDC needs the window too.
class WindowDC {
public:
    explicit WindowDC(HWND target) : window(target), dc(GetDC(target)) {}
    ~WindowDC() {
        if (dc) ReleaseDC(window, dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc; }

private:
    HWND window;
    HDC dc;
};

// A device context we created with CreateDCW or CreateCompatibleDC.
class OwnedDC {
public:
    explicit OwnedDC(HDC created) : dc(created) {}
    ~OwnedDC() {
        if (dc) DeleteDC(dc);
    }
    OwnedDC(const OwnedDC&) = delete;
    OwnedDC& operator=(const OwnedDC&) = delete;
    HDC get() const { return dc; }

private:
    HDC dc;
};

// An object selected into a device context; the one it displaced goes back.
class SelectedObject {
public:
    SelectedObject(HDC target, HGDIOBJ object) : dc(target), displaced(SelectObject(target, object)) {}
    ~SelectedObject() {
        if (displaced && displaced != HGDI_ERROR) SelectObject(dc, displaced);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc;
    HGDIOBJ displaced;
};
