#include "resampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

// Weights are fixed point; the number of fractional bits is chosen per axis and pass, as many as
// the integer types allow:
// - The column pass runs over whole rows, vectorised, with 16-bit weights and 32-bit sums. A
//   narrow kernel (one weight may be 1) gets 14 bits; a wide kernel of a strong reduction,
//   whose weights are all small, gets more (up to 22 on bytes), so that thousands of taps are
//   not rounded to a handful of levels each.
// - The row pass is not vectorised; it takes 32-bit weights with 24 bits and 64-bit sums.
// Between the two passes the pixel values keep 7 fractional bits in an int16 (255 << 7 fits).
constexpr int kIntermediateBits = 7;
constexpr int kColumnBitsOnBytes = 22;         // 255 * 2^22 plus rounding stays below 2^31
constexpr int kColumnBitsOnIntermediate = 15;  // (255 << 7) * 2^15 stays below 2^31
constexpr int kRowBits = 24;

// The weights of one axis, computed once per pass. Every target index has the same number of
// taps (zero weights pad the short windows) so that the row pass's inner loop has a fixed trip
// count; Start is moved left where needed so that Start + Taps never passes the source's end.
template <typename Weight>
struct TAxisWeights {
  int Taps = 0;
  int Bits = 0;
  std::vector<int> Start;      // first source index read by target index i
  std::vector<int> Lead;       // zero weights before the first real one
  std::vector<int> Count;      // real (non-padding) weights
  std::vector<Weight> Kernel;  // Taps weights per target index
};

template <typename Weight>
TAxisWeights<Weight> ComputeAxisWeights(int sourceSize, int targetSize, int maxBits) {
  const double scale = static_cast<double>(sourceSize) / targetSize;
  // Shrinking widens the tent to 1/s on each side; growing keeps it at one source pixel.
  const double support = std::max(scale, 1.0);
  const auto targets = static_cast<std::size_t>(targetSize);

  TAxisWeights<Weight> axis;
  axis.Start.resize(targets);
  axis.Lead.resize(targets);
  axis.Count.resize(targets);
  axis.Taps = 1;
  for (std::size_t i = 0; i < targets; ++i) {
    const double centre = (static_cast<double>(i) + 0.5) * scale;  // pixel j spans [j, j+1)
    const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int hi = std::min(sourceSize, static_cast<int>(std::ceil(centre + support)));
    axis.Start[i] = lo;
    axis.Count[i] = hi - lo;
    axis.Taps = std::max(axis.Taps, hi - lo);
  }
  const auto taps = static_cast<std::size_t>(axis.Taps);

  std::vector<double> exact(targets * taps, 0.0);
  double largest = 0;
  for (std::size_t i = 0; i < targets; ++i) {
    const double centre = (static_cast<double>(i) + 0.5) * scale;
    double* w = &exact[i * taps];
    double sum = 0;
    for (int k = 0; k < axis.Count[i]; ++k) {
      const double x = (axis.Start[i] + k + 0.5 - centre) / support;
      w[k] = std::max(0.0, 1.0 - std::abs(x));
      sum += w[k];
    }
    // The pixel nearest the centre is at most half a pixel away, so sum is never zero.
    for (int k = 0; k < axis.Count[i]; ++k) {
      w[k] /= sum;
      largest = std::max(largest, w[k]);
    }
  }

  // As many fractional bits as keep the largest weight, plus the correction below (at most
  // half a unit per tap), within the weight type.
  const double limit = static_cast<double>(std::numeric_limits<Weight>::max()) - axis.Taps;
  axis.Bits = maxBits;
  while (axis.Bits > 0 && std::ldexp(largest, axis.Bits) > limit) --axis.Bits;
  const std::int64_t one = std::int64_t{1} << axis.Bits;

  axis.Kernel.assign(targets * taps, 0);
  for (std::size_t i = 0; i < targets; ++i) {
    const int lo = axis.Start[i];
    const int start = std::min(lo, sourceSize - axis.Taps);
    axis.Start[i] = start;
    axis.Lead[i] = lo - start;
    const double* w = &exact[i * taps];
    Weight* kernel = &axis.Kernel[i * taps] + axis.Lead[i];
    std::int64_t total = 0;
    int peak = 0;
    for (int k = 0; k < axis.Count[i]; ++k) {
      const std::int64_t q = std::llround(std::ldexp(w[k], axis.Bits));
      kernel[k] = static_cast<Weight>(q);
      total += q;
      if (kernel[k] > kernel[peak]) peak = k;
    }
    // Rounding each weight can leave the sum a few units off one; the largest weight takes the
    // difference so that the weights sum to one exactly and flat areas stay flat.
    kernel[peak] = static_cast<Weight>(kernel[peak] + (one - total));
  }
  return axis;
}

// Kept in functions of their own so that the restrict qualifiers tell the compiler the rows do
// not overlap and it vectorises the loops without run-time alias checks.
template <typename In>
void MultiplyRow(std::int32_t* __restrict sum, const In* __restrict row, std::int16_t weight,
                 std::size_t n) {
  for (std::size_t j = 0; j < n; ++j)
    sum[j] = static_cast<std::int32_t>(weight) * static_cast<std::int32_t>(row[j]);
}

template <typename In>
void AccumulateRow(std::int32_t* __restrict sum, const In* __restrict row, std::int16_t weight,
                   std::size_t n) {
  for (std::size_t j = 0; j < n; ++j)
    sum[j] += static_cast<std::int32_t>(weight) * static_cast<std::int32_t>(row[j]);
}

