#pragma once
// Real LZW compression and a reference decode by giflib, for the native tests
// and benchmarks. Header-only, so that builds without giflib (the Windows
// tests) never see it; a file that includes it links with -lgif.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "testsupport/GifBuilder.h"

// The rows of an interlaced image in the order the file stores them.
inline std::vector<int> interlacedRowOrder(int height) {
    std::vector<int> order;
    const int starts[4] = {0, 4, 2, 1};
    const int steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int row = starts[pass]; row < height; row += steps[pass]) order.push_back(row);
    }
    return order;
}

// Compresses `picture` with giflib into a GIF89a that shows it `frameCount`
// times, one frame after the other, like an animation. Empty on failure.
inline std::vector<uint8_t> encodeWithGiflib(const IndexedPicture& picture, bool isInterlaced, int frameCount = 1) {
    std::vector<uint8_t> out;
    const OutputFunc write = [](GifFileType* gif, const GifByteType* bytes, int count) {
        auto* target = static_cast<std::vector<uint8_t>*>(gif->UserData);
        target->insert(target->end(), bytes, bytes + count);
        return count;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write, &error);
    if (!gif) return {};
    int mapSize = 2;
    while (mapSize < static_cast<int>(picture.colours.size())) mapSize *= 2;
    std::vector<GifColorType> colours(static_cast<size_t>(mapSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < picture.colours.size(); ++i) {
        colours[i] = {picture.colours[i].red, picture.colours[i].green, picture.colours[i].blue};
    }
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    EGifSetGifVersion(gif, true);
    bool ok = map && EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK;
    std::vector<int> order(static_cast<size_t>(picture.height));
    for (int row = 0; row < picture.height; ++row) order[static_cast<size_t>(row)] = row;
    if (isInterlaced) order = interlacedRowOrder(picture.height);
    std::vector<GifPixelType> line(static_cast<size_t>(picture.width));
    for (int frame = 0; ok && frame < frameCount; ++frame) {
        ok = EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, isInterlaced, nullptr) == GIF_OK;
        for (int row : order) {
            if (!ok) break;
            std::memcpy(line.data(),
                        picture.indices.data() + static_cast<size_t>(row) * static_cast<size_t>(picture.width),
                        line.size());
            ok = EGifPutLine(gif, line.data(), picture.width) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok) return {};
    return out;
}

// A GIF in memory handed to giflib's reader.
struct GiflibSource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

inline int readGiflibSource(GifFileType* gif, GifByteType* target, int count) {
    auto* source = static_cast<GiflibSource*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(count), source->size - source->position);
    std::memcpy(target, source->data + source->position, n);
    source->position += n;
    return static_cast<int>(n);
}

// The first image as giflib reads it: its indices row by row (deinterlaced)
// and the colour table that applies to it.
struct GiflibImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<GifColour> colours;
};

inline bool decodeWithGiflib(const std::vector<uint8_t>& file, GiflibImage& image) {
    GiflibSource source{file.data(), file.size(), 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readGiflibSource, &error);
    if (!gif) return false;
    bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
    if (ok) {
        const SavedImage& first = gif->SavedImages[0];
        image.width = first.ImageDesc.Width;
        image.height = first.ImageDesc.Height;
        image.indices.assign(first.RasterBits,
                             first.RasterBits + static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
        const ColorMapObject* map = first.ImageDesc.ColorMap ? first.ImageDesc.ColorMap : gif->SColorMap;
        image.colours.clear();
        for (int i = 0; map && i < map->ColorCount; ++i) {
            image.colours.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
        }
    }
    DGifCloseFile(gif, &error);
    return ok;
}
