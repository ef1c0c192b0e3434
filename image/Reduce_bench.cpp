// Zoom-out against its peers on one machine in one run, single-threaded:
// 4000 x 3000 (a photo) and 1600 x 1200 (a screen), 24-bit and 8-bit, by 2, 3
// and 8. Peers: OpenCV's cv::resize with INTER_AREA, which takes the same
// integer box, on 24-bit sources; Pillow's Image.reduce through
// Reduce_bench.py (an 8-bit source is first converted to RGB, as part of the
// job: Pillow reduces no palette images).
//
// Each "Kept" line times our reduction into an output made once and reused,
// and in the same loop our portable scalar kernel and OpenCV, also writing
// into kept outputs; Pillow makes a new image every call. The Time and CPU
// columns are ours; the counters give every figure in processor
// milliseconds and the peers' times over ours (above 1: we are faster).
// "Fresh" lines time the public entry point, which allocates the output
// every time; the allocator hands back the block it just freed, so these pay
// no first touch of new pages (a 36 MB turn does, see Rotate_bench.cpp). The OpenCV peer is built when the benchmark
// target has OpenCV's headers and libraries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "image/Reduce.h"
#include "testsupport/ImageBuilders.h"

#if __has_include(<opencv2/imgproc.hpp>)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#define ZAVEL_BENCH_OPENCV 1
#endif

namespace {

struct Job {
    int width, height, bitCount, factor;
};

// Random indices through a colour table of distinct colours.
ImagePtr indexedImage(int width, int height, uint32_t seed) {
    ImagePtr image = randomBytes(width, height, 8, seed);
    for (int i = 0; i < kColourTableSize; ++i) {
        image->bmiColors[i] = RgbQuad{uint8_t(i), uint8_t(i * 3), uint8_t(i * 7), 0};
    }
    return image;
}

const ImageData& sourceFor(const Job& job) {
    static ImagePtr large24 = randomBytes(4000, 3000, 24, 1), large8 = indexedImage(4000, 3000, 2);
    static ImagePtr small24 = randomBytes(1600, 1200, 24, 3), small8 = indexedImage(1600, 1200, 4);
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
                                std::to_string(job.height) + " " + std::to_string(job.bitCount) + " " +
                                std::to_string(job.factor) + " 2>/dev/null";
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
                   std::to_string(job.bitCount) + "-bit by " + std::to_string(job.factor));
}

void reduceKept(benchmark::State& state, Job job) {
    const ImageData& source = sourceFor(job);
    ReductionPlan plan;
    planReduction(source, job.factor, plan);
    ImagePtr best = randomBytes(plan.width, plan.height, 24, 5), scalar = randomBytes(plan.width, plan.height, 24, 6);
#ifdef ZAVEL_BENCH_OPENCV
    cv::setNumThreads(0);  // no worker threads: every peer runs on one core
    const bool hasOpenCv = job.bitCount == 24;
    cv::Mat in, out;
    if (hasOpenCv) {
        in = cv::Mat(job.height, job.width, CV_8UC3, source.bits.get(), imageStride(source));
        out = cv::Mat(job.height / job.factor, job.width / job.factor, CV_8UC3);
    }
#endif
    double ours = 0, portable = 0, openCv = 0;
    for (auto _ : state) {
        const double start = cpuMilliseconds();
        reducePixels(source, plan, *best);
        const double afterBest = cpuMilliseconds();
        reducePixels(source, plan, *scalar, PixelKernel::Scalar);
        const double afterScalar = cpuMilliseconds();
#ifdef ZAVEL_BENCH_OPENCV
        if (hasOpenCv) cv::resize(in, out, out.size(), 0, 0, cv::INTER_AREA);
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
    if (hasOpenCv) {
        state.counters["opencv_ms"] = openCv / runs;
        state.counters["opencv/ours"] = openCv / runs / ours;
    }
#endif
    const double pillow = pillowMilliseconds(job);
    if (pillow > 0) {
        state.counters["pillow_ms"] = pillow;
        state.counters["pillow/ours"] = pillow / ours;
    }
    label(state, job);
}

void reduceFresh(benchmark::State& state, Job job) {
    const ImageData& source = sourceFor(job);
    for (auto _ : state) {
        ImageData reduced;
        const int result = job.bitCount == 8 ? reduceImage8(source, job.factor, reduced)
                                             : reduceImage24(source, job.factor, reduced);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(reduced.bits.get());
    }
    label(state, job);
}

}  // namespace

#define ZAVEL_REDUCE_KEPT(name, ...)                                                                  \
    BENCHMARK_CAPTURE(reduceKept, name, Job{__VA_ARGS__})->UseManualTime()->MinTime(0.1)->Unit(      \
        benchmark::kMillisecond)

ZAVEL_REDUCE_KEPT(Photo24By2, 4000, 3000, 24, 2);
ZAVEL_REDUCE_KEPT(Photo24By3, 4000, 3000, 24, 3);
ZAVEL_REDUCE_KEPT(Photo24By8, 4000, 3000, 24, 8);
ZAVEL_REDUCE_KEPT(Photo8By2, 4000, 3000, 8, 2);
ZAVEL_REDUCE_KEPT(Photo8By3, 4000, 3000, 8, 3);
ZAVEL_REDUCE_KEPT(Photo8By8, 4000, 3000, 8, 8);
ZAVEL_REDUCE_KEPT(Screen24By2, 1600, 1200, 24, 2);
ZAVEL_REDUCE_KEPT(Screen24By3, 1600, 1200, 24, 3);
ZAVEL_REDUCE_KEPT(Screen24By8, 1600, 1200, 24, 8);
ZAVEL_REDUCE_KEPT(Screen8By2, 1600, 1200, 8, 2);
ZAVEL_REDUCE_KEPT(Screen8By3, 1600, 1200, 8, 3);
ZAVEL_REDUCE_KEPT(Screen8By8, 1600, 1200, 8, 8);

BENCHMARK_CAPTURE(reduceFresh, Photo24By2, Job{4000, 3000, 24, 2})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reduceFresh, Photo24By8, Job{4000, 3000, 24, 8})->Unit(benchmark::kMillisecond);
