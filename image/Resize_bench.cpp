// resizeImage against its peers on one machine in one run, single-threaded:
// a 12-megapixel photo shrunk to 1237 x 928, and a 640 x 480 screen enlarged
// to 1597 x 1198, all 24-bit. Peers: OpenCV (area averaging to shrink,
// bilinear to enlarge), stb_image_resize (box to shrink, triangle to
// enlarge) and Pillow (box, and bilinear to enlarge) through Resize_bench.py.
//
// "Kept" runs write into an output made once and reused, as the peers' own
// runs do; "Fresh" runs allocate and release the result every time (Pillow
// always does). The OpenCV peer is built when the benchmark target has
// OpenCV's headers and libraries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "image/Resize.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>

#if __has_include(<opencv2/imgproc.hpp>)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#define ZAVEL_BENCH_OPENCV 1
#endif

namespace {

struct Job {
    int width, height, toWidth, toHeight;
};
const Job kShrink{4000, 3000, 1237, 928};
const Job kEnlarge{640, 480, 1597, 1198};

// A smooth colour field with grain, like a photo; the same every run.
ImagePtr makePhoto(int width, int height) {
    ImagePtr image(newImageData());
    allocatePixels(*image, width, height, 24);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image->rows[y];
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>(noise >> 28) - 8;
            const int base[3] = {x * 200 / width, y * 220 / height, (x + y) * 120 / (width + height) + 60};
            for (int c = 0; c < 3; ++c) row[3 * x + c] = static_cast<uint8_t>(base[c] + grain + 10);
        }
    }
    return image;
}

const ImageData& photo(const Job& job) {
    static ImagePtr shrinkSource = makePhoto(kShrink.width, kShrink.height);
    static ImagePtr enlargeSource = makePhoto(kEnlarge.width, kEnlarge.height);
    return job.width == kShrink.width ? *shrinkSource : *enlargeSource;
}

void reportSizes(benchmark::State& state, const Job& job) {
    state.SetLabel(std::to_string(job.width) + "x" + std::to_string(job.height) + " to " + std::to_string(job.toWidth) +
                   "x" + std::to_string(job.toHeight));
}

void resizeZavelKept(benchmark::State& state, Job job, PixelKernel kernel) {
    const ImageData& source = photo(job);
    ImagePtr result(newImageData());
    resizeImageInto(source, job.toWidth, job.toHeight, *result, kernel);
    for (auto _ : state) {
        resizeImageInto(source, job.toWidth, job.toHeight, *result, kernel);
        benchmark::DoNotOptimize(result->bits.get());
    }
    reportSizes(state, job);
}

void resizeZavelFresh(benchmark::State& state, Job job) {
    const ImageData& source = photo(job);
    for (auto _ : state) {
        ImagePtr result(resizeImage(&source, job.toWidth, job.toHeight));
        benchmark::DoNotOptimize(result.get());
    }
    reportSizes(state, job);
}

void resizeStbKept(benchmark::State& state, Job job, stbir_filter filter) {
    const ImageData& source = photo(job);
    ImagePtr result(newImageData());
    allocatePixels(*result, job.toWidth, job.toHeight, 24);
    for (auto _ : state) {
        stbir_resize_uint8_generic(source.bits.get(), job.width, job.height, static_cast<int>(imageStride(source)),
                                   result->bits.get(), job.toWidth, job.toHeight,
                                   static_cast<int>(imageStride(*result)), 3, STBIR_ALPHA_CHANNEL_NONE, 0,
                                   STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR, nullptr);
        benchmark::DoNotOptimize(result->bits.get());
    }
    reportSizes(state, job);
}

#ifdef ZAVEL_BENCH_OPENCV
void resizeOpenCvKept(benchmark::State& state, Job job, int interpolation) {
    cv::setNumThreads(0);  // no worker threads: every peer runs on one core
    const ImageData& source = photo(job);
    const cv::Mat in(job.height, job.width, CV_8UC3, source.bits.get(), imageStride(source));
    cv::Mat out(job.toHeight, job.toWidth, CV_8UC3);
    for (auto _ : state) {
        cv::resize(in, out, out.size(), 0, 0, interpolation);
        benchmark::DoNotOptimize(out.data);
    }
    reportSizes(state, job);
}
#endif

// Pillow runs in its own process; its median processor time stands in for
// every iteration here, in the Time column: compare it with the CPU column
// of the others, which a busy machine leaves honest.
void resizePillowFresh(benchmark::State& state, Job job, const char* filter) {
    std::string script = __FILE__;
    script.replace(script.size() - 4, 4, ".py");  // beside this file
    const std::string command = "/usr/bin/python3 '" + script + "' " + std::to_string(job.width) + " " +
                                std::to_string(job.height) + " " + std::to_string(job.toWidth) + " " +
                                std::to_string(job.toHeight) + " " + filter;
    double milliseconds = 0;
    int runs = 0;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %d", &milliseconds, &runs) != 2) milliseconds = 0;
        pclose(pipe);
    }
    if (milliseconds <= 0) {
        state.SkipWithError("Resize_bench.py gave no time (is Pillow installed for /usr/bin/python3?)");
        return;
    }
    for (auto _ : state) state.SetIterationTime(milliseconds / 1000);
    state.counters["pillow_runs"] = runs;
    reportSizes(state, job);
}

}  // namespace

BENCHMARK_CAPTURE(resizeZavelKept, Shrink, kShrink, PixelKernel::Best)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelKept, ShrinkScalar, kShrink, PixelKernel::Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelFresh, Shrink, kShrink)->Unit(benchmark::kMillisecond);
#ifdef ZAVEL_BENCH_OPENCV
BENCHMARK_CAPTURE(resizeOpenCvKept, ShrinkArea, kShrink, cv::INTER_AREA)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(resizeStbKept, ShrinkBox, kShrink, STBIR_FILTER_BOX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizePillowFresh, ShrinkBox, kShrink, "box")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(resizeZavelKept, Enlarge, kEnlarge, PixelKernel::Best)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelKept, EnlargeScalar, kEnlarge, PixelKernel::Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelFresh, Enlarge, kEnlarge)->Unit(benchmark::kMillisecond);
#ifdef ZAVEL_BENCH_OPENCV
BENCHMARK_CAPTURE(resizeOpenCvKept, EnlargeLinear, kEnlarge, cv::INTER_LINEAR)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(resizeStbKept, EnlargeTriangle, kEnlarge, STBIR_FILTER_TRIANGLE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizePillowFresh, EnlargeBox, kEnlarge, "box")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizePillowFresh, EnlargeBilinear, kEnlarge, "bilinear")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
