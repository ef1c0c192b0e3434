// loadJpegFile against plain use of the JPEG library on a 12-megapixel photo
// (the shared 4000 x 3000 photo at quality 90, chroma halved both ways),
// made once per run.
//
// The peer decodes the same file the plainest way: default settings (red,
// green, blue), one scanline per call into the rows of a buffer. "Kept" runs
// decode into pixels allocated once, "Fresh" runs allocate them every time:
// the first touch of fresh pages can cost more than the swap we are after.
// The plain decode followed by a byte-by-byte red and blue swap shows what
// the loader avoids by having the library write blue, green, red.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "image/JpegLoader.h"
#include "testsupport/bench/BenchHarness.h"

extern "C" {
#include <jpeglib.h>
}

namespace {

// The shared photo, encoded at quality 90 into a file once per run.
std::string writePhoto() {
    const ImageData& photo = photoPicture(kPhotoSize);
    const std::string path = (std::filesystem::temp_directory_path() / "zavel-bench-photo-4000x3000.jpg").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(imageWidth(photo));
    info.image_height = static_cast<JDIMENSION>(photo.height);
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    jpeg_write_scanlines(&info, photo.rows.get(), info.image_height);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return path;
}

const std::string& photoPath() {
    static const std::string path = writePhoto();
    return path;
}

// The plain decode into `pixels` (3 bytes a pixel, rows packed), which is
// resized to the image when it does not fit.
void decodePlainly(const char* path, std::vector<uint8_t>& pixels, bool swapsRedAndBlue) {
    std::FILE* file = std::fopen(path, "rb");
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const size_t rowBytes = size_t(info.output_width) * size_t(info.output_components);
    if (pixels.size() != rowBytes * info.output_height) pixels.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
        if (swapsRedAndBlue) {
            for (size_t x = 0; x < rowBytes; x += 3) std::swap(row[x], row[x + 2]);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
}

void jpegLibraryKept(benchmark::State& state, bool swapsRedAndBlue) {
    std::vector<uint8_t> pixels;
    decodePlainly(photoPath().c_str(), pixels, swapsRedAndBlue);
    for (auto _ : state) {
        decodePlainly(photoPath().c_str(), pixels, swapsRedAndBlue);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["file_MB"] = double(std::filesystem::file_size(photoPath())) / 1e6;
}

void jpegLibraryFresh(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<uint8_t> pixels;
        decodePlainly(photoPath().c_str(), pixels, false);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void jpegZavelKept(benchmark::State& state) {
    ImagePtr image(newImageData());
    loadJpegFileInto(photoPath().c_str(), *image);
    for (auto _ : state) {
        loadJpegFileInto(photoPath().c_str(), *image);
        benchmark::DoNotOptimize(image->bits.get());
    }
}

void jpegZavelFresh(benchmark::State& state) {
    for (auto _ : state) {
        ImagePtr image(loadJpegFile(photoPath().c_str()));
        benchmark::DoNotOptimize(image.get());
    }
}

}  // namespace

BENCHMARK_CAPTURE(jpegLibraryKept, Plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(jpegLibraryKept, PlainThenSwap, true)->Unit(benchmark::kMillisecond);
BENCHMARK(jpegZavelKept)->Unit(benchmark::kMillisecond);
BENCHMARK(jpegLibraryFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(jpegZavelFresh)->Unit(benchmark::kMillisecond);