// Rounds half up. The weights are non-negative and sum to one, so the result stays within the
// input's range and needs no clamping.
template <typename Out>
void NarrowRow(Out* __restrict out, const std::int32_t* __restrict sum, int shift, std::size_t n) {
  const std::int32_t half = 1 << (shift - 1);
  for (std::size_t j = 0; j < n; ++j) out[j] = static_cast<Out>((sum[j] + half) >> shift);
}

template <typename T>
constexpr int FractionBits() {
  return std::is_same_v<T, std::uint8_t> ? 0 : kIntermediateBits;
}

// Resamples columns: the source is a block of rows of n values each (all three channels side
// by side); targetRows rows come out.
template <typename In, typename Out>
void ColumnPass(const In* source, int sourceRows, std::size_t n, int targetRows, Out* target) {
  const auto weights = ComputeAxisWeights<std::int16_t>(
      sourceRows, targetRows,
      std::is_same_v<In, std::uint8_t> ? kColumnBitsOnBytes : kColumnBitsOnIntermediate);
  const int shift = weights.Bits + FractionBits<In>() - FractionBits<Out>();
  std::vector<std::int32_t> sum(n);
  for (std::size_t y = 0; y < static_cast<std::size_t>(targetRows); ++y) {
    const auto first = static_cast<std::size_t>(weights.Start[y] + weights.Lead[y]);
    const std::int16_t* kernel =
        &weights.Kernel[y * static_cast<std::size_t>(weights.Taps)] + weights.Lead[y];
    const In* row = source + first * n;
    MultiplyRow(sum.data(), row, kernel[0], n);
    for (int k = 1; k < weights.Count[y]; ++k)
      AccumulateRow(sum.data(), row + static_cast<std::size_t>(k) * n, kernel[k], n);
    NarrowRow(target + y * n, sum.data(), shift, n);
  }
}

// Resamples rows: `rows` rows of sourceWidth RGB pixels become rows of targetWidth pixels.
template <typename In, typename Out>
void RowPass(const In* source, int sourceWidth, std::size_t rows, int targetWidth, Out* target) {
  const auto weights = ComputeAxisWeights<std::int32_t>(sourceWidth, targetWidth, kRowBits);
  const int shift = weights.Bits + FractionBits<In>() - FractionBits<Out>();
  const std::int64_t half = std::int64_t{1} << (shift - 1);
  const auto width = static_cast<std::size_t>(targetWidth);
  const auto taps = static_cast<std::size_t>(weights.Taps);
  for (std::size_t y = 0; y < rows; ++y) {
    const In* row = source + y * static_cast<std::size_t>(sourceWidth) * 3;
    Out* out = target + y * width * 3;
    for (std::size_t x = 0; x < width; ++x) {
      const In* p = row + static_cast<std::size_t>(weights.Start[x]) * 3;
      const std::int32_t* kernel = &weights.Kernel[x * taps];
      std::int64_t r = 0;
      std::int64_t g = 0;
      std::int64_t b = 0;
      for (std::size_t k = 0; k < taps; ++k) {
        const std::int64_t w = kernel[k];
        r += w * p[3 * k];
        g += w * p[3 * k + 1];
        b += w * p[3 * k + 2];
      }
      out[3 * x] = static_cast<Out>((r + half) >> shift);
      out[3 * x + 1] = static_cast<Out>((g + half) >> shift);
      out[3 * x + 2] = static_cast<Out>((b + half) >> shift);
    }
  }
}

}  // namespace

TPixelImage ResampleTent(const TPixelImage& source, int width, int height) {
  if (source.Width < 1 || source.Height < 1 ||
      source.Pixels.size() != source.RowBytes() * static_cast<std::size_t>(source.Height))
    throw std::length_error("resampling an empty or inconsistent image");
  TPixelImage target = TPixelImage::Allocate(width, height);
  const bool resizeX = width != source.Width;
  const bool resizeY = height != source.Height;
  if (!resizeX && !resizeY) {
    target.Pixels = source.Pixels;
  } else if (!resizeX) {
    ColumnPass(source.Pixels.data(), source.Height, source.RowBytes(), height,
               target.Pixels.data());
  } else if (!resizeY) {
    RowPass(source.Pixels.data(), source.Width, static_cast<std::size_t>(height), width,
            target.Pixels.data());
  } else if (height > source.Height && width < source.Width) {
    // The column pass runs over whole rows and vectorises best, so it normally goes first;
    // when the height grows while the width shrinks, narrowing first keeps the intermediate
    // small.
    std::vector<std::int16_t> between(static_cast<std::size_t>(source.Height) *
                                      static_cast<std::size_t>(width) * 3);
    RowPass(source.Pixels.data(), source.Width, static_cast<std::size_t>(source.Height), width,
            between.data());
    ColumnPass(between.data(), source.Height, static_cast<std::size_t>(width) * 3, height,
               target.Pixels.data());
  } else {
    std::vector<std::int16_t> between(static_cast<std::size_t>(height) * source.RowBytes());
    ColumnPass(source.Pixels.data(), source.Height, source.RowBytes(), height, between.data());
    RowPass(between.data(), source.Width, static_cast<std::size_t>(height), width,
            target.Pixels.data());
  }
  return target;
}
