#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Geometry.h"

// Which windows a group operation touches, and the few measures every group
// operation takes of a window the same way.

// The list indices 0 .. count - 1 in list order, without `exclude`.
std::vector<std::size_t> windowsExcept(std::size_t count, std::optional<std::size_t> exclude);

// The centre of a window, halves truncating toward zero.
Point centreOf(const Rect& window);

// Width times height, in 64 bits: the area "Match Area" gives every image.
int64_t areaOf(const Rect& window);
