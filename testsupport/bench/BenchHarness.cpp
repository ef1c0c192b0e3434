/*
 * Builds the benchmarks' pictures and collects timings for our routines and their peers. Each
 * picture is computed from fixed formulas and seeds on first request, then kept in a static map,
 * so later requests cost a lookup and runs stay comparable. CpuLaps sums processor time by routine
 * name and divides by the iteration count when reporting. OpenCV works on our pixels in this
 * process, while Pillow runs in a child process whose printed result is parsed.
 */
#include "testsupport/bench/BenchHarness.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <tuple>

#include "image/Alpha.h"
#include "testsupport/ImageBuilders.h"

namespace {

uint8_t clampByte(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

ImagePtr makePhoto(PictureSize size) {
    const int width = size.width, height = size.height;
    ImagePtr image(newImageData());
    allocatePixels(*image, width, height, 24);
    uint32_t noise = 1;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image->rows[y];
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top four bits of the generator give 0 to 15, so the grain is -8 to 7.
            const int grain = static_cast<int>(noise >> 28) - 8;
            // The sign flips every 32 steps of the slanted ramp and the strength runs from 0 to
            // 22. At x = 570, y = 0 the ramp is 362, 42 within its period, so the wave is -22;
            // green starts at 20 there and falls below zero, which is why the sums are clamped.
            const int wave = ((x * 7 + y * 3) / 11 % 64 < 32 ? 1 : -1) * ((x / 5 + y / 9) % 23);
            const int red = x * 180 / width + 40, green = y * 200 / height + 20, blue = (x ^ y) / 64 % 120 + 60;
            row[3 * x] = clampByte(blue + wave + grain);
            row[3 * x + 1] = clampByte(green + wave + grain);
            row[3 * x + 2] = clampByte(red + wave + grain);
        }
    }
    return image;
}

ImagePtr makeRandom(PictureSize size, int bitCount, uint32_t seed) {
    ImagePtr image = randomBytes(size.width, size.height, bitCount, seed);
    if (bitCount == 8) {
        for (int i = 0; i < kColourTableSize; ++i) {
            // The products wrap at 256: entry 100 holds 100, 44 and 188. The first component
            // equals the index, so no two entries match.
            image->bmiColors[i] = RgbQuad{uint8_t(i), uint8_t(i * 3), uint8_t(i * 7), 0};
        }
    }
    if (bitCount == 32) {
        // Random colours are premultiplied as every 32-bit image is: no colour above its alpha.
        for (int y = 0; y < size.height; ++y) {
            uint8_t* pixel = image->rows[y];
            for (int x = 0; x < size.width; ++x, pixel += 4) {
                // The alpha byte itself stays as drawn; only the three colours are scaled by it.
                for (int c = 0; c < 3; ++c) pixel[c] = premultiplied(pixel[c], pixel[3]);
            }
        }
    }
    return image;
}

// The photo on a 32-bit canvas inside a soft-edged oval: opaque in the
// middle, fading out over its outer tenth, nothing outside.
ImagePtr makeAlphaPhoto(PictureSize size) {
    const ImageData& photo = photoPicture(size);
    ImagePtr image(newImageData());
    allocatePixels(*image, size.width, size.height, 32);
    const double cx = size.width / 2.0, cy = size.height / 2.0;
    for (int y = 0; y < size.height; ++y) {
        const uint8_t* from = photo.rows[y];
        uint8_t* to = image->rows[y];
        for (int x = 0; x < size.width; ++x, from += 3, to += 4) {
            const double dx = (x - cx) / cx, dy = (y - cy) / cy, distance = dx * dx + dy * dy;
            // The distance is squared, so 0.81 is nine tenths of the radius and 0.19 the rest of
            // the way to the edge. At 0.962 the opacity is 0.038 / 0.19 = 0.2, an alpha of 51.
            const double opacity = distance >= 1 ? 0 : distance <= 0.81 ? 1 : (1 - distance) / 0.19;
            const uint8_t alpha = static_cast<uint8_t>(255 * opacity + 0.5);
            for (int c = 0; c < 3; ++c) to[c] = premultiplied(from[c], alpha);
            to[3] = alpha;
        }
    }
    return image;
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

}  // namespace

const ImageData& randomPicture(PictureSize size, int bitCount) {
    static std::map<std::tuple<int, int, int>, ImagePtr> made;
    // A new key yields an empty pointer, filled in place through the reference. The map keeps the
    // picture until the process ends, so callers may hold on to the result.
    ImagePtr& picture = made[{size.width, size.height, bitCount}];
    if (!picture) picture = makeRandom(size, bitCount, static_cast<uint32_t>(size.width + size.height + bitCount));
    return *picture;
}

const ImageData& photoPicture(PictureSize size) {
    static std::map<std::pair<int, int>, ImagePtr> made;
    ImagePtr& picture = made[{size.width, size.height}];
    if (!picture) picture = makePhoto(size);
    return *picture;
}

const ImageData& alphaPhotoPicture(PictureSize size) {
    static std::map<std::pair<int, int>, ImagePtr> made;
    ImagePtr& picture = made[{size.width, size.height}];
    if (!picture) picture = makeAlphaPhoto(size);
    return *picture;
}

double cpuMilliseconds() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

double CpuLaps::perIteration(const std::string& name) const {
    for (const auto& total : totals) {
        // The sum covers the whole run, so 50 ms over 10 iterations gives 5.
        if (total.first == name) return total.second / double(state.iterations());
    }
    return 0;
}

void CpuLaps::report(benchmark::State& counters) const {
    for (const auto& total : totals) counters.counters[total.first + "_ms"] = perIteration(total.first);
}

void CpuLaps::add(const std::string& name, double milliseconds) {
    for (auto& total : totals) {
        if (total.first == name) {
            total.second += milliseconds;
            return;
        }
    }
    // A first-time name goes to the end, so totals stay in the order the routines first ran.
    totals.emplace_back(name, milliseconds);
}

cv::Mat openCvView(const ImageData& image) {
    // The Mat only borrows the pixels, so the image must outlive it. The stride is passed because
    // rows may carry padding.
    return cv::Mat(image.height, imageWidth(image), CV_8UC(imageBitCount(image) / 8), image.bits.get(),
                   imageStride(image));
}

// Zero makes OpenCV run its parallel sections sequentially, without its thread pool.
void keepOpenCvOnOneThread() { cv::setNumThreads(0); }

PillowTime pillowTime(const std::vector<std::string>& operation) {
    std::string command = "/usr/bin/python3 " + quoted(std::string(ZAVEL_SOURCE_DIR) + "/image/Pillow_bench.py");
    for (const std::string& word : operation) command += " " + quoted(word);
    command += " 2>/dev/null";
    PillowTime time;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        // Both numbers must parse; otherwise a half-read result is reset to zeros, which
        // reportPillow takes as no measurement.
        if (std::fscanf(pipe, "%lf %d", &time.milliseconds, &time.runs) != 2) time = PillowTime{};
        pclose(pipe);
    }
    return time;
}

void reportPillow(benchmark::State& state, const std::vector<std::string>& operation, double oursMilliseconds) {
    const PillowTime pillow = pillowTime(operation);
    if (pillow.milliseconds <= 0) return;
    state.counters["pillow_ms"] = pillow.milliseconds;
    state.counters["pillow/ours"] = pillow.milliseconds / oursMilliseconds;
}

std::string sizeLabel(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }
