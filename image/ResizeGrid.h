#pragma once
#include <cstdint>
#include <memory>

// The resampling grid of one axis. S source pixels become T output cells: the
// source is cut into T + 1 equal cells and the last one is dropped. In integer
// units a source pixel is A = T + 1 long and a cell S long, so every boundary
// falls on a whole unit. Positions are 64-bit: S x A passes 32 bits long
// before an image is too large to hold.

// Shrinking (A < S): where output cell k ends.
struct ShrinkBoundary {
    int32_t pixel;            // the source pixel the boundary falls in
    int32_t into;             // units of that pixel inside cell k, 0 … A - 1
    uint16_t partMultiplier;  // (v * partMultiplier) >> 16 == v * into / A for every byte v
};

// Enlarging or keeping (A >= S): output cell k is weight / S of pixel `pixel`
// and (S - weight) / S of the pixel after it. A weight of S is a plain copy,
// and then `pixel` may be the last one.
struct GrowCell {
    int32_t pixel;
    int32_t weight;  // 1 … S
};

// The boundaries of one shrinking axis, and whether the SSE2 loops may run it.
struct ShrinkPlan {
    int64_t sourceSize = 0;  // S
    int64_t units = 0;       // A = T + 1
    int targetSize = 0;      // T
    std::unique_ptr<ShrinkBoundary[]> boundaries;  // T of them
    // The SSE2 loops sum a cell in 16 bits and divide in single precision;
    // both are exact only for a bounded source, see buildShrinkPlan.
    bool isFast = false;
    float cellScale = 0;  // A / S rounded up, for the fast division
};

// The cells of one enlarging axis.
struct GrowPlan {
    int64_t sourceSize = 0;
    int targetSize = 0;
    std::unique_ptr<GrowCell[]> cells;  // T of them
    bool isFast = false;
    float inverseSize = 0;  // 1 / S rounded up
};

// True when the axis shrinks, that is A < S.
inline bool axisShrinks(int64_t sourceSize, int64_t targetSize) { return targetSize + 1 < sourceSize; }

// Both return false when the plan's table cannot be allocated. Sizes are at
// least 1; buildShrinkPlan needs T + 1 < S, buildGrowPlan T + 1 >= S.
bool buildShrinkPlan(int sourceSize, int targetSize, ShrinkPlan& plan);
bool buildGrowPlan(int sourceSize, int targetSize, GrowPlan& plan);

// The largest source axis the SSE2 loops take, for both directions.
constexpr int64_t kFastResizeMaxSource = 16384;
