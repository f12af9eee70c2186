#include "resampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// Weights are fixed point with 14 fractional bits: a weight of one (2^14) still fits an int16,
// so the inner loops multiply 16-bit numbers, which vectorises well. Between the two passes the
// pixel values keep 7 fractional bits: 255 << 7 still fits an int16 too, and the largest sum,
// 2^15 * 2^14, stays below 2^31.
constexpr int kWeightBits = 14;
constexpr int kIntermediateBits = 7;

// The weights of one axis, computed once per call. Every target index has the same number of
// taps (zero weights pad the short windows) so that the horizontal inner loop has a fixed trip
// count; Start is moved left where needed so Start + Taps never passes the source's end.
struct TAxisWeights {
  int Taps = 0;
  std::vector<int> Start;            // first source index read by target index i
  std::vector<int> Lead;             // zero weights before the first real one
  std::vector<int> Count;            // real (non-padding) weights
  std::vector<std::int16_t> Kernel;  // Taps weights per target index
};

TAxisWeights ComputeAxisWeights(int sourceSize, int targetSize) {
  const double scale = static_cast<double>(sourceSize) / targetSize;
  // Shrinking widens the tent to 1/s on each side; growing keeps it at one source pixel.
  const double support = std::max(scale, 1.0);

  std::vector<int> first(static_cast<std::size_t>(targetSize));
  std::vector<int> last(static_cast<std::size_t>(targetSize));
  int taps = 1;
  for (int i = 0; i < targetSize; ++i) {
    const double centre = (i + 0.5) * scale;  // in source coordinates, pixel j spans [j, j+1)
    const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int hi = std::min(sourceSize, static_cast<int>(std::ceil(centre + support)));
    first[static_cast<std::size_t>(i)] = lo;
    last[static_cast<std::size_t>(i)] = hi;
    taps = std::max(taps, hi - lo);
  }

  TAxisWeights axis;
  axis.Taps = taps;
  axis.Start.resize(static_cast<std::size_t>(targetSize));
  axis.Lead.resize(static_cast<std::size_t>(targetSize));
  axis.Count.resize(static_cast<std::size_t>(targetSize));
  axis.Kernel.assign(static_cast<std::size_t>(targetSize) * static_cast<std::size_t>(taps), 0);
  std::vector<double> exact(static_cast<std::size_t>(taps));
  for (int i = 0; i < targetSize; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    const double centre = (i + 0.5) * scale;
    const int lo = first[ui];
    const int count = last[ui] - lo;
    double sum = 0;
    for (int k = 0; k < count; ++k) {
      const double x = (lo + k + 0.5 - centre) / support;
      exact[static_cast<std::size_t>(k)] = std::max(0.0, 1.0 - std::abs(x));
      sum += exact[static_cast<std::size_t>(k)];
    }
    // The pixel nearest the centre is at most half a pixel away, so sum is never zero.
    const int start = std::min(lo, sourceSize - taps);
    const int lead = lo - start;
    std::int16_t* kernel = &axis.Kernel[ui * static_cast<std::size_t>(taps)] + lead;
    int total = 0;
    int largest = 0;
    for (int k = 0; k < count; ++k) {
      const auto w = static_cast<int>(
          std::lround(exact[static_cast<std::size_t>(k)] / sum * (1 << kWeightBits)));
      kernel[k] = static_cast<std::int16_t>(w);
      total += w;
      if (w > kernel[largest]) largest = k;
    }
    // Rounding each weight can leave the sum a few units off one; the largest weight takes the
    // difference so that the fixed-point weights sum to one exactly and flat areas stay flat.
    kernel[largest] = static_cast<std::int16_t>(kernel[largest] + (1 << kWeightBits) - total);
    axis.Start[ui] = start;
    axis.Lead[ui] = lead;
    axis.Count[ui] = count;
  }
  return axis;
}

