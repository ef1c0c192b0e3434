#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// The largest frame count a dissolve takes, as a power of two. The settings
// offer up to 512 frames; the blend stays exact up to 2^15.
constexpr int kMaxDissolveFramesLog2 = 15;

// `framesLog2` brought into 0 ... kMaxDissolveFramesLog2, so that the frame
// count 2^framesLog2 can be computed and blended with whatever the settings hold.
int clampDissolveFramesLog2(int framesLog2);

// 2 to the power of the clamped `framesLog2`.
int dissolveFrameCount(int framesLog2);

// One row of a dissolve frame: every byte is
//   from + (((to - from) * step) >> framesLog2)
// in signed integers, the shift rounding toward minus infinity, so that step 0
// gives `from`, step 2^framesLog2 gives `to` and every frame lies between.
// `framesLog2` is clamped as above and `step` into 0 ... 2^framesLog2.
void blendDissolveRow(const uint8_t* from, const uint8_t* to, uint8_t* out, size_t byteCount, int step,
                      int framesLog2);

// Writes frame `step` of 2^framesLog2 into `frame` over the rows and columns
// that `from`, `to` and `frame` have in common; the rest of `frame`, row
// padding included, is left alone. False, with nothing written, unless all
// three are images with pixels, all 24-bit or all 32-bit (premultiplied
// alpha blends like the colours).
bool blendDissolveFrame(const ImageData& from, const ImageData& to, int step, int framesLog2, ImageData& frame);
