// PNG decoding against its peers on one machine in one run, single-threaded:
// screenshots (1 and 3.7 megapixels, RGB), photos (12 and 24 megapixels,
// RGB), a photo with alpha (12 megapixels, RGBA) and a palette graphic. The
// files are written once by libpng at its default compression, as most
// programs save them.
//
// Peers: libpng's simplified read path (png_image_finish_read into BGR or
// BGRA, the same bytes we end with) and stb_image (its own channel order,
// which spares it nothing). Every iteration runs ours and both peers, each
// into memory of its own made in that iteration, as ours is; and zlib's
// inflate alone on the same image data, which every PNG decoder must pay,
// and libdeflate's, which ours pays on a plain 8-bit file: "inflate_share"
// and "libdeflate_share" say how much of our time each is, the rest being
// the unfiltering and the conversion to our pixels. The counters give every
// figure in processor milliseconds and the peers' times over ours (above 1:
// we are faster).
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <png.h>
#include <stb/stb_image.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "image/PngLoader.h"
#include "testsupport/bench/BenchHarness.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum class Kind { Screenshot, Photo, PhotoWithAlpha, PaletteGraphic };

struct Input {
    Kind kind;
    PictureSize size;
};

uint8_t byteAt(int value) { return static_cast<uint8_t>(value & 0xff); }

// A desktop screenshot: a light window with a title bar, panels, buttons and
// lines of dark "text" strokes, the flat areas and sharp edges PNG is used for.
Bytes screenshotPixels(PictureSize size) {
    Bytes rgb(size_t(size.width) * size.height * 3);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            uint8_t* p = &rgb[(size_t(y) * size.width + x) * 3];
            int r = 243, g = 243, b = 243;
            if (y < 32) { r = 32; g = 72; b = 140; }                                   // title bar
            else if (x < size.width / 5) { r = 225; g = 230; b = 238; }                // side panel
            const int line = (y - 48) % 22, column = x % 97;
            const bool inText = y > 48 && line >= 6 && line < 16 && column > 8 && column < 80 &&
                                ((x * 13 + y * 7) / 5 % 4 != 0);
            if (inText) { r = 30; g = 30; b = 36; }
            if ((x / 160 + y / 120) % 7 == 0 && y % 120 > 90 && y % 120 < 112 && x % 160 > 20 && x % 160 < 140) {
                r = 0; g = 120; b = 215;                                              // a button
            }
            p[0] = byteAt(r);
            p[1] = byteAt(g);
            p[2] = byteAt(b);
        }
    }
    return rgb;
}

// Our photo, in the red-green-blue order a PNG stores.
Bytes photoPixels(PictureSize size) {
    const ImageData& photo = photoPicture(size);
    Bytes rgb(size_t(size.width) * size.height * 3);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const uint8_t* from = photo.rows[y] + 3 * x;
            uint8_t* to = &rgb[(size_t(y) * size.width + x) * 3];
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return rgb;
}

// The soft-edged photo, its colours divided by their alpha again: a PNG
// stores straight colours.
Bytes alphaPhotoPixels(PictureSize size) {
    const ImageData& photo = alphaPhotoPicture(size);
    Bytes rgba(size_t(size.width) * size.height * 4);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const uint8_t* from = photo.rows[y] + 4 * x;
            uint8_t* to = &rgba[(size_t(y) * size.width + x) * 4];
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c) to[c] = alpha ? byteAt((from[2 - c] * 255 + alpha / 2) / alpha) : 0;
            to[3] = from[3];
        }
    }
    return rgba;
}

// A diagram in sixteen colours: bands of flat shapes.
Bytes paletteIndexes(PictureSize size) {
    Bytes indexes(size_t(size.width) * size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const int cell = (x / 64) + (y / 48) * 31;
            const bool ink = ((x % 64) - 32) * ((x % 64) - 32) + ((y % 48) - 24) * ((y % 48) - 24) < 400;
            indexes[size_t(y) * size.width + x] = byteAt(ink ? 1 + cell % 15 : 0);
        }
    }
    return indexes;
}

Bytes writePng(png_image& header, const void* pixels, const png_byte* colourMap = nullptr) {
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&header, nullptr, &size, 0, pixels, 0, colourMap)) std::abort();
    Bytes file(size);
    if (!png_image_write_to_memory(&header, file.data(), &size, 0, pixels, 0, colourMap)) std::abort();
    file.resize(size);
    return file;
}

Bytes encodedFile(const Input& input) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(input.size.width);
    header.height = static_cast<png_uint_32>(input.size.height);
    switch (input.kind) {
    case Kind::Screenshot:
        header.format = PNG_FORMAT_RGB;
        return writePng(header, screenshotPixels(input.size).data());
    case Kind::Photo:
        header.format = PNG_FORMAT_RGB;
        return writePng(header, photoPixels(input.size).data());
    case Kind::PhotoWithAlpha:
        header.format = PNG_FORMAT_RGBA;
        return writePng(header, alphaPhotoPixels(input.size).data());
    case Kind::PaletteGraphic: {
        header.format = PNG_FORMAT_RGB_COLORMAP;
        header.colormap_entries = 16;
        Bytes colours(16 * 3);
        for (size_t i = 0; i < colours.size(); ++i) colours[i] = byteAt(int(i) * 53 + 17);
        return writePng(header, paletteIndexes(input.size).data(), colours.data());
    }
    }
    std::abort();
}

