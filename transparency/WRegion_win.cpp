/*
 * Turns the polygons of a finished computation into a Win32 region and gives it to a window.
 * buildRegion breaks the polygons into rectangles, packs them into one data block for
 * ExtCreateRegion and stores the result in the computation; applyTo, called after it, passes
 * ownership to the window. Guards free the handles in between on early returns, and failures come
 * back as the name of the step.
 */
#include "transparency/WRegion_win.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "base/GdiHandles_win.h"
#include "base/MessageBox_win.h"
#include "transparency/RegionRectangles.h"

namespace {

static_assert(sizeof(RegionRect) == sizeof(RECT) && offsetof(RegionRect, top) == offsetof(RECT, top) &&
                  offsetof(RegionRect, right) == offsetof(RECT, right) &&
                  offsetof(RegionRect, bottom) == offsetof(RECT, bottom),
              "region rectangles go to ExtCreateRegion as they are");

// Has the void pointer signature the handle stores, so WRegion.h needs no Windows types.
void deleteRegion(void* region) { DeleteObject(static_cast<HRGN>(region)); }

// An empty region, made as the intersection of two rectangles that do not meet.
HRGN makeEmptyRegion() {
    HRGN base = CreateRectRgn(0, 0, 10, 10);
    GdiObject<HRGN> other(CreateRectRgn(20, 20, 40, 40));
    // Only `other` is guarded; `base` is the return value, so it is deleted by hand here.
    if (!base || !other.get()) {
        if (base) DeleteObject(base);
        return nullptr;
    }
    if (CombineRgn(base, base, other.get(), RGN_AND) != NULLREGION) {
        messageBox(nullptr, "Non-null base region", "WRegion::buildRegion", MB_OK);
    }
    return base;
}

// The region of the rectangles, made in one call: a polygon region per
// outline combined one by one costs the system a pass over the whole region
// built so far for every outline.
HRGN makeRectangleRegion(const RegionRectangles& rectangles) {
    const size_t rectBytes = sizeof(RECT) * static_cast<size_t>(rectangles.size());
    // The header takes 32 bytes and a rectangle 16, so three rectangles need 80.
    const size_t size = sizeof(RGNDATAHEADER) + rectBytes;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
    if (!buffer) {
        // The nothrow allocation does not promise a last error, and the caller's report relies on
        // one.
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    RGNDATAHEADER header = {};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rectangles.size());
    header.nRgnSize = static_cast<DWORD>(rectBytes);
    for (int i = 0; i < rectangles.size(); ++i) {
        const RECT rect = {rectangles[i].left, rectangles[i].top, rectangles[i].right, rectangles[i].bottom};
        // The box starts at the first rectangle and grows: {5, 5, 25, 8} and {5, 8, 8, 22} give
        // {5, 5, 25, 22}. Without rectangles it stays all zero.
        if (i == 0) {
            header.rcBound = rect;
        } else {
            UnionRect(&header.rcBound, &header.rcBound, &rect);
        }
    }
    std::memcpy(buffer.get(), &header, sizeof header);
    if (rectBytes > 0) std::memcpy(buffer.get() + sizeof header, rectangles.data(), rectBytes);
    return ExtCreateRegion(nullptr, static_cast<DWORD>(size), reinterpret_cast<const RGNDATA*>(buffer.get()));
}

}  // namespace

const char* buildRegion(WRegion& computation) {
    computation.region.reset();
    GdiObject<HRGN> base(makeEmptyRegion());
    if (!base.get()) return "CreateRectRgn";
    RegionRectangles rectangles;
    if (!rectangles.buildFrom(computation.polygons)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return "RegionRectangles::buildFrom";
    }
    GdiObject<HRGN> shape(makeRectangleRegion(rectangles));
    if (!shape.get()) return "ExtCreateRegion";
    if (CombineRgn(base.get(), base.get(), shape.get(), RGN_OR) == ERROR) return "CombineRgn";
    // Stored only after the last step that can fail, so an error leaves the computation without a
    // region.
    computation.region.reset(base.release(), deleteRegion);
    return nullptr;
}

const char* applyTo(WRegion& computation, HWND window) {
    HRGN region = static_cast<HRGN>(computation.region.get());
    if (!region) return nullptr;
    // If this fails the computation still owns the region and frees it; giving it up before the
    // call would leak it.
    if (!SetWindowRgn(window, region, TRUE)) return "SetWindowRgn";
    computation.region.take();  // the window owns it from here on
    return nullptr;
}