template <typename Out>
Out Narrow(std::int32_t sum, int shift) {
  // Round half up. The weights are non-negative and sum to one, so the result stays within the
  // input's range and needs no clamping.
  return static_cast<Out>((sum + (1 << (shift - 1))) >> shift);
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

template <typename Out>
void NarrowRow(Out* __restrict out, const std::int32_t* __restrict sum, int shift, std::size_t n) {
  const std::int32_t half = 1 << (shift - 1);
  for (std::size_t j = 0; j < n; ++j) out[j] = static_cast<Out>((sum[j] + half) >> shift);
}

// Resamples columns: rows of n values (all three channels of a row side by side), from
// weights.Start.size() target rows out of the source rows.
template <typename In, typename Out>
void VerticalPass(const In* source, std::size_t n, const TAxisWeights& weights, int shift,
                  Out* target) {
  std::vector<std::int32_t> sum(n);
  const auto rows = weights.Start.size();
  for (std::size_t y = 0; y < rows; ++y) {
    const std::size_t first = static_cast<std::size_t>(weights.Start[y] + weights.Lead[y]);
    const std::int16_t* kernel =
        &weights.Kernel[y * static_cast<std::size_t>(weights.Taps)] + weights.Lead[y];
    const In* row = source + first * n;
    MultiplyRow(sum.data(), row, kernel[0], n);
    for (int k = 1; k < weights.Count[y]; ++k)
      AccumulateRow(sum.data(), row + static_cast<std::size_t>(k) * n, kernel[k], n);
    NarrowRow(target + y * n, sum.data(), shift, n);
  }
}

// Resamples rows: `rows` rows of sourceWidth RGB pixels to rows of weights.Start.size() pixels.
template <typename In, typename Out>
void HorizontalPass(const In* source, int sourceWidth, std::size_t rows,
                    const TAxisWeights& weights, int shift, Out* target) {
  const std::size_t targetWidth = weights.Start.size();
  const auto taps = static_cast<std::size_t>(weights.Taps);
  for (std::size_t y = 0; y < rows; ++y) {
    const In* row = source + y * static_cast<std::size_t>(sourceWidth) * 3;
    Out* out = target + y * targetWidth * 3;
    for (std::size_t x = 0; x < targetWidth; ++x) {
      const In* p = row + static_cast<std::size_t>(weights.Start[x]) * 3;
      const std::int16_t* kernel = &weights.Kernel[x * taps];
      std::int32_t r = 0;
      std::int32_t g = 0;
      std::int32_t b = 0;
      for (std::size_t k = 0; k < taps; ++k) {
        const std::int32_t w = kernel[k];
        r += w * p[3 * k];
        g += w * p[3 * k + 1];
        b += w * p[3 * k + 2];
      }
      out[3 * x] = Narrow<Out>(r, shift);
      out[3 * x + 1] = Narrow<Out>(g, shift);
      out[3 * x + 2] = Narrow<Out>(b, shift);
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
    return target;
  }
  const int singleShift = kWeightBits;
  const int firstShift = kWeightBits - kIntermediateBits;
  const int secondShift = kWeightBits + kIntermediateBits;
  if (!resizeX) {
    VerticalPass(source.Pixels.data(), source.RowBytes(), ComputeAxisWeights(source.Height, height),
                 singleShift, target.Pixels.data());
    return target;
  }
  if (!resizeY) {
    HorizontalPass(source.Pixels.data(), source.Width, static_cast<std::size_t>(height),
                   ComputeAxisWeights(source.Width, width), singleShift, target.Pixels.data());
    return target;
  }
  const TAxisWeights across = ComputeAxisWeights(source.Width, width);
  const TAxisWeights down = ComputeAxisWeights(source.Height, height);
  // The column pass runs over whole rows and vectorises best, so it goes first, except when the
  // height grows while the width shrinks: then narrowing first keeps the intermediate small.
  if (height > source.Height && width < source.Width) {
    std::vector<std::int16_t> between(static_cast<std::size_t>(source.Height) *
                                      static_cast<std::size_t>(width) * 3);
    HorizontalPass(source.Pixels.data(), source.Width, static_cast<std::size_t>(source.Height),
                   across, firstShift, between.data());
    VerticalPass(between.data(), static_cast<std::size_t>(width) * 3, down, secondShift,
                 target.Pixels.data());
  } else {
    std::vector<std::int16_t> between(static_cast<std::size_t>(height) * source.RowBytes());
    VerticalPass(source.Pixels.data(), source.RowBytes(), down, firstShift, between.data());
    HorizontalPass(between.data(), source.Width, static_cast<std::size_t>(height), across,
                   secondShift, target.Pixels.data());
  }
  return target;
}
