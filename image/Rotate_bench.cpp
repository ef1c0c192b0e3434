// Quarter turns against their peers on one machine in one run,
// single-threaded: 4000 x 3000 (a photo) and 1600 x 1200 (a screen), 24-bit,
// 32-bit and 8-bit, clockwise and counter-clockwise. Peers: OpenCV's
// cv::rotate (three-, four- or one-channel bytes, the same job as ours) and
// Pillow's Image.transpose through Pillow_bench.py (RGB, RGBA, or a palette
// image).
//
// Each "Kept" line times our turn into an output made once and reused, and
// in the same loop our portable scalar kernel and OpenCV, also writing into
// kept outputs; Pillow makes a new image every call. The Time and CPU
// columns are ours; the counters give every figure in processor
// milliseconds and the peers' times over ours (above 1: we are faster).
// "Fresh" lines time the public routine, which allocates the output every
// time: a 36 MB image comes as new pages from the system, and touching them
// first costs over ten times the turn itself.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <string>

#include "image/Rotate.h"
#include "testsupport/ImageBuilders.h"
#include "testsupport/bench/BenchHarness.h"

namespace {

struct Job {
    PictureSize size;
    int bitCount;
    Turn turn;
};

const char* direction(const Job& job) { return job.turn == Turn::Clockwise ? "right" : "left"; }

void label(benchmark::State& state, const Job& job) {
    state.SetLabel(sizeLabel(job.size.width, job.size.height) + " " + std::to_string(job.bitCount) + "-bit " +
                   direction(job));
}

void rotateKept(benchmark::State& state, Job job) {
    const ImageData& source = randomPicture(job.size, job.bitCount);
    ImagePtr best = randomBytes(job.size.height, job.size.width, job.bitCount, 5);
    ImagePtr scalar = randomBytes(job.size.height, job.size.width, job.bitCount, 6);
    keepOpenCvOnOneThread();
    const cv::Mat in = openCvView(source);
    cv::Mat out(job.size.width, job.size.height, in.type());
    const int code = job.turn == Turn::Clockwise ? cv::ROTATE_90_CLOCKWISE : cv::ROTATE_90_COUNTERCLOCKWISE;
    CpuLaps laps(state);
    for (auto _ : state) {
        const double ours = laps.time("ours", [&] { rotatePixels(source, job.turn, *best); });
        laps.time("scalar", [&] { rotatePixels(source, job.turn, *scalar, PixelKernel::Scalar); });
        laps.time("opencv", [&] { cv::rotate(in, out, code); });
        state.SetIterationTime(ours / 1000);
        benchmark::DoNotOptimize(best->bits.get());
    }
    laps.report(state);
    const double ours = laps.perIteration("ours");
    state.counters["opencv/ours"] = laps.perIteration("opencv") / ours;
    reportPillow(state,
                 {"rotate", std::to_string(job.size.width), std::to_string(job.size.height),
                  std::to_string(job.bitCount), direction(job)},
                 ours);
    label(state, job);
}

void rotateFresh(benchmark::State& state, Job job) {
    const ImageData& source = randomPicture(job.size, job.bitCount);
    for (auto _ : state) {
        ImagePtr turned(turnedImage(source, job.turn));
        benchmark::DoNotOptimize(turned.get());
    }
    label(state, job);
}

}  // namespace

#define ZAVEL_ROTATE_KEPT(name, ...)                                                                  \
    BENCHMARK_CAPTURE(rotateKept, name, Job{__VA_ARGS__})->UseManualTime()->MinTime(0.1)->Unit(      \
        benchmark::kMillisecond)

ZAVEL_ROTATE_KEPT(Photo24Right, kPhotoSize, 24, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Photo24Left, kPhotoSize, 24, Turn::CounterClockwise);
ZAVEL_ROTATE_KEPT(Photo32Right, kPhotoSize, 32, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Photo32Left, kPhotoSize, 32, Turn::CounterClockwise);
ZAVEL_ROTATE_KEPT(Photo8Right, kPhotoSize, 8, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Photo8Left, kPhotoSize, 8, Turn::CounterClockwise);
ZAVEL_ROTATE_KEPT(Screen24Right, kScreenSize, 24, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Screen24Left, kScreenSize, 24, Turn::CounterClockwise);
ZAVEL_ROTATE_KEPT(Screen32Right, kScreenSize, 32, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Screen8Right, kScreenSize, 8, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Screen8Left, kScreenSize, 8, Turn::CounterClockwise);

BENCHMARK_CAPTURE(rotateFresh, Photo24Right, Job{kPhotoSize, 24, Turn::Clockwise})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rotateFresh, Photo8Right, Job{kPhotoSize, 8, Turn::Clockwise})->Unit(benchmark::kMillisecond);
