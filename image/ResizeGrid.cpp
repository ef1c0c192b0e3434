#include "image/ResizeGrid.h"

#include <cmath>
#include <new>

namespace {

// The float nearest above numerator / denominator: at most one unit in the
// last place, a relative 2^-23, too large. Products with a float and the
// denominator are exact in double, so the comparison is exact.
float roundedUpRatio(int64_t numerator, int64_t denominator) {
    float ratio = static_cast<float>(static_cast<double>(numerator) / static_cast<double>(denominator));
    if (static_cast<double>(ratio) * static_cast<double>(denominator) < static_cast<double>(numerator)) {
        ratio = std::nextafter(ratio, 2.0f * ratio + 1.0f);
    }
    return ratio;
}

// A multiplier M with (v * M) >> 16 == v * into / units for every byte v.
// One always exists: the valid M / 2^16 form the interval between the two
// fractions of denominator at most 255 closest around into / units, and
// neighbouring fractions of such denominators b and d lie 1 / (b d) apart,
// more than 2^-16. So either the rounded-up or the rounded-down value of
// into x 2^16 / units is one; check both against every byte.
bool findPartMultiplier(int64_t into, int64_t units, uint16_t& multiplier) {
    const int64_t scaled = into << 16;
    const int64_t candidates[2] = {(scaled + units - 1) / units, scaled / units};
    for (const int64_t candidate : candidates) {
        if (candidate > 0xFFFF) continue;
        bool isExact = true;
        int64_t quotient = 0;
        int64_t remainder = 0;
        for (int64_t v = 1; v < 256 && isExact; ++v) {
            remainder += into;  // quotient and remainder of v * into / units
            if (remainder >= units) {
                remainder -= units;
                ++quotient;
            }
            isExact = (v * candidate) >> 16 == quotient;
        }
        if (isExact) {
            multiplier = static_cast<uint16_t>(candidate);
            return true;
        }
    }
    return false;
}

}  // namespace

// The fast loops sum a cell in 16 bits: a cell holds S / A pixels' worth of
// bytes, plus at most 1 from rounding its first pixel's rest, so S < 256 A
// keeps every sum below 65536. They divide a sum x by S / A as
// trunc(x * cellScale) in single precision: with cellScale at most 2^-23 too
// large and x A / S below 256, the product lands at most 2^-15 (plus 2^-17 of
// rounding) above x A / S, while x A / S lies at least 1 / S below the next
// integer. With S <= 16384 the truncation is exact.
bool buildShrinkPlan(int sourceSize, int targetSize, ShrinkPlan& plan) {
    plan.sourceSize = sourceSize;
    plan.targetSize = targetSize;
    plan.units = int64_t(targetSize) + 1;
    plan.boundaries.reset(new (std::nothrow) ShrinkBoundary[static_cast<size_t>(targetSize)]);
    if (!plan.boundaries) return false;
    const int64_t units = plan.units;
    plan.isFast = plan.sourceSize <= kFastResizeMaxSource && plan.sourceSize < 256 * units;
    for (int64_t k = 0; k < targetSize; ++k) {
        const int64_t end = (k + 1) * plan.sourceSize;
        ShrinkBoundary& boundary = plan.boundaries[static_cast<size_t>(k)];
        boundary.pixel = static_cast<int32_t>(end / units);
        boundary.into = static_cast<int32_t>(end % units);
        boundary.partMultiplier = 0;
        if (plan.isFast) plan.isFast = findPartMultiplier(boundary.into, units, boundary.partMultiplier);
    }
    plan.cellScale = plan.isFast ? roundedUpRatio(units, plan.sourceSize) : 0.0f;
    return true;
}

// The fast loops blend y = w a + (S - w) b, at most 255 S, and divide by S as
// trunc(y * inverseSize): by the argument above, exact for S <= 16384.
bool buildGrowPlan(int sourceSize, int targetSize, GrowPlan& plan) {
    plan.sourceSize = sourceSize;
    plan.targetSize = targetSize;
    plan.cells.reset(new (std::nothrow) GrowCell[static_cast<size_t>(targetSize)]);
    if (!plan.cells) return false;
    const int64_t size = sourceSize;
    const int64_t units = int64_t(targetSize) + 1;
    const int32_t whole = sourceSize;
    int64_t next = 0;  // the first cell not yet planned
    auto copy = [&](int64_t upTo, int32_t pixel) {
        for (; next < upTo && next < targetSize; ++next) plan.cells[static_cast<size_t>(next)] = {pixel, whole};
    };
    for (int64_t j = 1; j < size; ++j) {
        const int64_t boundary = j * units;  // between pixels j - 1 and j
        const int64_t cell = boundary / size;
        const int32_t before = static_cast<int32_t>(boundary % size);
        copy(cell, static_cast<int32_t>(j - 1));
        if (cell < targetSize) {
            // No part of pixel j - 1 in the cell: it is pixel j alone.
            plan.cells[static_cast<size_t>(cell)] =
                before == 0 ? GrowCell{static_cast<int32_t>(j), whole} : GrowCell{static_cast<int32_t>(j - 1), before};
        }
        next = cell + 1;
    }
    copy(targetSize, static_cast<int32_t>(size - 1));
    plan.isFast = size <= kFastResizeMaxSource;
    plan.inverseSize = plan.isFast ? roundedUpRatio(1, size) : 0.0f;
    return true;
}
