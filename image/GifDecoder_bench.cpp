// Decoding the first image of a GIF from memory: ours against giflib and
// stb_image on the same files, in the same process. Each benchmark reports
// megapixels per second; a table of the ratios to giflib follows the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "image/GifDecoder.h"
#include "testsupport/GifBuilder.h"
#include "testsupport/GifBuilderGiflib.h"
#include "testsupport/bench/BenchHarness.h"

#include <stb/stb_image.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The name is also the key under which rates are stored and looked up again from kInputs, so both
// must stay the same text. The size is that of the first image and is what megapixels are counted
// from.
struct Input {
    std::string name;
    Bytes file;
    int width = 0;
    int height = 0;
};

// What to decode: a picture giflib compresses in the set-up (a size, a
// colour count and how many frames repeat it), or a real file from testdata
// (no size).
struct InputRecipe {
    // A null make selects the testdata branch in inputs(). There name is the file name, and the
    // colours, interlace flag and frame count are not used.
    const char* name;
    IndexedPicture (*make)(int width, int height, int colourCount, uint32_t seed);
    int width, height, colours;
    bool isInterlaced;
    int frameCount = 1;
};
const InputRecipe kInputs[] = {
    {"photo_2000x1500", photoLikePicture, 2000, 1500, 256, false},
    {"photo_2000x1500_interlaced", photoLikePicture, 2000, 1500, 256, true},
    {"flat_2000x1500", flatGraphicPicture, 2000, 1500, 16, false},
    {"flat_2000x1500_interlaced", flatGraphicPicture, 2000, 1500, 16, true},
    {"photo_4000x3000", photoLikePicture, 4000, 3000, 256, false},
    {"flat_4000x3000", flatGraphicPicture, 4000, 3000, 8, false},
    // An animation: only the first of its frames is shown.
    {"photo_320x240_783_frames", photoLikePicture, 320, 240, 256, false, 783},
    {"wizard-photo-480x640.gif", nullptr, 0, 0, 0, false},
    {"logo-flat-320x240.gif", nullptr, 0, 0, 0, false},
    {"plasma-photo-160x120.gif", nullptr, 0, 0, 0, false},
};

// A file that cannot be opened comes back as an empty vector, which inputs() turns into an error
// exit.
Bytes readTestFile(const char* name) {
    // This file sits beside the image subsystem's testdata.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "testdata" / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Made on first use, so listing the benchmarks stays quick.
const std::vector<Input>& inputs() {
    // The list keeps the order of kInputs, because decodeBenchmark picks its input by the index in
    // that table. All inputs are built together, so one missing file ends the run even when the
    // filter selects others.
    static const std::vector<Input> all = [] {
        std::vector<Input> list;
        uint32_t seed = 10;
        for (const InputRecipe& recipe : kInputs) {
            Input input{recipe.name, {}, recipe.width, recipe.height};
            if (recipe.make) {
                // Only generated pictures advance the seed, so the first gets 11 and the seventh
                // 17. A new recipe put in the middle shifts the seeds of the generated ones after
                // it.
                input.file = encodeWithGiflib(recipe.make(recipe.width, recipe.height, recipe.colours, ++seed),
                                              recipe.isInterlaced, recipe.frameCount);
            } else {
                input.file = readTestFile(recipe.name);
                findGifImageSize(input.file.data(), static_cast<int>(input.file.size()), input.width, input.height);
            }
            if (input.file.empty() || input.width <= 0) {
                std::fprintf(stderr, "benchmark input %s is missing\n", recipe.name);
                std::exit(1);
            }
            list.push_back(std::move(input));
        }
        return list;
    }();
    return all;
}

// Decoders under test: each decodes the first image into memory of its own
// and lets it go, and returns false on failure.
bool decodeOurs(const Bytes& file) {
    ImagePtr image(loadGifData(file.data(), static_cast<int>(file.size())));
    // Showing the pointer to the optimiser keeps the decoding from being dropped as unused work.
    // Freeing the image happens inside the timed call, as it does for the other two decoders.
    benchmark::DoNotOptimize(image.get() ? image->bits.get() : nullptr);
    return image != nullptr;
}

// Walks the records up to the first image and decodes only that one. A trailer, a read error or an
// unknown record before it leaves ok false.
bool decodeGiflib(const Bytes& file) {
    GiflibSource source{file.data(), file.size(), 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readGiflibSource, &error);
    if (!gif) return false;
    bool ok = false;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(gif, &record) == GIF_OK) {
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) break;
            // The remaining sub-blocks must be read, though their content is not wanted, or the
            // next record would be sought in the middle of the extension. giflib sets block to
            // null at the terminator.
            while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) break;
        const int width = gif->Image.Width;
        const int height = gif->Image.Height;
        // Widening before the multiplication matters: 65535 x 65535 does not fit an int. This form
        // of new leaves the pixels uninitialised, so no clearing is timed.
        std::unique_ptr<GifPixelType[]> pixels(new GifPixelType[static_cast<size_t>(width) * static_cast<size_t>(height)]);
        std::vector<int> order;
        // DGifGetLine hands out lines in file order, so order[k] names the image row that line k
        // belongs to. Five interlaced rows arrive as 0, 4, 2, 1, 3.
        if (gif->Image.Interlace) {
            order = interlacedRowOrder(height);
        } else {
            for (int row = 0; row < height; ++row) order.push_back(row);
        }
        ok = true;
        for (int row : order) {
            if (DGifGetLine(gif, pixels.get() + static_cast<size_t>(row) * static_cast<size_t>(width), width) != GIF_OK) {
                ok = false;
                break;
            }
        }
        benchmark::DoNotOptimize(pixels.get());
        break;
    }
    DGifCloseFile(gif, &error);
    return ok;
}

