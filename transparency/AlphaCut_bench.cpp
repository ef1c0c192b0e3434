// The shape a picture's alpha gives against the colour cut of the same
// picture, on one machine in one run: a 12-megapixel photo inside a
// soft-edged oval, once as the 32-bit picture a PNG with alpha opens as, once
// laid over a flat backdrop as a 24-bit picture cut from its corner. Both
// run the same way (the mask, then the outline tree and region polygons);
// the goal is a ratio alpha/colour of at most 1.5.
#include <benchmark/benchmark.h>

#include "image/ImageData.h"
#include "testsupport/bench/BenchHarness.h"
#include "transparency/WRegion.h"

namespace {

constexpr int kTolerance = 15;
constexpr int kThinPasses = 1;
constexpr int kNestingDepth = 2;
constexpr int kBackdrop = 240;

// The premultiplied picture over a flat light backdrop: what the colour cut
// would be given if the same picture had been saved without alpha.
ImagePtr overBackdrop(const ImageData& picture) {
    ImagePtr flat(newImageData());
    allocatePixels(*flat, imageWidth(picture), picture.height, 24);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* from = picture.rows[y];
        uint8_t* to = flat->rows[y];
        for (int x = 0; x < imageWidth(picture); ++x, from += 4, to += 3) {
            for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>(from[c] + kBackdrop * (255 - from[3]) / 255);
        }
    }
    return flat;
}

void BM_AlphaShapeAgainstColourCut(benchmark::State& state) {
    const ImageData& withAlpha = alphaPhotoPicture(kPhotoSize);
    const ImagePtr flat = overBackdrop(withAlpha);
    CpuLaps laps(state);
    int alphaOutlines = 0, colourOutlines = 0;
    for (auto _ : state) {
        WRegion alpha, colour;
        const double ours = laps.time("alpha", [&] {
            alpha.buildAlphaMask(&withAlpha);
            benchmark::DoNotOptimize(alpha.buildEdgeTree(kNestingDepth));
        });
        state.SetIterationTime(ours / 1000);
        laps.time("colour", [&] {
            colour.buildMask(flat.get(), 0, 0, kTolerance, kThinPasses);
            benchmark::DoNotOptimize(colour.buildEdgeTree(kNestingDepth));
        });
        alphaOutlines = alpha.contourCount;
        colourOutlines = colour.contourCount;
    }
    laps.report(state);
    state.counters["alpha/colour"] = laps.perIteration("alpha") / laps.perIteration("colour");
    state.counters["alpha_outlines"] = alphaOutlines;
    state.counters["colour_outlines"] = colourOutlines;
    state.SetLabel(sizeLabel(kPhotoSize.width, kPhotoSize.height));
}

BENCHMARK(BM_AlphaShapeAgainstColourCut)->UseManualTime()->MinTime(0.2)->Unit(benchmark::kMillisecond);

}  // namespace