// The image data of a PNG (its IDAT chunks joined) and the size it inflates
// to, for a file without interlacing.
struct ImageStream {
    Bytes compressed;
    size_t inflatedSize = 0;
};

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

ImageStream imageStream(const Bytes& file, const Input& input) {
    ImageStream stream;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = bigEndian(&file[at]);
        if (std::string(file.begin() + long(at) + 4, file.begin() + long(at) + 8) == "IDAT") {
            stream.compressed.insert(stream.compressed.end(), file.begin() + long(at) + 8,
                                     file.begin() + long(at) + 8 + long(length));
        }
        at += 12 + length;
    }
    // The header's depth and colour type: the writer packs a small palette.
    const size_t depth = file[24];
    const size_t channels = file[25] == 3 ? 1 : file[25] == 6 ? 4 : 3;
    stream.inflatedSize = size_t(input.size.height) * (1 + (size_t(input.size.width) * channels * depth + 7) / 8);
    return stream;
}

void decodePng(benchmark::State& state, Input input) {
    const Bytes file = encodedFile(input);
    const ImageStream stream = imageStream(file, input);
    const bool hasAlpha = input.kind == Kind::PhotoWithAlpha;
    CpuLaps laps(state);
    for (auto _ : state) {
        const double ours = laps.time("ours", [&] {
            ImagePtr image(loadPngData(file.data(), file.size()));
            if (!image) std::abort();
            benchmark::DoNotOptimize(image->bits.get());
        });
        state.SetIterationTime(ours / 1000);
        laps.time("libpng", [&] {
            png_image header{};
            header.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&header, file.data(), file.size())) std::abort();
            header.format = hasAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
            std::unique_ptr<uint8_t[]> pixels(new uint8_t[PNG_IMAGE_SIZE(header)]);
            if (!png_image_finish_read(&header, nullptr, pixels.get(), 0, nullptr)) std::abort();
            benchmark::DoNotOptimize(pixels.get());
        });
        laps.time("stb", [&] {
            int width = 0, height = 0, components = 0;
            stbi_uc* pixels =
                stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &components, 0);
            if (!pixels) std::abort();
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        });
        laps.time("inflate", [&] {
            std::unique_ptr<uint8_t[]> inflated(new uint8_t[stream.inflatedSize]);
            uLongf size = stream.inflatedSize;
            if (uncompress(inflated.get(), &size, stream.compressed.data(), stream.compressed.size()) != Z_OK) {
                std::abort();
            }
            benchmark::DoNotOptimize(inflated.get());
        });
        laps.time("libdeflate", [&] {
            std::unique_ptr<uint8_t[]> inflated(new uint8_t[stream.inflatedSize]);
            libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
            if (libdeflate_zlib_decompress(decompressor, stream.compressed.data(), stream.compressed.size(),
                                           inflated.get(), stream.inflatedSize, nullptr) != LIBDEFLATE_SUCCESS) {
                std::abort();
            }
            libdeflate_free_decompressor(decompressor);
            benchmark::DoNotOptimize(inflated.get());
        });
    }
    laps.report(state);
    const double ours = laps.perIteration("ours");
    state.counters["libpng/ours"] = laps.perIteration("libpng") / ours;
    state.counters["stb/ours"] = laps.perIteration("stb") / ours;
    state.counters["inflate_share"] = laps.perIteration("inflate") / ours;
    state.counters["libdeflate_share"] = laps.perIteration("libdeflate") / ours;
    state.counters["file_MB"] = double(file.size()) / 1e6;
    state.SetLabel(sizeLabel(input.size.width, input.size.height));
}

}  // namespace

#define ZAVEL_PNG_DECODE(name, ...)                                                                    \
    BENCHMARK_CAPTURE(decodePng, name, Input{__VA_ARGS__})->UseManualTime()->MinTime(0.2)->Unit(      \
        benchmark::kMillisecond)

ZAVEL_PNG_DECODE(Screenshot1MP, Kind::Screenshot, {1280, 800});
ZAVEL_PNG_DECODE(Screenshot4MP, Kind::Screenshot, {2560, 1440});
ZAVEL_PNG_DECODE(PhotoRgb12MP, Kind::Photo, kPhotoSize);
ZAVEL_PNG_DECODE(PhotoRgb24MP, Kind::Photo, {6000, 4000});
ZAVEL_PNG_DECODE(PhotoRgba12MP, Kind::PhotoWithAlpha, kPhotoSize);
ZAVEL_PNG_DECODE(Palette2MP, Kind::PaletteGraphic, kScreenSize);
