#pragma once
#include <climits>
#include <cstdint>

#include "base/Geometry.h"
#include "base/SharedSettings.h"

// Where an image window goes and how big it gets when it zooms, resizes or
// turns. Screen coordinates unless a function says client.

// A window is never smaller than this on either side; a smaller image sits
// at its top-left corner.
constexpr int kMinimumWindowSide = 16;
// A corner resize never makes the window smaller than this on either side.
constexpr int kMinimumResizeSide = 32;

// An anchor coordinate that names no point: that axis is centred instead.
// Every other value is a place on the screen, negative ones included (a
// monitor left of or above the primary lies at negative coordinates).
constexpr int kNoAnchor = INT_MIN;

// The client size of a window showing an image of this size.
Size windowSizeFor(Size image);

// The anchor of a zoom click, moved at least 16 pixels inside the work area
// (wherever its origin lies), so the window it places can still be reached.
Point clampZoomAnchor(Point anchor, const Rect& workArea);

// The top-left of a window of `size` that keeps the image point under
// `anchor` (seen in `window`) under it.
Point keepAnchorInPlace(Point anchor, const Rect& window, Size size);

// The top-left of a window of `size` centred on `window`'s centre.
Point centreOn(const Rect& window, Size size);

// The top-left of an image at actual size: each axis keeps the anchor in
// place, or is centred in the work area when its anchor coordinate is
// kNoAnchor. A window shown at actual size may leave the screen, but at
// least 16 pixels of the part the system can place (32767 on a side) stay
// inside the work area, so even the widest image can be reached.
Point fullSizeOrigin(Point anchor, const Rect& window, Size size, const Rect& workArea);

// A reduced window whose top-left is `origin`: moved back so that at least 16
// pixels of it stay inside the work area on each side.
Point keepThumbnailReachable(Point origin, Size size, const Rect& workArea);

// The top-left of a window of `size` replacing `window` after a drop at
// `drop`: the corner of `window` nearest the drop stays in place, and at
// least 8 pixels stay inside the work area.
Point keepNearestCorner(Point drop, const Rect& window, Size size, const Rect& workArea);


// A window showing an image of `shown` after a quarter turn: the turned
// size, centred where `window` was centred.
Rect turnedWindow(const Rect& window, Size shown);

// The largest size of the image's aspect inside `box`. Sides never fall
// below 1.
Size fitToAspect(Size image, Size box);

// The client size a corner resize asks for with the pointer at `client`: at
// least 32 x 32, and of the image's aspect when `keepAspect`. Where the
// aspect would take a side below 32, the minimum wins.
Size cornerResizeSize(Point client, Size image, bool keepAspect);

// The size of the image's aspect covering about `area` pixels, one pixel
// narrower and lower than the exact fit. Sides never fall below 1.
Size matchAreaSize(Size image, int64_t area);

// What a plain click on a window does to its zoom.
struct ZoomState {
    bool isResized = false;  // the window shows its derived image
    int zoomFactor = 0;      // divisor of the derived image; 0 for a size of its own
    Size full;               // the full-size image
    Size derived;            // the reduced or resized copy; 0 x 0 when there is none
    int ownerFactor = kDefaultZoomFactor;  // the group divisor
};

enum class ZoomAction { ShowFullSize, ZoomOut };

struct ZoomClickStep {
    ZoomAction action = ZoomAction::ShowFullSize;
    int factor = 0;  // for ZoomOut: the divisor, or 0 to show the derived image again
};

// Actual size becomes the thumbnail and back. A size of its own under 45 %
// of the full area is remembered: the click after actual size returns to
// it. From a larger custom size the click goes to whichever of actual size
// and the standard thumbnail is further away in area.
ZoomClickStep chooseZoomClick(const ZoomState& state);
