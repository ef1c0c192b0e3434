#include "arrange/ArrangeWindows_win.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>

static_assert(RAND_MAX == kRandomMax, "the placements assume draws of 0 .. 32767");

std::vector<Rect> readWindowRects(const std::vector<HWND>& windows) {
    std::vector<Rect> rects(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        RECT r{};
        GetWindowRect(windows[i], &r);
        rects[i] = {r.left, r.top, r.right, r.bottom};
    }
    return rects;
}

// Without SWP_NOZORDER and SWP_NOACTIVATE every call raises and activates its
// window: that is how the shuffle reaches the stacking order.
void applyPlacements(const std::vector<HWND>& windows, const Placements& placements) {
    for (const Placement& p : placements) {
        SetWindowPos(windows[p.index], HWND_TOP, p.origin.x, p.origin.y, 0, 0, SWP_NOSIZE);
    }
}

// A call makes up to five one-pixel moves per window; the screen only shows
// where each ends, so each window is moved once, all in one batch, which
// keeps a key repeat short with many windows open.
void applyMoves(const std::vector<HWND>& windows, const std::vector<WindowMove>& moves) {
    std::vector<std::size_t> order;
    std::vector<const Rect*> last(windows.size(), nullptr);
    for (const WindowMove& move : moves) {
        if (!last[move.index]) order.push_back(move.index);
        last[move.index] = &move.to;
    }
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    HDWP batch = BeginDeferWindowPos(static_cast<int>(order.size()));
    for (std::size_t i : order) {
        if (batch) batch = DeferWindowPos(batch, windows[i], nullptr, last[i]->left, last[i]->top, 0, 0, flags);
    }
    if (batch && EndDeferWindowPos(batch)) return;
    // No memory for the batch (a failed one is dropped whole): one at a time.
    for (std::size_t i : order) SetWindowPos(windows[i], nullptr, last[i]->left, last[i]->top, 0, 0, flags);
}

RandomSource clockSeededRandom() {
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    std::srand(clockSeed(nowMs / 1000, static_cast<int>(nowMs % 1000)));
    return [] { return std::rand(); };
}

