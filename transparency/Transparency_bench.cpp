// The transparency pipeline (mask with its passes, outline tree, region
// polygons) against OpenCV's inRange and findContours (RETR_TREE) on the same
// pictures, in the same process. Each benchmark times both per iteration and
// reports both in processor milliseconds, and the ratio of ours to OpenCV's;
// the goal is a ratio of at most 1.5. The outline tree alone against
// findContours alone is findContours_over_tree: at least 1.0 when the tree
// is as fast.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "image/ImageData.h"
#include "testsupport/bench/BenchHarness.h"
#include "transparency/WRegion.h"

namespace {

constexpr int kTolerance = 15;
constexpr int kThinPasses = 1;
constexpr int kNestingDepth = 2;

struct Noise {
    uint32_t state;
    int next(int spread) {  // -spread .. spread
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(2 * spread + 1)) - spread;
    }
};

uint8_t clampByte(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

void setPixel(ImageData& image, int x, int y, int b, int g, int r) {
    uint8_t* p = image.rows[y] + 3 * x;
    p[0] = clampByte(b);
    p[1] = clampByte(g);
    p[2] = clampByte(r);
}

// A subject on a studio backdrop: a large shaded oval with noise, three
// openings through which the backdrop shows, a soft edge, and a backdrop
// that varies a little around its colour.
ImagePtr photoLike(int width, int height) {
    ImagePtr image(newImageData());
    allocatePixels(*image, width, height, 24);
    Noise noise{12345};
    const double cx = width / 2.0, cy = height / 2.0, rx = 0.36 * width, ry = 0.4 * height;
    struct Opening { double x, y, r; };
    const Opening openings[] = {{cx - 0.15 * width, cy, 0.05 * width},
                                {cx + 0.12 * width, cy - 0.1 * height, 0.04 * width},
                                {cx + 0.05 * width, cy + 0.2 * height, 0.03 * width}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);  // pixels inside the edge
            bool subject = edge > 0;
            for (const Opening& o : openings) {
                if (std::hypot(x - o.x, y - o.y) < o.r) subject = false;
            }
            if (subject) {
                const double blend = std::min(1.0, edge / 2.0);
                const int b = 40 + 100 * x / width + noise.next(10), g = 60 + 80 * y / height + noise.next(10);
                const int r = 150 + noise.next(10);
                setPixel(*image, x, y, static_cast<int>(235 + (b - 235) * blend), static_cast<int>(240 + (g - 240) * blend),
                         static_cast<int>(245 + (r - 245) * blend));
            } else {
                setPixel(*image, x, y, 235 + noise.next(4), 240 + noise.next(4), 245 + noise.next(4));
            }
        }
    }
    return image;
}

// A flat-colour graphic: a grid of shapes on white, among them discs, bars,
// rings with islands in their holes and frames around blocks.
ImagePtr graphic(int width, int height) {
    ImagePtr image(newImageData());
    allocatePixels(*image, width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) setPixel(*image, x, y, 255, 255, 255);
    const int columns = 26, rows = 16;  // about 830 outlines at the default nesting depth
    const int cellW = width / columns, cellH = height / rows;
    const int colours[4][3] = {{200, 40, 40}, {30, 150, 30}, {20, 20, 180}, {0, 0, 0}};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int n = row * columns + column;
            const int* c = colours[n % 4];
            const int left = column * cellW + cellW / 10, top = row * cellH + cellH / 10;
            const int w = cellW * 8 / 10, h = cellH * 8 / 10;
            const double mx = left + w / 2.0, my = top + h / 2.0, radius = std::min(w, h) / 2.0;
            for (int y = top; y < top + h; ++y) {
                for (int x = left; x < left + w; ++x) {
                    const double d = std::hypot(x - mx, y - my) / radius;
                    const int fx = (x - left) * 10 / w, fy = (y - top) * 10 / h;
                    bool ink = false;
                    switch (n % 5) {
                    case 0: ink = d < 1.0; break;                               // disc
                    case 1: ink = (d < 1.0 && d > 0.6) || d < 0.25; break;      // ring with an island
                    case 2: ink = fx == 0 || fx == 9 || fy == 0 || fy == 9 || (fx >= 4 && fx <= 5 && fy >= 4 && fy <= 5); break;
                    case 3: ink = fy % 3 == 0; break;                           // bars
                    default: ink = true; break;                                 // block
                    }
                    if (ink) setPixel(*image, x, y, c[0], c[1], c[2]);
                }
            }
        }
    }
    return image;
}

void runPipelines(benchmark::State& state, ImagePtr (*make)(int, int)) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    ImagePtr image = make(width, height);
    keepOpenCvOnOneThread();
    const cv::Mat picture = openCvView(*image);
    const uint8_t* seed = image->rows[0];
    const cv::Scalar low(seed[0] - kTolerance, seed[1] - kTolerance, seed[2] - kTolerance);
    const cv::Scalar high(seed[0] + kTolerance, seed[1] + kTolerance, seed[2] + kTolerance);
    // Both keep their output buffers from one iteration to the next, as a
    // window keeps its mask from one cut to the next.
    KeptMask keptMask;
    cv::Mat background;
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    int outlines = 0;
    CpuLaps laps(state);
    for (auto _ : state) {
        WRegion work(&keptMask);
        const double mask = laps.time("mask", [&] { work.buildMask(image.get(), 0, 0, kTolerance, kThinPasses); });
        const double tree = laps.time("tree", [&] { benchmark::DoNotOptimize(work.buildEdgeTree(kNestingDepth)); });
        outlines = work.contourCount;
        state.SetIterationTime((mask + tree) / 1000);
        laps.time("inRange", [&] { cv::inRange(picture, low, high, background); });
        laps.time("findContours",
                  [&] { cv::findContours(background, contours, hierarchy, cv::RETR_TREE, cv::CHAIN_APPROX_SIMPLE); });
    }
    laps.report(state);
    state.counters["outlines"] = outlines;
    state.counters["cv_contours"] = static_cast<double>(contours.size());
    state.counters["ratio"] = (laps.perIteration("mask") + laps.perIteration("tree")) /
                              (laps.perIteration("inRange") + laps.perIteration("findContours"));
    state.counters["findContours_over_tree"] = laps.perIteration("findContours") / laps.perIteration("tree");
}

void BM_PhotoOnBackdrop(benchmark::State& state) { runPipelines(state, photoLike); }
void BM_GraphicManyRegions(benchmark::State& state) { runPipelines(state, graphic); }

BENCHMARK(BM_PhotoOnBackdrop)
    ->Args({kPhotoSize.width, kPhotoSize.height})
    ->Args({kScreenSize.width, kScreenSize.height})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicManyRegions)
    ->Args({kPhotoSize.width, kPhotoSize.height})
    ->Args({kScreenSize.width, kScreenSize.height})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
