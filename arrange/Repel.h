#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "base/Geometry.h"

// The force layout: image windows push each other apart and away from the
// screen edges (repel), or pull together (attract), one pixel at a time.

enum class ForceMode { Repel, Attract };

// One window moved by one pixel: its list index and its new rectangle.
struct WindowMove {
    std::size_t index = 0;
    Rect to;
};

// A call makes at most this many passes; the key repeat supplies the rest.
constexpr int kForcePasses = 5;

// One pass over `windows` in list order: each window takes the best of
// staying or moving one pixel down, up, left or right, seeing the moves
// made before it in this pass. `windows` is updated; the moves come back
// in the order made.
std::vector<WindowMove> forcePass(std::vector<Rect>& windows, const Rect& workArea, ForceMode mode);

// Up to kForcePasses passes, stopping after a pass that moves nothing, or
// before a pass when `keepGoing` (if given) says the key has been let go.
// Every move of every pass, in order.
std::vector<WindowMove> forceLayout(std::vector<Rect>& windows, const Rect& workArea, ForceMode mode,
                                    const std::function<bool()>& keepGoing);
