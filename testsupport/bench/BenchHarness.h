#pragma once
// What the benchmarks share: the pictures they work on, the processor clock
// they time with, and the peers that run on our own pixels (OpenCV) or in a
// process of their own (Pillow). Built into the benchmark target only.
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <string>
#include <utility>
#include <vector>

#include "image/ImageData.h"

struct PictureSize {
    int width, height;
};
constexpr PictureSize kPhotoSize{4000, 3000};   // a 12-megapixel photo
constexpr PictureSize kScreenSize{1600, 1200};  // a screen

// Random bytes in every pixel (and padding), of depth 8, 24 or 32; an 8-bit
// picture indexes a table of distinct colours, a 32-bit one is premultiplied. Made once per size and depth,
// the same every run.
const ImageData& randomPicture(PictureSize size, int bitCount);

// A 24-bit picture like a photo: soft gradients, a few waves of detail and
// fine grain, so it compresses as a photo does. Made once per size, the same
// every run.
const ImageData& photoPicture(PictureSize size);

// The photo as a 32-bit premultiplied picture cut to a soft-edged oval, as a
// PNG or WebP with alpha opens. Made once per size.
const ImageData& alphaPhotoPicture(PictureSize size);

// Processor milliseconds this process has used: other work on a busy machine
// disturbs them far less than the wall clock.
double cpuMilliseconds();

// The processor time of each routine a benchmark runs, ours and the peers',
// one after the other in every iteration, so all of them meet the machine in
// the same state.
class CpuLaps {
public:
    explicit CpuLaps(const benchmark::State& benchmarkState) : state(benchmarkState) {}

    // Runs `work` once, adds its processor time to the routine `name` and
    // returns that time in milliseconds.
    template <typename Work>
    double time(const std::string& name, Work&& work) {
        const double start = cpuMilliseconds();
        work();
        const double spent = cpuMilliseconds() - start;
        add(name, spent);
        return spent;
    }

    // Mean milliseconds per iteration of the routine, 0 when it never ran.
    double perIteration(const std::string& name) const;

    // A counter NAME_ms for every routine that ran: its mean per iteration.
    void report(benchmark::State& counters) const;

private:
    void add(const std::string& name, double milliseconds);

    const benchmark::State& state;  // the benchmark being run, which outlives the laps
    std::vector<std::pair<std::string, double>> totals;  // milliseconds over all iterations
};

// Our pixels as OpenCV sees them, without a copy: 8-bit as one channel,
// 24-bit as three, 32-bit as four.
cv::Mat openCvView(const ImageData& image);

// OpenCV runs on the calling thread alone, as every other routine measured.
void keepOpenCvOnOneThread();

// What Pillow_bench.py measured for one operation: the median processor
// milliseconds of a run and the number of runs; 0 milliseconds when the
// system Python has no Pillow.
struct PillowTime {
    double milliseconds = 0;
    int runs = 0;
};

// Runs image/Pillow_bench.py with the operation and its arguments, for
// example {"rotate", "4000", "3000", "24", "right"}.
PillowTime pillowTime(const std::vector<std::string>& operation);

// Counters pillow_ms and pillow/ours (above 1: we are faster) for the
// operation, after `oursMilliseconds` of ours; none when Pillow is missing.
void reportPillow(benchmark::State& state, const std::vector<std::string>& operation, double oursMilliseconds);

// "4000x3000"
std::string sizeLabel(int width, int height);
