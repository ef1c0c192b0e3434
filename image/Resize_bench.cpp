// resizeImage against its peers on one machine in one run, single-threaded:
// a 12-megapixel photo shrunk to 1237 x 928, and a 640 x 480 screen enlarged
// to 1597 x 1198, 24-bit and 32-bit (the photo with alpha, premultiplied,
// against the peers' four channels). Peers: OpenCV (area averaging to shrink,
// bilinear to enlarge), stb_image_resize (box to shrink, triangle to
// enlarge) and Pillow (box, and bilinear to enlarge) through Pillow_bench.py.
//
// "Kept" runs write into an output made once and reused, as the peers' own
// runs do; "Fresh" runs allocate and release the result every time (Pillow
// always does).
#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <string>

#include "image/Resize.h"
#include "testsupport/bench/BenchHarness.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>

namespace {

struct Job {
    int width, height, toWidth, toHeight, bitCount;
};
const Job kShrink{kPhotoSize.width, kPhotoSize.height, 1237, 928, 24};
const Job kEnlarge{640, 480, 1597, 1198, 24};
const Job kShrinkAlpha{kPhotoSize.width, kPhotoSize.height, 1237, 928, 32};
const Job kEnlargeAlpha{640, 480, 1597, 1198, 32};

const ImageData& photo(const Job& job) {
    const PictureSize size{job.width, job.height};
    return job.bitCount == 32 ? alphaPhotoPicture(size) : photoPicture(size);
}

void reportSizes(benchmark::State& state, const Job& job) {
    state.SetLabel(sizeLabel(job.width, job.height) + " to " + sizeLabel(job.toWidth, job.toHeight) + " " +
                   std::to_string(job.bitCount) + "-bit");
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
    allocatePixels(*result, job.toWidth, job.toHeight, job.bitCount);
    // Premultiplied channels resample alike, alpha among them.
    for (auto _ : state) {
        stbir_resize_uint8_generic(source.bits.get(), job.width, job.height, static_cast<int>(imageStride(source)),
                                   result->bits.get(), job.toWidth, job.toHeight,
                                   static_cast<int>(imageStride(*result)), job.bitCount / 8, STBIR_ALPHA_CHANNEL_NONE, 0,
                                   STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR, nullptr);
        benchmark::DoNotOptimize(result->bits.get());
    }
    reportSizes(state, job);
}

void resizeOpenCvKept(benchmark::State& state, Job job, int interpolation) {
    keepOpenCvOnOneThread();
    const cv::Mat in = openCvView(photo(job));
    cv::Mat out(job.toHeight, job.toWidth, in.type());
    for (auto _ : state) {
        cv::resize(in, out, out.size(), 0, 0, interpolation);
        benchmark::DoNotOptimize(out.data);
    }
    reportSizes(state, job);
}

// Pillow runs in its own process; its median processor time stands in for
// every iteration here, in the Time column: compare it with the CPU column
// of the others, which a busy machine leaves honest.
void resizePillowFresh(benchmark::State& state, Job job, const char* filter) {
    const PillowTime pillow = pillowTime({"resize", std::to_string(job.width), std::to_string(job.height),
                                          std::to_string(job.toWidth), std::to_string(job.toHeight), filter,
                                          std::to_string(job.bitCount)});
    if (pillow.milliseconds <= 0) {
        state.SkipWithError("Pillow_bench.py gave no time (is Pillow installed for /usr/bin/python3?)");
        return;
    }
    for (auto _ : state) state.SetIterationTime(pillow.milliseconds / 1000);
    state.counters["pillow_runs"] = pillow.runs;
    reportSizes(state, job);
}

}  // namespace

BENCHMARK_CAPTURE(resizeZavelKept, Shrink, kShrink, PixelKernel::Best)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelKept, ShrinkScalar, kShrink, PixelKernel::Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelFresh, Shrink, kShrink)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeOpenCvKept, ShrinkArea, kShrink, cv::INTER_AREA)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeStbKept, ShrinkBox, kShrink, STBIR_FILTER_BOX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizePillowFresh, ShrinkBox, kShrink, "box")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(resizeZavelKept, Enlarge, kEnlarge, PixelKernel::Best)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelKept, EnlargeScalar, kEnlarge, PixelKernel::Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelFresh, Enlarge, kEnlarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeOpenCvKept, EnlargeLinear, kEnlarge, cv::INTER_LINEAR)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeStbKept, EnlargeTriangle, kEnlarge, STBIR_FILTER_TRIANGLE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizePillowFresh, EnlargeBox, kEnlarge, "box")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizePillowFresh, EnlargeBilinear, kEnlarge, "bilinear")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(resizeZavelKept, ShrinkAlpha, kShrinkAlpha, PixelKernel::Best)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelKept, ShrinkAlphaScalar, kShrinkAlpha, PixelKernel::Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeOpenCvKept, ShrinkAlphaArea, kShrinkAlpha, cv::INTER_AREA)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeStbKept, ShrinkAlphaBox, kShrinkAlpha, STBIR_FILTER_BOX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizePillowFresh, ShrinkAlphaBox, kShrinkAlpha, "box")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(resizeZavelKept, EnlargeAlpha, kEnlargeAlpha, PixelKernel::Best)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeZavelKept, EnlargeAlphaScalar, kEnlargeAlpha, PixelKernel::Scalar)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeOpenCvKept, EnlargeAlphaLinear, kEnlargeAlpha, cv::INTER_LINEAR)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeStbKept, EnlargeAlphaTriangle, kEnlargeAlpha, STBIR_FILTER_TRIANGLE)
    ->Unit(benchmark::kMillisecond);
