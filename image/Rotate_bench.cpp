// Quarter turns against their peers on one machine in one run,
// single-threaded: 4000 x 3000 (a photo) and 1600 x 1200 (a screen), 24-bit
// and 8-bit, clockwise and counter-clockwise. Peers: OpenCV's cv::rotate
// (three-channel or one-channel bytes, the same job as ours) and Pillow's
// Image.transpose through Rotate_bench.py (RGB, or a palette image).
//
// Each "Kept" line times our turn into an output made once and reused, and
// in the same loop our portable scalar kernel and OpenCV, also writing into
// kept outputs; Pillow makes a new image every call. The Time and CPU
// columns are ours; the counters give every figure in processor
// milliseconds and the peers' times over ours (above 1: we are faster).
// "Fresh" lines time the public routine, which allocates the output every
// time: a 36 MB image comes as new pages from the system, and touching them
// first costs over ten times the turn itself. The OpenCV peer is built when the benchmark target
// has OpenCV's headers and libraries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "image/Rotate.h"
#include "testsupport/ImageBuilders.h"

#if __has_include(<opencv2/core.hpp>)
#include <opencv2/core.hpp>
#define ZAVEL_BENCH_OPENCV 1
#endif

namespace {

struct Job {
    int width, height, bitCount;
    Turn turn;
};

const ImageData& sourceFor(const Job& job) {
    static ImagePtr large24 = randomBytes(4000, 3000, 24, 1), large8 = randomBytes(4000, 3000, 8, 2);
    static ImagePtr small24 = randomBytes(1600, 1200, 24, 3), small8 = randomBytes(1600, 1200, 8, 4);
    if (job.width == 4000) return job.bitCount == 8 ? *large8 : *large24;
    return job.bitCount == 8 ? *small8 : *small24;
}

double cpuMilliseconds() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

// Pillow runs in its own process: its median processor time, or 0 when
// /usr/bin/python3 has no Pillow.
double pillowMilliseconds(const Job& job) {
    std::string script = __FILE__;
    script.replace(script.size() - 4, 4, ".py");  // beside this file
    const std::string command = "/usr/bin/python3 '" + script + "' " + std::to_string(job.width) + " " +
                                std::to_string(job.height) + " " + std::to_string(job.bitCount) +
                                (job.turn == Turn::Clockwise ? " right" : " left") + " 2>/dev/null";
    double milliseconds = 0;
    int runs = 0;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %d", &milliseconds, &runs) != 2) milliseconds = 0;
        pclose(pipe);
    }
    return milliseconds;
}

void label(benchmark::State& state, const Job& job) {
    state.SetLabel(std::to_string(job.width) + "x" + std::to_string(job.height) + " " +
                   std::to_string(job.bitCount) + "-bit " + (job.turn == Turn::Clockwise ? "right" : "left"));
}

void rotateKept(benchmark::State& state, Job job) {
    const ImageData& source = sourceFor(job);
    ImagePtr best = randomBytes(job.height, job.width, job.bitCount, 5);
    ImagePtr scalar = randomBytes(job.height, job.width, job.bitCount, 6);
#ifdef ZAVEL_BENCH_OPENCV
    cv::setNumThreads(0);  // no worker threads: every peer runs on one core
    const int type = job.bitCount == 8 ? CV_8UC1 : CV_8UC3;
    const cv::Mat in(job.height, job.width, type, source.bits.get(), imageStride(source));
    cv::Mat out(job.width, job.height, type);
    const int code = job.turn == Turn::Clockwise ? cv::ROTATE_90_CLOCKWISE : cv::ROTATE_90_COUNTERCLOCKWISE;
#endif
    double ours = 0, portable = 0, openCv = 0;
    for (auto _ : state) {
        const double start = cpuMilliseconds();
        rotatePixels(source, job.turn, *best);
        const double afterBest = cpuMilliseconds();
        rotatePixels(source, job.turn, *scalar, PixelKernel::Scalar);
        const double afterScalar = cpuMilliseconds();
#ifdef ZAVEL_BENCH_OPENCV
        cv::rotate(in, out, code);
#endif
        openCv += cpuMilliseconds() - afterScalar;
        ours += afterBest - start;
        portable += afterScalar - afterBest;
        state.SetIterationTime((afterBest - start) / 1000);
        benchmark::DoNotOptimize(best->bits.get());
    }
    const double runs = double(state.iterations());
    ours /= runs;
    state.counters["ours_ms"] = ours;
    state.counters["scalar_ms"] = portable / runs;
#ifdef ZAVEL_BENCH_OPENCV
    state.counters["opencv_ms"] = openCv / runs;
    state.counters["opencv/ours"] = openCv / runs / ours;
#endif
    const double pillow = pillowMilliseconds(job);
    if (pillow > 0) {
        state.counters["pillow_ms"] = pillow;
        state.counters["pillow/ours"] = pillow / ours;
    }
    label(state, job);
}

void rotateFresh(benchmark::State& state, Job job) {
    const ImageData& source = sourceFor(job);
    for (auto _ : state) {
        ImageData turned;
        const int result = job.bitCount == 8 ? rotateRight8(source, turned) : rotateRight24(source, turned);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(turned.bits.get());
    }
    label(state, job);
}

}  // namespace

#define ZAVEL_ROTATE_KEPT(name, ...)                                                                  \
    BENCHMARK_CAPTURE(rotateKept, name, Job{__VA_ARGS__})->UseManualTime()->MinTime(0.1)->Unit(      \
        benchmark::kMillisecond)

ZAVEL_ROTATE_KEPT(Photo24Right, 4000, 3000, 24, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Photo24Left, 4000, 3000, 24, Turn::CounterClockwise);
ZAVEL_ROTATE_KEPT(Photo8Right, 4000, 3000, 8, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Photo8Left, 4000, 3000, 8, Turn::CounterClockwise);
ZAVEL_ROTATE_KEPT(Screen24Right, 1600, 1200, 24, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Screen24Left, 1600, 1200, 24, Turn::CounterClockwise);
ZAVEL_ROTATE_KEPT(Screen8Right, 1600, 1200, 8, Turn::Clockwise);
ZAVEL_ROTATE_KEPT(Screen8Left, 1600, 1200, 8, Turn::CounterClockwise);

BENCHMARK_CAPTURE(rotateFresh, Photo24Right, Job{4000, 3000, 24, Turn::Clockwise})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rotateFresh, Photo8Right, Job{4000, 3000, 8, Turn::Clockwise})->Unit(benchmark::kMillisecond);
