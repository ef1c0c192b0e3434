#include "transparency/WRegion_win.h"

#include <cstddef>

#include "base/GdiHandles_win.h"
#include "base/MessageBox_win.h"

namespace {

static_assert(sizeof(RegionPoint) == sizeof(POINT) && offsetof(RegionPoint, y) == offsetof(POINT, y),
              "polygon corners go to CreatePolygonRgn as they are");

void deleteRegion(void* region) { DeleteObject(static_cast<HRGN>(region)); }

// An empty region, made as the intersection of two rectangles that do not meet.
HRGN makeEmptyRegion() {
    HRGN base = CreateRectRgn(0, 0, 10, 10);
    GdiObject<HRGN> other(CreateRectRgn(20, 20, 40, 40));
    if (!base || !other.get()) {
        if (base) DeleteObject(base);
        return nullptr;
    }
    if (CombineRgn(base, base, other.get(), RGN_AND) != NULLREGION) {
        messageBox(nullptr, "Non-null base region", "WRegion::buildRegion", MB_OK);
    }
    return base;
}

}  // namespace

const char* buildRegion(WRegion& computation) {
    computation.region.reset();
    GdiObject<HRGN> base(makeEmptyRegion());
    if (!base.get()) return "CreateRectRgn";
    const RegionPolygons& polygons = computation.polygons;
    for (int i = 0; i < polygons.size(); ++i) {
        const RegionPolygon& polygon = polygons[i];
        GdiObject<HRGN> part(CreatePolygonRgn(reinterpret_cast<const POINT*>(polygon.points.get()), polygon.count,
                                          ALTERNATE));
        if (!part.get()) return "CreatePolygonRgn";
        const int mode = polygon.combine == RegionCombine::Or ? RGN_OR : RGN_XOR;
        if (CombineRgn(base.get(), base.get(), part.get(), mode) == ERROR) return "CombineRgn";
    }
    computation.region.reset(base.release(), deleteRegion);
    return nullptr;
}

const char* applyTo(WRegion& computation, HWND window) {
    HRGN region = static_cast<HRGN>(computation.region.get());
    if (!region) return nullptr;
    if (!SetWindowRgn(window, region, TRUE)) return "SetWindowRgn";
    computation.region.take();  // the window owns it from here on
    return nullptr;
}
