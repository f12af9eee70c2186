#pragma once

#include "generator/pixelimage.h"

// Resamples the whole source onto a width x height target with the tent (linear) filter.
// - A target of the source's size receives the pixels unchanged.
// - Along an axis that grows or keeps its size, each target pixel interpolates linearly between
//   the two nearest source pixels (so enlarging in both directions is bilinear interpolation).
// - Along an axis that shrinks by s (target over source), the tent k(x) = 1 - |x| is widened to
//   1/s source pixels on each side, so every source pixel contributes.
// Sample positions are pixel centres: target pixel i sits at (i + 0.5) / s - 0.5 in source
// pixels; near the borders only source pixels inside the image count. The weights of every
// target pixel are normalised to sum to one, so a constant image stays constant.
// Rounding: every output byte is the filtered value rounded to the nearest integer, halves up;
// between the two axes the value keeps 7 fractional bits, so results stay within one level of
// the exact filter.
// The source must hold at least one pixel and the target size must pass FitsPixelLimit
// (std::length_error otherwise). Throws std::bad_alloc when memory runs out.
TPixelImage ResampleTent(const TPixelImage& source, int width, int height);
