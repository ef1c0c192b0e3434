#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "image/ImageData.h"
#include "image/PaletteRows.h"
#include "image/PixelKernel.h"
#include "image/ResizeGrid.h"

// The two passes of a resize, one row at a time, so that a caller can feed
// each row of the first pass straight into the second without holding the
// whole intermediate image. Rows are blue, green, red (and for a 32-bit
// image alpha) bytes without padding.

// The row pass: changes the height of an 8-, 24- or 32-bit image, making
// 24-bit rows (32-bit from a 32-bit image). Every byte of a row is
// resampled on its own, so the pass is the same for three bytes a pixel or
// four. Rows come out in order, top to bottom.
class RowPass {
public:
    // False when the source is not 8, 24 or 32 bits, has no pixels, or memory is
    // short. `source` must outlive the pass.
    bool init(const ImageData& source, int targetHeight, PixelKernel kernel);

    // The next row: 3 (or 4) x source width bytes, either written to `scratch` or
    // held by the pass (valid until the next call). `isRepeat` tells that it
    // is the same row as the previous one, so its column pass can be copied.
    const uint8_t* next(uint8_t* scratch, bool& isRepeat);

private:
    class SourceRows {
    public:
        bool init(const ImageData& image);
        bool isTrueColour() const { return isDirect; }
        // Row y as 24- or 32-bit bytes: the source row itself, or for an 8-bit
        // source the row read through the colour table into one of two
        // slots, which keep the two rows last asked for.
        const uint8_t* row(int32_t y);
        // Pixels [first, first + count) of row y, read through the colour
        // table into `out` (8-bit sources only).
        void expand(int32_t y, size_t first, size_t count, uint8_t* out) const;

    private:
        const ImageData* image = nullptr;
        bool isDirect = true;
        PackedPalette palette;
        std::unique_ptr<uint8_t[]> slots[2];
        int32_t slotRow[2] = {-1, -1};
        int nextSlot = 0;
    };

    const uint8_t* nextShrunk(uint8_t* scratch);
    const uint8_t* nextGrown(uint8_t* scratch, bool& isRepeat);

    SourceRows rows;
    size_t lanes = 0;  // bytes of one output row
    bool isShrinking = false;
    bool isFast = false;
    int produced = 0;  // rows handed out so far

    ShrinkPlan shrinkPlan;
    int32_t nextSourceRow = 0;              // the first source row not yet summed
    std::unique_ptr<int64_t[]> sums;        // scalar: one running sum per byte
    int64_t weight = 0;                     // scalar: units summed into the current cell
    std::unique_ptr<uint8_t[]> rests;       // fast: what is left of the boundary row, per byte
    std::unique_ptr<const uint8_t*[]> cellRows;  // fast: the rows of one cell
    std::unique_ptr<uint8_t[]> block;       // fast, 8-bit source: those rows, a block of pixels at a time
    size_t blockPixels = 0;

    GrowPlan growPlan;
};

// The column pass: changes the width of 24- or 32-bit rows (three or four
// channels, every channel alike).
class ColumnPass {
public:
    // False when memory is short.
    bool init(int sourceWidth, int targetWidth, PixelKernel kernel, int channels = 3);
    // Resamples one row: channels x source width bytes in, channels x target
    // width bytes out.
    void run(const uint8_t* in, uint8_t* out);

private:
    void shrinkFast(const uint8_t* in, uint8_t* out);
    void shrinkScalar(const uint8_t* in, uint8_t* out) const;
    void growFast(const uint8_t* in, uint8_t* out);
    void growScalar(const uint8_t* in, uint8_t* out) const;

    bool isShrinking = false;
    bool isFast = false;
    int channels = 3;
    ShrinkPlan shrinkPlan;
    GrowPlan growPlan;
    std::unique_ptr<uint16_t[]> prefix;       // fast shrink: running sums, four lanes per pixel
    std::unique_ptr<uint16_t[]> multipliers;  // fast shrink: each boundary's part multiplier, four lanes
    std::unique_ptr<uint8_t[]> blended;       // fast grow: the row, then one blend per boundary
    std::unique_ptr<int32_t[]> blendWeights;  // fast grow: per byte, the two weights of its blend
    std::unique_ptr<uint32_t[]> cellOffsets;  // fast grow: where each output pixel comes from in `blended`
};
