#include "arrange/Repel.h"

#include "arrange/GroupOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int64_t kForce = 60000000;
// Two windows centred on one point push harder than any two a pixel apart,
// so one of them always moves off.
constexpr int64_t kCoincidentForce = kForce + 1;
constexpr int kCandidates = 5;
// Stay first, so that it wins every tie; then down, up, left, right.
constexpr int kMoveX[kCandidates] = {0, 0, 0, -1, 1};
constexpr int kMoveY[kCandidates] = {0, 1, -1, 0, 0};

using Scores = std::array<int64_t, kCandidates>;

// Every score is a sum of these quotients in 64 bits: dozens of windows on
// one spot, or a centre tens of thousands of pixels away, would wrap a
// 32-bit sum and send windows the wrong way.
int64_t edgeTerm(int64_t distance) {
    const int64_t a = std::max<int64_t>(1, distance < 0 ? -distance : distance);
    return a > kForce ? 0 : kForce / (a * a);  // beyond, the quotient is 0 and the square could overflow
}

// The pair sums of the five candidate centres around (cx, cy) against every
// window but `self`. The quotients are taken in double precision: for a
// divisor of at most kForce the rounded quotient never reaches the next
// integer (the gap to it is at least 1 / (kForce + divisor), far above the
// rounding error), so truncation gives the exact integer quotient; larger
// squared distances, exact or not, give 0 as they must.
Scores pairSums(const std::vector<double>& xs, const std::vector<double>& ys, std::size_t self, int cx, int cy) {
    const double force = double(kForce);
    int64_t stay = 0, down = 0, up = 0, left = 0, right = 0;
    const auto term = [force](double dx, double dy) {
        const double d2 = dx * dx + dy * dy;
        return d2 == 0.0 ? kCoincidentForce : static_cast<int64_t>(force / d2);
    };
    const auto accumulate = [&](std::size_t begin, std::size_t end) {
        for (std::size_t j = begin; j < end; ++j) {
            const double dx = xs[j] - cx;
            const double dy = ys[j] - cy;
            stay += term(dx, dy);
            down += term(dx, dy - 1);
            up += term(dx, dy + 1);
            left += term(dx + 1, dy);
            right += term(dx - 1, dy);
        }
    };
    accumulate(0, self);
    accumulate(self + 1, xs.size());
    return {stay, down, up, left, right};
}

}  // namespace

std::vector<WindowMove> forcePass(std::vector<Rect>& windows, const Rect& workArea, ForceMode mode) {
    std::vector<double> xs(windows.size()), ys(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Point centre = centreOf(windows[i]);
        xs[i] = centre.x;
        ys[i] = centre.y;
    }
    std::vector<WindowMove> moves;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const int cx = static_cast<int>(xs[i]);
        const int cy = static_cast<int>(ys[i]);
        Scores scores = pairSums(xs, ys, i, cx, cy);
        int best = 0;
        for (int k = 0; k < kCandidates; ++k) {
            if (mode == ForceMode::Repel) {
                // Left and top from screen coordinate 0, right and bottom from the work area.
                const int64_t x = int64_t(cx) + kMoveX[k];
                const int64_t y = int64_t(cy) + kMoveY[k];
                scores[k] += edgeTerm(x) + edgeTerm(y) + edgeTerm(workArea.right - x) + edgeTerm(workArea.bottom - y);
            }
            const bool isBetter = mode == ForceMode::Repel ? scores[k] < scores[best] : scores[k] > scores[best];
            if (isBetter) best = k;
        }
        if (best == 0) continue;
        Rect& moved = windows[i];
        moved = {moved.left + kMoveX[best], moved.top + kMoveY[best], moved.right + kMoveX[best],
                 moved.bottom + kMoveY[best]};
        // Re-measured, not stepped: with halves truncating toward zero, a
        // window whose centre is on screen coordinate 0 can move a pixel
        // while its centre stays put.
        const Point centre = centreOf(moved);
        xs[i] = centre.x;
        ys[i] = centre.y;
        moves.push_back({i, moved});
    }
    return moves;
}

std::vector<WindowMove> forceLayout(std::vector<Rect>& windows, const Rect& workArea, ForceMode mode,
                                    const std::function<bool()>& keepGoing) {
    std::vector<WindowMove> moves;
    for (int pass = 0; pass < kForcePasses; ++pass) {
        if (keepGoing && !keepGoing()) break;
        const std::vector<WindowMove> passMoves = forcePass(windows, workArea, mode);
        if (passMoves.empty()) break;
        moves.insert(moves.end(), passMoves.begin(), passMoves.end());
    }
    return moves;
}
