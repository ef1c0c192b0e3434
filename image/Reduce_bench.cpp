// Zoom-out against its peers on one machine in one run, single-threaded:
// 4000 x 3000 (a photo) and 1600 x 1200 (a screen), 24-bit, 8-bit and 32-bit
// (premultiplied with alpha), by 2, 3 and 8. Peers: OpenCV's cv::resize with
// INTER_AREA, which takes the same integer box, on 24- and 32-bit sources
// (three and four channels); Pillow's Image.reduce through
// Pillow_bench.py (an 8-bit source is first converted to RGB, as part of the
// job: Pillow reduces no palette images).
//
// Each "Kept" line times our reduction into an output made once and reused,
// and in the same loop our portable scalar kernel and OpenCV, also writing
// into kept outputs; Pillow makes a new image every call. The Time and CPU
// columns are ours; the counters give every figure in processor
// milliseconds and the peers' times over ours (above 1: we are faster).
// "Fresh" lines time the public entry point, which allocates the output
// every time; the allocator hands back the block it just freed, so these pay
// no first touch of new pages (a 36 MB turn does, see Rotate_bench.cpp).
#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <string>

#include "image/Reduce.h"
#include "testsupport/ImageBuilders.h"
#include "testsupport/bench/BenchHarness.h"

namespace {

struct Job {
    PictureSize size;
    int bitCount, factor;
};

void label(benchmark::State& state, const Job& job) {
    state.SetLabel(sizeLabel(job.size.width, job.size.height) + " " + std::to_string(job.bitCount) + "-bit by " +
                   std::to_string(job.factor));
}

void reduceKept(benchmark::State& state, Job job) {
    const ImageData& source = randomPicture(job.size, job.bitCount);
    ReductionPlan plan;
    planReduction(source, job.factor, plan);
    const int outputBits = job.bitCount == 32 ? 32 : 24;
    ImagePtr best = randomBytes(plan.width, plan.height, outputBits, 5);
    ImagePtr scalar = randomBytes(plan.width, plan.height, outputBits, 6);
    keepOpenCvOnOneThread();
    const bool hasOpenCv = job.bitCount != 8;  // OpenCV has no palette pictures
    const cv::Mat in = openCvView(source);
    cv::Mat out = hasOpenCv ? cv::Mat(plan.height, plan.width, in.type()) : cv::Mat();
    CpuLaps laps(state);
    for (auto _ : state) {
        const double ours = laps.time("ours", [&] { reducePixels(source, plan, *best); });
        laps.time("scalar", [&] { reducePixels(source, plan, *scalar, PixelKernel::Scalar); });
        if (hasOpenCv) laps.time("opencv", [&] { cv::resize(in, out, out.size(), 0, 0, cv::INTER_AREA); });
        state.SetIterationTime(ours / 1000);
        benchmark::DoNotOptimize(best->bits.get());
    }
    laps.report(state);
    const double ours = laps.perIteration("ours");
    if (hasOpenCv) state.counters["opencv/ours"] = laps.perIteration("opencv") / ours;
    reportPillow(state,
                 {"reduce", std::to_string(job.size.width), std::to_string(job.size.height),
                  std::to_string(job.bitCount), std::to_string(job.factor)},
                 ours);
    label(state, job);
}

void reduceFresh(benchmark::State& state, Job job) {
    const ImageData& source = randomPicture(job.size, job.bitCount);
    for (auto _ : state) {
        ImagePtr reduced(reducedImage(source, job.factor));
        benchmark::DoNotOptimize(reduced.get());
    }
    label(state, job);
}

}  // namespace

#define ZAVEL_REDUCE_KEPT(name, ...)                                                                  \
    BENCHMARK_CAPTURE(reduceKept, name, Job{__VA_ARGS__})->UseManualTime()->MinTime(0.1)->Unit(      \
        benchmark::kMillisecond)

ZAVEL_REDUCE_KEPT(Photo24By2, kPhotoSize, 24, 2);
ZAVEL_REDUCE_KEPT(Photo24By3, kPhotoSize, 24, 3);
ZAVEL_REDUCE_KEPT(Photo24By8, kPhotoSize, 24, 8);
ZAVEL_REDUCE_KEPT(Photo8By2, kPhotoSize, 8, 2);
ZAVEL_REDUCE_KEPT(Photo8By3, kPhotoSize, 8, 3);
ZAVEL_REDUCE_KEPT(Photo8By8, kPhotoSize, 8, 8);
ZAVEL_REDUCE_KEPT(Photo32By2, kPhotoSize, 32, 2);
ZAVEL_REDUCE_KEPT(Photo32By3, kPhotoSize, 32, 3);
ZAVEL_REDUCE_KEPT(Photo32By8, kPhotoSize, 32, 8);
ZAVEL_REDUCE_KEPT(Screen24By2, kScreenSize, 24, 2);
ZAVEL_REDUCE_KEPT(Screen24By3, kScreenSize, 24, 3);
ZAVEL_REDUCE_KEPT(Screen24By8, kScreenSize, 24, 8);
ZAVEL_REDUCE_KEPT(Screen32By2, kScreenSize, 32, 2);
ZAVEL_REDUCE_KEPT(Screen8By2, kScreenSize, 8, 2);
ZAVEL_REDUCE_KEPT(Screen8By3, kScreenSize, 8, 3);
ZAVEL_REDUCE_KEPT(Screen8By8, kScreenSize, 8, 8);

BENCHMARK_CAPTURE(reduceFresh, Photo24By2, Job{kPhotoSize, 24, 2})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reduceFresh, Photo24By8, Job{kPhotoSize, 24, 8})->Unit(benchmark::kMillisecond);
