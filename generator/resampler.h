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
// Arithmetic: integers only, so every processor, every thread and both the plain and the
// vectorised code give the same bytes. Each axis's weights are fixed-point numbers that sum to
// exactly one, with as many fractional bits (14 to 22) as its largest weight and the range of the
// sums allow. The columns are filtered first, each source row added into 32-bit sums as it comes;
// a finished target row keeps 7 fractional bits for the row pass. Both narrowings round to the
// nearest, halves up. Before the last rounding a value lies within a hundredth of a level of
// the exact filter.

// The form of the arithmetic above. It changes with every change that can make any resampled
// byte come out otherwise, so that an updating run makes again the images an earlier form made.
// 1: single-precision sums; 2: the integer arithmetic above.
inline constexpr int kResamplerForm = 2;

// Source rows handed to the resamplers at once, at most.
inline constexpr int kResamplerBandRows = 16;

// Which code does the work: the vectorised code where the processor has it, or the plain code
// on every processor. Both give the same bytes; Plain is there for comparing them.
enum class TResamplerCode { Fastest, Plain };

// Up to kResamplerBandRows consecutive source rows as the row resamplers take them: each two
// rows side by side in 16-bit values, ready for the processor's multiply-add of pairs. One band
// serves any number of resamplers of sources of its width.
class TResamplerBand {
 public:
  // Throws std::length_error for a width below 1 or too large to index, and std::bad_alloc
  // when memory runs out.
  explicit TResamplerBand(int width, TResamplerCode code = TResamplerCode::Fastest);
  // Takes rows rows (1 to kResamplerBandRows; std::logic_error otherwise) of width RGB pixels,
  // the first at rgb and each stride bytes after the one before.
  void Assign(const std::uint8_t* rgb, std::size_t stride, int rows);
  int Width() const { return Width_; }
  int Rows() const { return Rows_; }

  // The layout the resamplers read: Values() values a row (width * 3 rounded up to a multiple
  // of 16, zeros past the last pixel), and for rows 2p and 2p + 1 of the band Pair(p) holds
  // value j of the first at 2j and of the second at 2j + 1 (zero when the band ends at 2p).
  std::size_t Values() const { return Values_; }
  const std::int16_t* Pair(int p) const {
    return Pairs.data() + static_cast<std::size_t>(p) * 2 * Values_;
  }

 private:
  int Width_;
  int Rows_ = 0;
  std::size_t Values_;
  TResamplerCode Code;
  std::vector<std::int16_t, TUninitialisedAllocator<std::int16_t>> Pairs;
};

// Resamples a source that arrives a band of rows at a time, top to bottom, onto a width x height
// target, holding only the sums of the target rows that the rows so far have begun: about three
// rows of the source's width when the height shrinks, two more for each time the height grows.
// Throws std::length_error when a size fails FitsPixelLimit and std::bad_alloc when memory runs
// out.
class TTentRowResampler {
 public:
  TTentRowResampler(int sourceWidth, int sourceHeight, int width, int height,
                    TResamplerCode code = TResamplerCode::Fastest);
  ~TTentRowResampler();
  TTentRowResampler(const TTentRowResampler&) = delete;
  TTentRowResampler& operator=(const TTentRowResampler&) = delete;

  // Takes the band's rows as the next source rows (std::logic_error for a band of another width
  // or one that reaches past the last row) and writes every target row that is then complete.
  void AddRows(const TResamplerBand& band);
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
TPixelImage ResampleTent(const TPixelImage& source, int width, int height,
                         TResamplerCode code = TResamplerCode::Fastest);
