// One call of the force layout (five one-pixel passes) over 200 windows on
// a 1920 x 1080 work area, repel and attract. Peer: a plain reference kept
// below that recomputes every candidate's score from scratch, reading each
// other window's rectangle again for every candidate and dividing in 64-bit
// integers, as the layout has always been described. Both must give the
// same moves. The Time column is ours; the counters give both in processor
// milliseconds and the reference's time over ours (above 1: we are faster).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "arrange/Repel.h"
#include "testsupport/bench/BenchHarness.h"

namespace {

const Rect kWorkArea{0, 0, 1920, 1080};

std::vector<Rect> randomWindows(int count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 1920), y(0, 1080), side(40, 320);
    std::vector<Rect> windows;
    for (int i = 0; i < count; ++i) {
        const int cx = x(random), cy = y(random), w = side(random), h = side(random);
        windows.push_back({cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h});
    }
    return windows;
}

uint64_t referenceTerm(int64_t a) {
    const uint64_t squared = uint64_t(a * a);
    return squared == 0 ? 60000001u : 60000000u / squared;
}

std::vector<WindowMove> referenceLayout(std::vector<Rect>& windows, const Rect& work, ForceMode mode) {
    const int dx[5] = {0, 0, 0, -1, 1}, dy[5] = {0, 1, -1, 0, 0};
    std::vector<WindowMove> moves;
    for (int pass = 0; pass < 5; ++pass) {
        bool didMove = false;
        for (std::size_t w = 0; w < windows.size(); ++w) {
            uint64_t best = 0;
            int bestIndex = 0;
            for (int k = 0; k < 5; ++k) {
                const Rect self = windows[w];  // read afresh, as from the system
                const int64_t cx = (self.left + self.right) / 2 + dx[k], cy = (self.top + self.bottom) / 2 + dy[k];
                uint64_t score = 0;
                for (std::size_t v = 0; v < windows.size(); ++v) {
                    if (v == w) continue;
                    const Rect other = windows[v];
                    const int64_t ox = (other.left + other.right) / 2 - cx, oy = (other.top + other.bottom) / 2 - cy;
                    const uint64_t squared = uint64_t(ox * ox + oy * oy);
                    score += squared == 0 ? 60000001u : 60000000u / squared;
                }
                if (mode == ForceMode::Repel) {
                    for (int64_t a : {cx, cy, work.right - cx, work.bottom - cy}) {
                        score += referenceTerm(a == 0 ? 1 : a);
                    }
                }
                if (k == 0 || (mode == ForceMode::Repel ? score < best : score > best)) {
                    best = score;
                    bestIndex = k;
                }
            }
            if (bestIndex == 0) continue;
            Rect& r = windows[w];
            r = {r.left + dx[bestIndex], r.top + dy[bestIndex], r.right + dx[bestIndex], r.bottom + dy[bestIndex]};
            moves.push_back({w, r});
            didMove = true;
        }
        if (!didMove) break;
    }
    return moves;
}

bool sameMoves(const std::vector<WindowMove>& a, const std::vector<WindowMove>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].index != b[i].index || a[i].to != b[i].to) return false;
    }
    return true;
}

void BM_ForceLayout(benchmark::State& state) {
    const ForceMode mode = state.range(0) == 0 ? ForceMode::Repel : ForceMode::Attract;
    const std::vector<Rect> start = randomWindows(200);
    std::size_t moveCount = 0;
    CpuLaps laps(state);
    for (auto _ : state) {
        std::vector<Rect> ours = start;
        std::vector<WindowMove> moves;
        laps.time("ours", [&] { moves = forceLayout(ours, kWorkArea, mode, nullptr); });
        benchmark::DoNotOptimize(moves.data());

        state.PauseTiming();
        std::vector<Rect> theirs = start;
        std::vector<WindowMove> expected;
        laps.time("reference", [&] { expected = referenceLayout(theirs, kWorkArea, mode); });
        if (!sameMoves(moves, expected)) state.SkipWithError("the layout differs from the reference");
        moveCount = moves.size();
        state.ResumeTiming();
    }
    laps.report(state);
    state.counters["moves"] = double(moveCount);
    state.counters["reference_over_ours"] = laps.perIteration("reference") / laps.perIteration("ours");
}

}  // namespace

BENCHMARK(BM_ForceLayout)->ArgName("attract")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
