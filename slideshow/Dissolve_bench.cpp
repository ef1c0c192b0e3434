// One dissolve frame of a 1024 x 768 screen, 24-bit, halfway through a
// dissolve of 64 frames, single-threaded. Peers on the same buffers: a plain
// per-byte loop of the same formula, and OpenCV's addWeighted (weights in
// floating point, rounded, so its values differ slightly from ours).
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include "slideshow/Dissolve.h"
#include "testsupport/ImageBuilders.h"
#include "testsupport/bench/BenchHarness.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFramesLog2 = 6;
constexpr int kStep = 32;

struct Pictures {
    ImagePtr from = random24(kWidth, kHeight, 1);
    ImagePtr to = random24(kWidth, kHeight, 2);
    ImagePtr frame = random24(kWidth, kHeight, 3);
};

Pictures& pictures() {
    static Pictures shared;
    return shared;
}

void reportBytes(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * int64_t(3) * kWidth * kHeight);
}

void BM_DissolveFrameOurs(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) {
        blendDissolveFrame(*p.from, *p.to, kStep, kFramesLog2, *p.frame);
        benchmark::ClobberMemory();
    }
    reportBytes(state);
}
BENCHMARK(BM_DissolveFrameOurs);

void BM_DissolveFramePlainLoop(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* from = p.from->rows[y];
            const uint8_t* to = p.to->rows[y];
            uint8_t* out = p.frame->rows[y];
            for (int i = 0; i < 3 * kWidth; ++i) {
                out[i] = static_cast<uint8_t>(from[i] + (((to[i] - from[i]) * kStep) >> kFramesLog2));
            }
        }
        benchmark::ClobberMemory();
    }
    reportBytes(state);
}
BENCHMARK(BM_DissolveFramePlainLoop);

void BM_DissolveFrameOpenCvAddWeighted(benchmark::State& state) {
    keepOpenCvOnOneThread();
    Pictures& p = pictures();
    const cv::Mat from = openCvView(*p.from);
    const cv::Mat to = openCvView(*p.to);
    cv::Mat frame = openCvView(*p.frame);
    const double weight = double(kStep) / (1 << kFramesLog2);
    for (auto _ : state) {
        cv::addWeighted(from, 1.0 - weight, to, weight, 0.0, frame);
        benchmark::ClobberMemory();
    }
    reportBytes(state);
}
BENCHMARK(BM_DissolveFrameOpenCvAddWeighted);

}  // namespace
