// WebP decoding against libwebp decoding alone, on one machine in one run,
// single-threaded: a lossy photo, a lossy photo with alpha (12 megapixels
// each) and a lossless screenshot-like graphic. The files are written once
// by libwebp's own encoder.
//
// The peer is libwebp's one-call decoder into memory of its own, in the
// form we end with (blue-green-red, or premultiplied blue-green-red-alpha):
// the least any program showing the picture pays. Ours reads the container,
// decodes into our rows and checks the alpha; the goal is to stay within 5%
// of the peer ("libwebp/ours" at least 0.95).
#include <benchmark/benchmark.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/WebpLoader.h"
#include "testsupport/bench/BenchHarness.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum class Kind { LossyPhoto, LossyPhotoWithAlpha, LosslessGraphic };

struct Input {
    Kind kind;
    PictureSize size;
};

// Our 32-bit photo with its colours divided by their alpha again: libwebp
// encodes straight colours.
Bytes straightColours(const ImageData& photo) {
    Bytes bgra(size_t(imageWidth(photo)) * photo.height * 4);
    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < imageWidth(photo); ++x) {
            const uint8_t* from = photo.rows[y] + 4 * x;
            uint8_t* to = &bgra[(size_t(y) * imageWidth(photo) + x) * 4];
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c) to[c] = alpha ? static_cast<uint8_t>((from[c] * 255 + alpha / 2) / alpha) : 0;
            to[3] = from[3];
        }
    }
    return bgra;
}

// Flat shapes with sharp edges, in few colours: what lossless WebP is for.
Bytes graphicPixels(PictureSize size) {
    Bytes bgr(size_t(size.width) * size.height * 3);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const int cell = x / 80 + y / 60 * 17;
            const bool ink = (x % 80 > 10 && x % 80 < 70 && y % 60 > 8 && y % 60 < 52) && cell % 3 != 0;
            uint8_t* p = &bgr[(size_t(y) * size.width + x) * 3];
            p[0] = static_cast<uint8_t>(ink ? cell * 37 : 250);
            p[1] = static_cast<uint8_t>(ink ? cell * 11 : 250);
            p[2] = static_cast<uint8_t>(ink ? 200 : 250);
        }
    }
    return bgr;
}

Bytes encodedFile(const Input& input) {
    uint8_t* output = nullptr;
    size_t size = 0;
    const int width = input.size.width, height = input.size.height;
    switch (input.kind) {
    case Kind::LossyPhoto: {
        const ImageData& photo = photoPicture(input.size);
        size = WebPEncodeBGR(photo.bits.get(), width, height, static_cast<int>(imageStride(photo)), 80, &output);
        break;
    }
    case Kind::LossyPhotoWithAlpha: {
        const Bytes bgra = straightColours(alphaPhotoPicture(input.size));
        size = WebPEncodeBGRA(bgra.data(), width, height, width * 4, 80, &output);
        break;
    }
    case Kind::LosslessGraphic: {
        const Bytes bgr = graphicPixels(input.size);
        size = WebPEncodeLosslessBGR(bgr.data(), width, height, width * 3, &output);
        break;
    }
    }
    if (size == 0) std::abort();
    Bytes file(output, output + size);
    WebPFree(output);
    return file;
}

void decodeWebp(benchmark::State& state, Input input) {
    const Bytes file = encodedFile(input);
    const bool hasAlpha = input.kind == Kind::LossyPhotoWithAlpha;
    CpuLaps laps(state);
    for (auto _ : state) {
        const double ours = laps.time("ours", [&] {
            ImagePtr image(loadWebpData(file.data(), file.size()));
            if (!image) std::abort();
            benchmark::DoNotOptimize(image->bits.get());
        });
        state.SetIterationTime(ours / 1000);
        laps.time("libwebp", [&] {
            WebPDecoderConfig config;
            if (!WebPInitDecoderConfig(&config)) std::abort();
            config.output.colorspace = hasAlpha ? MODE_bgrA : MODE_BGR;
            if (WebPDecode(file.data(), file.size(), &config) != VP8_STATUS_OK) std::abort();
            benchmark::DoNotOptimize(config.output.u.RGBA.rgba);
            WebPFreeDecBuffer(&config.output);
        });
    }
    laps.report(state);
    state.counters["libwebp/ours"] = laps.perIteration("libwebp") / laps.perIteration("ours");
    state.counters["file_MB"] = double(file.size()) / 1e6;
    state.SetLabel(sizeLabel(input.size.width, input.size.height));
}

}  // namespace

#define ZAVEL_WEBP_DECODE(name, ...)                                                                    \
    BENCHMARK_CAPTURE(decodeWebp, name, Input{__VA_ARGS__})->UseManualTime()->MinTime(0.2)->Unit(      \
        benchmark::kMillisecond)

ZAVEL_WEBP_DECODE(LossyPhoto12MP, Kind::LossyPhoto, kPhotoSize);
ZAVEL_WEBP_DECODE(LossyPhotoWithAlpha12MP, Kind::LossyPhotoWithAlpha, kPhotoSize);
ZAVEL_WEBP_DECODE(LosslessGraphic2MP, Kind::LosslessGraphic, kScreenSize);
