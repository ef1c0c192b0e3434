#include "transparency/WRegion_win.h"

#include <cstddef>

#include "app/SystemError_win.h"

namespace {

static_assert(sizeof(RegionPoint) == sizeof(POINT) && offsetof(RegionPoint, y) == offsetof(POINT, y),
              "polygon corners go to CreatePolygonRgn as they are");

void deleteRegion(void* region) { DeleteObject(static_cast<HRGN>(region)); }

// A region we made and must delete unless we hand it over.
class OwnedRegion {
public:
    explicit OwnedRegion(HRGN h) : handle(h) {}
    ~OwnedRegion() {
        if (handle) DeleteObject(handle);
    }
    OwnedRegion(const OwnedRegion&) = delete;
    OwnedRegion& operator=(const OwnedRegion&) = delete;
    HRGN get() const { return handle; }
    HRGN release() {
        HRGN h = handle;
        handle = nullptr;
        return h;
    }

private:
    HRGN handle;
};

// An empty region, made as the intersection of two rectangles that do not meet.
HRGN makeEmptyRegion() {
    HRGN base = CreateRectRgn(0, 0, 10, 10);
    OwnedRegion other(CreateRectRgn(20, 20, 40, 40));
    if (!base || !other.get()) {
        if (base) DeleteObject(base);
        return nullptr;
    }
    if (CombineRgn(base, base, other.get(), RGN_AND) != NULLREGION) {
        MessageBoxA(nullptr, "Non-null base region", "WRegion::buildRegion", MB_OK);
    }
    return base;
}

}  // namespace

bool buildRegion(WRegion& computation) {
    computation.region.reset();
    OwnedRegion base(makeEmptyRegion());
    if (!base.get()) {
        reportSystemError("CreateRectRgn");
        return false;
    }
    const RegionPolygons& polygons = computation.polygons;
    for (int i = 0; i < polygons.size(); ++i) {
        const RegionPolygon& polygon = polygons[i];
        OwnedRegion part(CreatePolygonRgn(reinterpret_cast<const POINT*>(polygon.points.get()), polygon.count,
                                          ALTERNATE));
        if (!part.get()) {
            reportSystemError("CreatePolygonRgn");
            return false;
        }
        const int mode = polygon.combine == RegionCombine::Or ? RGN_OR : RGN_XOR;
        if (CombineRgn(base.get(), base.get(), part.get(), mode) == ERROR) {
            reportSystemError("CombineRgn");
            return false;
        }
    }
    computation.region.reset(base.release(), deleteRegion);
    return true;
}

void applyTo(WRegion& computation, HWND window) {
    HRGN region = static_cast<HRGN>(computation.region.get());
    if (!region) return;
    if (SetWindowRgn(window, region, TRUE)) {
        computation.region.take();  // the window owns it from here on
    } else {
        reportSystemError("SetWindowRgn");
    }
}