bool decodeStb(const Bytes& file) {
    int width = 0, height = 0, components = 0;
    // Asking for 0 components means no conversion from what stb produces, which for a GIF is
    // colour pixels rather than palette indices. Its rate therefore includes the palette lookup.
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &components, 0);
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
    return pixels != nullptr;
}

struct Decoder {
    const char* name;
    bool (*decode)(const Bytes&);
};
const Decoder kDecoders[] = {{"ours", decodeOurs}, {"giflib", decodeGiflib}, {"stb", decodeStb}};

// Megapixels per second of each decoder on each input, for the closing table.
class Summary {
public:
    // Runs when static objects are destroyed, after main returns, which puts the table below the
    // library's own report. print() reads only rates and the constant kInputs, so it does not
    // depend on the list in inputs() still being alive.
    ~Summary() { print(); }
    void record(const std::string& input, const std::string& decoder, double megapixelsPerSecond) {
        // The library may call a benchmark several times while it settles the iteration count; the
        // last call overwrites the earlier rates.
        rates[input][decoder] = megapixelsPerSecond;
    }

private:
    void print() const {
        if (rates.empty()) return;
        std::printf("\n%-32s %10s %10s %10s %12s %12s\n", "first image, MP/s", "ours", "giflib", "stb",
                    "ours/giflib", "stb/giflib");
        // Going through kInputs keeps the table in recipe order, where the map would sort by name.
        // Inputs the filter left out are skipped, and a decoder left out shows as 0.0.
        for (const InputRecipe& input : kInputs) {
            const auto found = rates.find(input.name);
            if (found == rates.end()) continue;
            auto rate = [&found](const char* decoder) {
                const auto it = found->second.find(decoder);
                return it == found->second.end() ? 0.0 : it->second;
            };
            const double giflib = rate("giflib");
            std::printf("%-32s %10.1f %10.1f %10.1f %11.2fx %11.2fx\n", input.name, rate("ours"), giflib,
                        rate("stb"), giflib > 0 ? rate("ours") / giflib : 0.0, giflib > 0 ? rate("stb") / giflib : 0.0);
        }
    }
    std::map<std::string, std::map<std::string, double>> rates;
};
Summary gSummary;

// The table's rates are taken over processor time.
void decodeBenchmark(benchmark::State& state, size_t inputIndex, const Decoder& decoder) {
    // Fetched before the clock is read, so the set-up on first use is not counted in the first
    // benchmark's rate.
    const Input& input = inputs()[inputIndex];
    const double megapixels = static_cast<double>(input.width) * input.height / 1e6;
    const double start = cpuMilliseconds();
    for (auto _ : state) {
        if (!decoder.decode(input.file)) {
            state.SkipWithError("decode failed");
            return;
        }
    }
    const double milliseconds = cpuMilliseconds() - start;
    // The library multiplies this by the iteration count and divides by the time, so it takes the
    // megapixels of a single decode.
    state.counters["MP/s"] = benchmark::Counter(megapixels, benchmark::Counter::kIsIterationInvariantRate);
    if (milliseconds > 0) {
        // For example, 3 megapixels decoded 50 times in 1000 ms give 150 MP/s.
        gSummary.record(input.name, decoder.name, megapixels * static_cast<double>(state.iterations()) / milliseconds * 1000);
    }
}

// The initialiser is run for its side effect: it registers every input and decoder pair before
// main starts, under names such as GifDecode/flat_4000x3000/stb. Passing the index instead of the
// input avoids building the pictures here.
const bool gRegistered = [] {
    for (size_t i = 0; i < std::size(kInputs); ++i) {
        for (const Decoder& decoder : kDecoders) {
            const std::string name = std::string("GifDecode/") + kInputs[i].name + "/" + decoder.name;
            benchmark::RegisterBenchmark(name.c_str(), decodeBenchmark, i, decoder)->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
