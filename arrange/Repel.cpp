#include "arrange/Repel.h"

#include "arrange/GroupOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZAVEL_REPEL_SSE2 1
#endif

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

// One pair term for a squared distance `d2` taken in double precision: for
// a divisor of at most kForce the rounded quotient never reaches the next
// integer (the gap to it is at least 1 / (kForce + divisor), far above the
// rounding error), so truncation gives the exact integer quotient; larger
// squared distances, exact or not, give 0 as they must. Every term is a
// whole number under 2^26, so sums of them stay exact in doubles.
double pairTerm(double dx, double dy) {
    const double d2 = dx * dx + dy * dy;
    return d2 == 0.0 ? double(kCoincidentForce) : double(static_cast<int64_t>(double(kForce) / d2));
}

#if ZAVEL_REPEL_SSE2
// pairTerm for two windows at once. No quotient exceeds kCoincidentForce, so
// truncating through 32-bit integers is exact.
__m128d pairTerms(__m128d dx, __m128d dy) {
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d d2 = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
    const __m128d quotient = _mm_div_pd(_mm_set1_pd(double(kForce)), _mm_max_pd(d2, one));
    const __m128d whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(quotient));
    return _mm_add_pd(whole, _mm_and_pd(_mm_cmpeq_pd(d2, _mm_setzero_pd()), one));
}
#endif

// Adds the pair terms of the windows begin .. end - 1 to the sums of the
// five candidate centres around (cx, cy).
void addPairTerms(const std::vector<double>& xs, const std::vector<double>& ys, std::size_t begin,
                  std::size_t end, double cx, double cy, double (&sums)[kCandidates]) {
    std::size_t j = begin;
#if ZAVEL_REPEL_SSE2
    const __m128d centreX = _mm_set1_pd(cx), centreY = _mm_set1_pd(cy), one = _mm_set1_pd(1.0);
    __m128d lanes[kCandidates];
    for (__m128d& lane : lanes) lane = _mm_setzero_pd();
    for (; j + 2 <= end; j += 2) {
        const __m128d dx = _mm_sub_pd(_mm_loadu_pd(&xs[j]), centreX);
        const __m128d dy = _mm_sub_pd(_mm_loadu_pd(&ys[j]), centreY);
        lanes[0] = _mm_add_pd(lanes[0], pairTerms(dx, dy));
        lanes[1] = _mm_add_pd(lanes[1], pairTerms(dx, _mm_sub_pd(dy, one)));
        lanes[2] = _mm_add_pd(lanes[2], pairTerms(dx, _mm_add_pd(dy, one)));
        lanes[3] = _mm_add_pd(lanes[3], pairTerms(_mm_add_pd(dx, one), dy));
        lanes[4] = _mm_add_pd(lanes[4], pairTerms(_mm_sub_pd(dx, one), dy));
    }
    for (int k = 0; k < kCandidates; ++k) {
        double pair[2];
        _mm_storeu_pd(pair, lanes[k]);
        sums[k] += pair[0] + pair[1];
    }
#endif
    for (; j < end; ++j) {
        const double dx = xs[j] - cx;
        const double dy = ys[j] - cy;
        for (int k = 0; k < kCandidates; ++k) sums[k] += pairTerm(dx - kMoveX[k], dy - kMoveY[k]);
    }
}

// The pair sums of the five candidate centres around (cx, cy) against every
// window but `self`.
Scores pairSums(const std::vector<double>& xs, const std::vector<double>& ys, std::size_t self, int cx, int cy) {
    double sums[kCandidates] = {};
    addPairTerms(xs, ys, 0, self, cx, cy, sums);
    addPairTerms(xs, ys, self + 1, xs.size(), cx, cy, sums);
    Scores scores;
    for (int k = 0; k < kCandidates; ++k) scores[k] = static_cast<int64_t>(sums[k]);
    return scores;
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
                // Every edge of the work area pushes, wherever on the desktop it lies.
                const int64_t x = int64_t(cx) + kMoveX[k];
                const int64_t y = int64_t(cy) + kMoveY[k];
                scores[k] += edgeTerm(x - workArea.left) + edgeTerm(y - workArea.top) + edgeTerm(workArea.right - x) +
                             edgeTerm(workArea.bottom - y);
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
