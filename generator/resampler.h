#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "generator/pixelimage.h"

// Tent (linear) resampling of RGB images.
// - A target of the source's size receives the pixels unchanged.
// - Along an axis that grows or keeps its size, each target pixel interpolates linearly between
//   the two nearest source pixels (so enlarging in both directions is bilinear interpolation).
// - Along an axis that shrinks by s (target over source), the tent k(x) = 1 - |x| is widened to
//   1/s source pixels on each side, so every source pixel contributes.
// Sample positions are pixel centres: target pixel i sits at (i + 0.5) / s - 0.5 in source
// pixels; near the borders only source pixels inside the image count. The weights of every
// target pixel are normalised to sum to one, so a constant image stays constant.
// Arithmetic: single-precision weights and sums, the rows first (each source row as it comes),
// then the columns; every output byte is the filtered value rounded to the nearest integer,
// halves up. Results stay within a few thousandths of a level of the exact filter before that
// rounding, and are the same on every run and every thread.

// One source row as the row resamplers take it: width * 3 values (red, green, blue) in floats,
// followed by zeros that the row pass may read (with zero weights) past the last pixel.
class TResamplerRow {
 public:
  explicit TResamplerRow(int width);
  void Assign(const std::uint8_t* rgb);
  const float* Data() const { return Values.data(); }
  int Width() const { return Width_; }

 private:
  int Width_;
  std::vector<float> Values;
};

// Resamples a source that arrives one row at a time, top to bottom, onto a width x height
// target, holding only as many filtered rows as one target row needs. Throws std::length_error
// when a size fails FitsPixelLimit and std::bad_alloc when memory runs out.
class TTentRowResampler {
 public:
  TTentRowResampler(int sourceWidth, int sourceHeight, int width, int height);
  ~TTentRowResampler();
  TTentRowResampler(const TTentRowResampler&) = delete;
  TTentRowResampler& operator=(const TTentRowResampler&) = delete;

  // Takes the next source row (of sourceWidth pixels; std::logic_error for another width or a
  // row past the last) and writes every target row that is then complete.
  void AddRow(const TResamplerRow& row);
  // True once every source row has been added, and so every target row written.
  bool Done() const;
  // The target; complete once Done(). Leaves the resampler without it.
  TPixelImage TakeImage();

 private:
  struct TState;
  std::unique_ptr<TState> State;
};

// Resamples a whole image in one call. The source must hold at least one pixel and the target
// size must pass FitsPixelLimit (std::length_error otherwise). Throws std::bad_alloc when memory
// runs out.
TPixelImage ResampleTent(const TPixelImage& source, int width, int height);
