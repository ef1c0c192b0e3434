// make_resources: draws the program's built-in pictures, cursors and icon
// and writes them into the resources folder, byte for byte the same on
// every run. After changing the artwork, regenerate from the source root:
//
//     cmake --preset native -B build/native-res
//     cmake --build build/native-res --target make_resources
//     build/native-res/make_resources resources/
#include <cstdio>
#include <string>
#include <vector>

#include "Artwork.h"
#include "GifWriter.h"
#include "IconFiles.h"

namespace {

// An empty vector counts as a failure and is caught before fopen, because mode "wb" would cut a
// file already there to nothing.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        std::fprintf(stderr, "make_resources: nothing to write for %s\n", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    // The result of fclose counts as well: stdio buffers its output, so a full disk may show only
    // when the last bytes are flushed. Closing in a statement of its own also releases the file
    // after a short write.
    const bool isWritten = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool isClosed = std::fclose(file) == 0;
    if (!isWritten || !isClosed) {
        std::fprintf(stderr, "make_resources: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
    return true;
}

// Both calls get the same look, so the index handed to the encoder belongs to the strip being
// encoded.
std::vector<uint8_t> stripFile(StripLook look) { return encodeGif(drawStrip(look), stripBackgroundIndex(look)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_resources RESOURCE_DIR\n");
        return 2;
    }
    std::string folder = argv[1];
    // The paths below are made by plain joining, so "resources" must become "resources/". An empty
    // argument stays empty and means the current folder; a slash added to it would mean the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';

    const Canvas splash = drawSplash();
    const Canvas error = drawErrorImage();
    const IconPicture icon = drawProgramIcon();
    const IconPicture layoutIcon = drawLayoutIcon();

    bool isComplete = true;
    // The &= operator does not short-circuit: after one failure the remaining files are still
    // written, and the exit code is 1. The encoder also receives the index of the top-left pixel,
    // so artwork that recolours that corner changes this argument too.
    isComplete &= writeFile(folder + "splash.gif", encodeGif(splash, splash.at(0, 0)));
    isComplete &= writeFile(folder + "error.gif", encodeGif(error, error.at(0, 0)));
    isComplete &= writeFile(folder + "bar-normal.gif", stripFile(StripLook::normal));
    isComplete &= writeFile(folder + "bar-hover.gif", stripFile(StripLook::hover));
    isComplete &= writeFile(folder + "bar-pressed.gif", stripFile(StripLook::pressed));
    isComplete &= writeFile(folder + "bar-inactive.gif", stripFile(StripLook::inactive));
    isComplete &= writeFile(folder + "open-hand.cur", encodeCursor(openHandCursor()));
    isComplete &= writeFile(folder + "grab-hand.cur", encodeCursor(grabHandCursor()));
    isComplete &= writeFile(folder + "pointing-hand.cur", encodeCursor(pointingHandCursor()));
    isComplete &= writeFile(folder + "zavel.ico", encodeIcon(icon.canvas, icon.transparentIndex));
    isComplete &= writeFile(folder + "layout.ico", encodeIcon(layoutIcon.canvas, layoutIcon.transparentIndex));
    return isComplete ? 0 : 1;
}
