#pragma once

// Which implementation of a pixel loop runs. Everything but the tests uses
// Best: the vector loops where the compiler targets SSE2 (some also pick
// SSSE3 loops at run time, when the processor has it), else the portable
// scalar ones. The tests run both and compare them on random images.
enum class PixelKernel { Best, Scalar };
