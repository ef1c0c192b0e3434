// transparency IN [X Y] [-o PREFIX] [-t TOLERANCE] [-m THIN] [-n NESTING]:
// runs the transparency pipeline on an image with the seed pixel (X, Y),
// default (0, 0), and the settings' defaults 15, 1 and 2. Prints the outline
// tree and writes PREFIX-mask.bmp (the cleaned mask), PREFIX-trace.bmp (the
// failure picture: scan marks and outlines) and PREFIX-region.bmp (the image
// inside the region, a grey checkerboard outside). PREFIX defaults to
// "transparency" in the current folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "ToolCommands.h"
#include "image/ImageLoader.h"
#include "transparency/Mask.h"
#include "transparency/WRegion.h"

namespace {

const char* const kUsage =
    "usage: zavel_tool transparency IN [X Y] [-o PREFIX] [-t TOLERANCE] [-m THIN] [-n NESTING]\n";

const char* describe(MaskResult result) {
    switch (result) {
    case MaskResult::Built: return "built";
    case MaskResult::NoImage: return "no image of 8 or 24 bits";
    case MaskResult::TooLarge: return "too large (a side passes 65535): the window would stay as it is";
    default: return "out of memory (\"Not enough memory for mask.\")";
    }
}

const char* describe(RegionOutcome outcome) {
    switch (outcome) {
    case RegionOutcome::Built: return "region built";
    case RegionOutcome::NoMask: return "no mask";
    case RegionOutcome::TooComplex: return "too complex: more than 1000 outlines";
    case RegionOutcome::NoOutlines: return "no outlines";
    case RegionOutcome::TooSmall: return "too small or too sparse";
    default: return "out of memory";
    }
}

// The image inside the region over a grey checkerboard, as a desktop would
// show it through the window.
ImagePtr renderRegion(const ImageData& image, const uint8_t* covered) {
    const int width = imageWidth(image), height = image.height;
    ImagePtr out(newImageData());
    if (!out || !allocatePixels(*out, width, height, 24)) return nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = out->rows[y] + 3 * x;
            // The coverage holds one byte per pixel, row after row with no padding. A null pointer
            // counts as nothing covered and gives a plain checkerboard.
            if (covered && covered[static_cast<size_t>(y) * width + x]) {
                // An 8-bit pixel is an index into the colour table, while the other branch copies
                // three bytes and so needs 24 bits. The caller draws only after buildMask has
                // reported Built.
                if (imageBitCount(image) == 8) {
                    const RgbQuad& c = image.bmiColors[image.rows[y][x]];
                    p[0] = c.rgbBlue;
                    p[1] = c.rgbGreen;
                    p[2] = c.rgbRed;
                } else {
                    std::memcpy(p, image.rows[y] + 3 * x, 3);
                }
            } else {
                // The squares are 8 pixels wide and high: (0, 0) gives 0 and the darker 153, (8,
                // 0) gives 1 and 204, (8, 8) gives 2 and 153 again.
                const uint8_t grey = ((x / 8 + y / 8) % 2) ? 204 : 153;
                p[0] = p[1] = p[2] = grey;
            }
        }
    }
    return out;
}

bool write(const ImageData& image, const std::string& path) {
    if (writeBmpFile(image, path.c_str())) {
        std::printf("wrote %s\n", path.c_str());
        return true;
    }
    std::fprintf(stderr, "transparency: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int runTransparency(int argc, char** argv) {
    std::vector<const char*> positional;
    std::string prefix = "transparency";
    int tolerance = 15, thinPasses = 1, nestingDepth = 2;
    for (int i = 0; i < argc; ++i) {
        // An option that comes last has no value and falls through to the positional arguments:
        // "IN -t" then counts two of them, which the check after the loop refuses.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "-o") == 0 && hasValue) {
            prefix = argv[++i];
        } else if (std::strcmp(argv[i], "-t") == 0 && hasValue) {
            tolerance = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-m") == 0 && hasValue) {
            thinPasses = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-n") == 0 && hasValue) {
            nestingDepth = std::atoi(argv[++i]);
        } else {
            positional.push_back(argv[i]);
        }
    }
    // The seed needs both coordinates or neither, so two positional arguments are an error.
    if (positional.size() != 1 && positional.size() != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const int seedX = positional.size() == 3 ? std::atoi(positional[1]) : 0;
    const int seedY = positional.size() == 3 ? std::atoi(positional[2]) : 0;
    ImagePtr image(loadImageFile(positional[0]));
    if (!image) {
        std::fprintf(stderr, "transparency: %s is neither a JPEG nor a GIF\n", positional[0]);
        return 1;
    }
    std::printf("%s: %d x %d, %d bits; seed (%d, %d), tolerance %d, thinning %d, nesting depth %d\n", positional[0],
                imageWidth(*image), image->height, imageBitCount(*image), seedX, seedY, tolerance, thinPasses,
                nestingDepth);

    // This one object carries the state from step to step: buildMask comes first, buildEdgeTree
    // follows only when the mask was built, and the polygons and trace are read after that. The
    // order of the calls matters.
    WRegion work;
    const MaskResult maskResult = work.buildMask(image.get(), seedX, seedY, tolerance, thinPasses);
    std::printf("mask: %s\n", describe(maskResult));
    if (maskResult != MaskResult::Built) return 1;
    // The cleaned mask has to be saved now, because the same work.mask is written again as the
    // trace picture once paintTrace has run.
    bool written = write(*work.mask, prefix + "-mask.bmp");

    // The outcome is only printed. When no region comes out, the trace and region pictures are
    // still attempted, and the exit code depends on the writing alone.
    const RegionOutcome outcome = work.buildEdgeTree(nestingDepth);
    std::printf("outline tree: result %d after %d calls, %d outlines\n", work.treeResult, work.callCount,
                work.contourCount);
    std::vector<int> perLevel;
    for (const EdgeTreeNode* node = work.root.get(); node; node = nextInTreeOrder(node)) {
        const int level = levelOf(*node);
        // Level 0 is left out of the counts, so level 1 uses slot 0. The vector grows as deeper
        // levels turn up: a first node of level 3 makes it three long, with zeros in the slots not
        // yet counted.
        if (level == 0) continue;
        if (static_cast<int>(perLevel.size()) < level) perLevel.resize(static_cast<size_t>(level), 0);
        ++perLevel[static_cast<size_t>(level - 1)];
    }
    for (size_t level = 0; level < perLevel.size(); ++level) {
        // The slot is one less than the printed level, so even slots are the odd levels: slot 0
        // prints as level 1, foreground, and slot 1 as level 2, holes.
        std::printf("  level %zu (%s): %d\n", level + 1, level % 2 == 0 ? "foreground" : "holes", perLevel[level]);
    }
    std::printf("region: %s, %d polygons\n", describe(outcome), work.polygons.size());

    // The coverage is a temporary that lives until the end of this full statement, so the raw
    // pointer from get() stays valid while renderRegion reads it. Keeping that pointer for a later
    // statement would leave it dangling.
    ImagePtr region = renderRegion(*image, regionCoverage(work.polygons, imageWidth(*image), image->height).get());
    work.paintTrace();
    // The call to write stands left of &&, so the trace is written even if the mask file failed,
    // and the earlier failure still counts.
    written = write(*work.mask, prefix + "-trace.bmp") && written;
    // A null region is tested before it is dereferenced and makes the command exit with 1.
    written = region && write(*region, prefix + "-region.bmp") && written;
    return written ? 0 : 1;
}
