/*
 * Sorts a press into a zone of the window from its client position, and tells from the press and
 * current points whether the pointer has travelled far enough for each gesture. Every function
 * depends on its arguments alone.
 */
#include "view/MouseZones.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kCornerSide = 12;  // the corner holds the last 11 columns and rows
constexpr int kStripHeight = 12;
constexpr int kClickSlop = 4;  // pixels a click may wander
constexpr int kRotateSlop = 16;
constexpr int kRightDragSlop = 5;
constexpr int kSplashSideMargin = 10;  // left and right
constexpr int kSplashEndMargin = 16;   // top and bottom

// Each axis is compared by itself and strictly: with a slop of 4, moving 4 right and 4 down is
// still within it.
bool isBeyond(Point press, Point now, int slop) {
    return std::abs(now.x - press.x) > slop || std::abs(now.y - press.y) > slop;
}

}  // namespace

MouseZone zoneAt(Point client, Size clientSize) {
    // Tested before the strip, since in a small window the two overlap and the corner must win.
    if (clientSize.width - client.x < kCornerSide && clientSize.height - client.y < kCornerSide) {
        return MouseZone::ResizeCorner;
    }
    // Integer division: at width 600 the distance from 300 must be under 100, so x runs from 201
    // to 399.
    if (client.y < kStripHeight && std::abs(client.x - clientSize.width / 2) < clientSize.width / 6) {
        return MouseZone::RotateStrip;
    }
    return MouseZone::Move;
}

bool isSplashHotSpot(Point client, Size clientSize) {
    return std::min(client.x, clientSize.width - client.x) > kSplashSideMargin &&
           std::min(client.y, clientSize.height - client.y) > kSplashEndMargin;
}

bool hasLeftClickDistance(Point press, Point now) { return isBeyond(press, now, kClickSlop); }

bool hasRotateDistance(Point press, Point now) { return std::abs(now.x - press.x) > kRotateSlop; }

bool hasRightDragDistance(Point press, Point now) { return isBeyond(press, now, kRightDragSlop); }
