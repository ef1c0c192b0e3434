// Reading a layout of 10,000 records from memory: ours against a plain
// reader written the obvious way (std::getline, then sscanf for the
// numbers), on the same text in the same process. Both report records per
// second; the ratio of the two is the figure to watch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "layoutfile/LayoutReader.h"
#include "layoutfile/LayoutWriter.h"

namespace {

constexpr int kRecords = 10000;

// Paths and numbers like those of a big photo session saved on Windows.
const std::string& layoutText() {
    static const std::string text = [] {
        std::mt19937 random(7);
        std::vector<LayoutRecord> records(kRecords);
        int number = 0;
        for (LayoutRecord& record : records) {
            record.path = "C:\\Users\\someone\\Pictures\\2019 summer trip\\day " + std::to_string(random() % 30) +
                          "\\IMG_" + std::to_string(10000 + number++) + ".JPG";
            record.left = static_cast<int>(random() % 2400) - 400;
            record.top = static_cast<int>(random() % 1400) - 100;
            record.width = static_cast<int>(random() % 4000) + 16;
            record.height = static_cast<int>(random() % 3000) + 16;
            record.isTransparent = random() % 4 == 0;
            record.tolerance = record.isTransparent ? 15 : 0;
            record.thinMask = record.isTransparent ? 1 : 0;
            record.nestingDepth = record.isTransparent ? 2 : 0;
            record.quarterTurns = static_cast<int>(random() % 4);
        }
        return formatLayout(records, false);
    }();
    return text;
}

// The peer: a line at a time, the path up to the first bar, the numbers by sscanf.
std::vector<LayoutRecord> readNaively(const std::string& text) {
    std::vector<LayoutRecord> records;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        LayoutRecord record;
        record.path = line.substr(0, bar);
        int isTransparent = 0;
        const int count = std::sscanf(line.c_str() + bar, "|%d|%d|%d|%d|%d|%d|%d|%d|%d", &record.left, &record.top,
                                      &record.width, &record.height, &isTransparent, &record.tolerance,
                                      &record.thinMask, &record.nestingDepth, &record.quarterTurns);
        if (count < 8) continue;
        record.isTransparent = isTransparent != 0;
        records.push_back(std::move(record));
    }
    return records;
}

void checkSameRecords() {
    if (parseLayout(layoutText()).records != readNaively(layoutText())) {
        std::fprintf(stderr, "the two layout readers disagree on the benchmark text\n");
        std::exit(1);
    }
}

void BM_LayoutReader_Ours(benchmark::State& state) {
    checkSameRecords();
    for (auto _ : state) {
        const Layout layout = parseLayout(layoutText());
        benchmark::DoNotOptimize(layout.records.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(layoutText().size()));
}

void BM_LayoutReader_NaiveGetlineSscanf(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<LayoutRecord> records = readNaively(layoutText());
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(layoutText().size()));
}

}  // namespace

BENCHMARK(BM_LayoutReader_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutReader_NaiveGetlineSscanf)->Unit(benchmark::kMillisecond);
