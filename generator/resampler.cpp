#include "resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// The row pass reads eight source pixels per step as three vectors of eight floats (24 values:
// eight RGB pixels) and multiplies them by the pixels' weights repeated for each channel, so
// every lane does useful work whatever the kernel's width. The compiler splits the vectors into
// halves where the processor has only 128-bit registers; both ways add the same products in the
// same order, so the results do not depend on the processor.
constexpr int kGroup = 8;                         // source pixels per step
constexpr std::size_t kGroupValues = 3 * kGroup;  // floats per step
typedef float TFloat8 __attribute__((vector_size(32)));
typedef float TFloat4 __attribute__((vector_size(16)));

// sum += weights * values, eight lanes; both loads unaligned. Takes the sum by reference so that
// no vector is passed by value (whose calling convention would differ between targets).
inline __attribute__((always_inline)) void MultiplyAdd(TFloat8& sum, const float* weights,
                                                       const float* values) {
  TFloat8 w;
  TFloat8 v;
  std::memcpy(&w, weights, sizeof w);
  std::memcpy(&v, values, sizeof v);
  sum += w * v;
}

// The normalised weights of one axis, computed once: for target index i, Count[i] weights
// starting at Weights[Offset[i]] apply to source indices Start[i], Start[i] + 1, ...
struct TAxisWeights {
  std::vector<int> Start;
  std::vector<int> Count;
  std::vector<std::size_t> Offset;
  std::vector<float> Weights;
  int MaxCount = 1;
};

// The row pass's form of an axis's weights: for target pixel x, Groups[x] steps of kGroup
// source pixels from Start[x], each step kGroupValues weights (every pixel's weight three
// times) from Weights[Offset[x]]; the last step is padded with zero weights.
struct TRowWeights {
  std::vector<int> Start;
  std::vector<int> Groups;
  std::vector<std::size_t> Offset;
  std::vector<float> Weights;
};

TRowWeights ExpandForRows(const TAxisWeights& axis) {
  TRowWeights rows;
  rows.Start = axis.Start;
  const std::size_t targets = axis.Start.size();
  rows.Groups.resize(targets);
  rows.Offset.resize(targets);
  for (std::size_t x = 0; x < targets; ++x) {
    const int count = axis.Count[x];
    rows.Groups[x] = (count + kGroup - 1) / kGroup;
    rows.Offset[x] = rows.Weights.size();
    rows.Weights.resize(
        rows.Weights.size() + static_cast<std::size_t>(rows.Groups[x]) * kGroupValues, 0.0f);
    float* out = &rows.Weights[rows.Offset[x]];
    for (int k = 0; k < count; ++k)
      std::fill_n(out + 3 * k, 3, axis.Weights[axis.Offset[x] + static_cast<std::size_t>(k)]);
  }
  return rows;
}

// Filters one row across: in holds the source row (with at least kGroupValues readable values
// past its end, read with zero weights), out receives width RGB values.
inline __attribute__((always_inline)) void FilterAcrossBody(const float* in,
                                                            const TRowWeights& weights,
                                                            std::size_t width, float* out) {
  for (std::size_t x = 0; x < width; ++x) {
    const float* p = in + static_cast<std::size_t>(weights.Start[x]) * 3;
    const float* w = &weights.Weights[weights.Offset[x]];
    TFloat8 a = {};
    TFloat8 b = {};
    TFloat8 c = {};
    TFloat8 d = {};
    TFloat8 e = {};
    TFloat8 f = {};
    // Two steps at a time into separate sums, so that wide kernels (thumbnails) are not held up
    // waiting for each addition to finish before the next.
    const int groups = weights.Groups[x];
    int g = 0;
    for (; g + 1 < groups; g += 2) {
      MultiplyAdd(a, w, p);
      MultiplyAdd(b, w + 8, p + 8);
      MultiplyAdd(c, w + 16, p + 16);
      MultiplyAdd(d, w + 24, p + 24);
      MultiplyAdd(e, w + 32, p + 32);
      MultiplyAdd(f, w + 40, p + 40);
      p += 2 * kGroupValues;
      w += 2 * kGroupValues;
    }
    if (g < groups) {
      MultiplyAdd(a, w, p);
      MultiplyAdd(b, w + 8, p + 8);
      MultiplyAdd(c, w + 16, p + 16);
    }
    a += d;
    b += e;
    c += f;
    // The 24 sums hold the channels in the repeating order R G B; quarters 0 and 3, 1 and 4,
    // 2 and 5 have the same order, and within the three quarters that remain each channel
    // sits in four known places.
    const TFloat4 q0 = {a[0], a[1], a[2], a[3]};
    const TFloat4 q1 = {a[4], a[5], a[6], a[7]};
    const TFloat4 q2 = {b[0], b[1], b[2], b[3]};
    const TFloat4 q3 = {b[4], b[5], b[6], b[7]};
    const TFloat4 q4 = {c[0], c[1], c[2], c[3]};
    const TFloat4 q5 = {c[4], c[5], c[6], c[7]};
    const TFloat4 r = q0 + q3;  // R G B R
    const TFloat4 s = q1 + q4;  // G B R G
    const TFloat4 t = q2 + q5;  // B R G B
    out[3 * x] = (r[0] + r[3]) + (s[2] + t[1]);
    out[3 * x + 1] = (r[1] + s[0]) + (s[3] + t[2]);
    out[3 * x + 2] = (r[2] + s[1]) + (t[0] + t[3]);
  }
}

void FilterAcrossPlain(const float* in, const TRowWeights& weights, std::size_t width, float* out) {
  FilterAcrossBody(in, weights, width, out);
}

using TFilterAcross = void (*)(const float*, const TRowWeights&, std::size_t, float*);

// The eight-lane vectors fit one AVX2 register, so processors that have it get a copy compiled
// for it. Chosen on first use rather than by the loader (ifunc), whose resolvers run before
// sanitizer runtimes are ready.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void FilterAcrossAvx2(const float* in, const TRowWeights& weights,
                                                      std::size_t width, float* out) {
  FilterAcrossBody(in, weights, width, out);
}

TFilterAcross ChooseFilterAcross() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? FilterAcrossAvx2 : FilterAcrossPlain;
}
#else
TFilterAcross ChooseFilterAcross() {
  return FilterAcrossPlain;
}
#endif

void FilterAcross(const float* in, const TRowWeights& weights, std::size_t width, float* out) {
  static const TFilterAcross filter = ChooseFilterAcross();
  filter(in, weights, width, out);
}

TAxisWeights ComputeAxisWeights(int sourceSize, int targetSize) {
  TAxisWeights axis;
  const auto targets = static_cast<std::size_t>(targetSize);
  axis.Start.resize(targets);
  axis.Count.resize(targets);
  axis.Offset.resize(targets);
  const double scale = static_cast<double>(sourceSize) / targetSize;
  // Shrinking widens the tent to 1/s on each side; growing keeps it at one source pixel.
  const double support = std::max(scale, 1.0);
  std::vector<double> exact;
  for (std::size_t i = 0; i < targets; ++i) {
    const double centre = (static_cast<double>(i) + 0.5) * scale;  // pixel j spans [j, j+1)
    int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
    int hi = std::min(sourceSize, static_cast<int>(std::ceil(centre + support)));
    exact.clear();
    for (int j = lo; j < hi; ++j) {
      const double x = (j + 0.5 - centre) / support;
      exact.push_back(std::max(0.0, 1.0 - std::abs(x)));
    }
    // The window is rounded outwards; taps that fall on the tent's feet weigh nothing.
    std::size_t first = 0;
    std::size_t last = exact.size();
    while (first < last && exact[first] == 0) ++first;
    while (last > first && exact[last - 1] == 0) --last;
    lo += static_cast<int>(first);
    hi = lo + static_cast<int>(last - first);
    // The pixel nearest the centre is at most half a pixel away, so the sum is never zero.
    double sum = 0;
    for (std::size_t k = first; k < last; ++k) sum += exact[k];
    axis.Start[i] = lo;
    axis.Count[i] = hi - lo;
    axis.Offset[i] = axis.Weights.size();
    axis.MaxCount = std::max(axis.MaxCount, hi - lo);
    for (std::size_t k = first; k < last; ++k)
      axis.Weights.push_back(static_cast<float>(exact[k] / sum));
  }
  return axis;
}

// Rounds half up. The weights are positive and sum to one, so a result can pass 255 only by a
// rounding error of the sums, which the clamp takes back.
void NarrowRow(std::uint8_t* __restrict out, const float* __restrict values, std::size_t n) {
  for (std::size_t j = 0; j < n; ++j)
    out[j] = static_cast<std::uint8_t>(std::min(values[j] + 0.5f, 255.0f));
}

void ScaleRow(float* __restrict out, const float* __restrict row, float weight, std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) out[j] = weight * row[j];
}

void AccumulateRow(float* __restrict out, const float* __restrict row, float weight,
                   std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) out[j] += weight * row[j];
}

}  // namespace

TResamplerRow::TResamplerRow(int width)
    : Width_(width), Values(static_cast<std::size_t>(width) * 3 + kGroupValues, 0.0f) {}

void TResamplerRow::Assign(const std::uint8_t* rgb) {
  const std::size_t n = static_cast<std::size_t>(Width_) * 3;
  float* __restrict out = Values.data();
  for (std::size_t j = 0; j < n; ++j) out[j] = rgb[j];
}

struct TTentRowResampler::TState {
  int SourceWidth;
  int SourceHeight;
  bool SameWidth;
  TRowWeights Across;
  TAxisWeights Down;
  std::size_t RowValues;  // floats in one filtered row
  // The last Down.MaxCount filtered rows: source row r is in slot r % Down.MaxCount. A target
  // row is written as soon as its last source row arrives, and its first row is never further
  // back than that, so no slot is overwritten while a target row still needs it.
  std::vector<float> Ring;
  std::vector<float> Sum;
  int RowsAdded = 0;
  int RowsWritten = 0;
  TPixelImage Target;

  float* Slot(int sourceRow) {
    const auto slot = static_cast<std::size_t>(sourceRow % Down.MaxCount);
    return Ring.data() + slot * RowValues;
  }

  void WriteTargetRow(int y) {
    const auto i = static_cast<std::size_t>(y);
    const float* weight = &Down.Weights[Down.Offset[i]];
    std::uint8_t* out = Target.Row(y);
    if (Down.Count[i] == 1 && weight[0] == 1.0f) {
      NarrowRow(out, Slot(Down.Start[i]), RowValues);
      return;
    }
    ScaleRow(Sum.data(), Slot(Down.Start[i]), weight[0], RowValues);
    for (int k = 1; k < Down.Count[i]; ++k)
      AccumulateRow(Sum.data(), Slot(Down.Start[i] + k), weight[k], RowValues);
    NarrowRow(out, Sum.data(), RowValues);
  }
};

TTentRowResampler::TTentRowResampler(int sourceWidth, int sourceHeight, int width, int height) {
  if (!FitsPixelLimit(sourceWidth, sourceHeight))
    throw std::length_error("resampling an empty or oversized source");
  auto state = std::make_unique<TState>();
  state->Target = TPixelImage::Allocate(width, height);
  state->SourceWidth = sourceWidth;
  state->SourceHeight = sourceHeight;
  state->SameWidth = sourceWidth == width;
  if (!state->SameWidth) state->Across = ExpandForRows(ComputeAxisWeights(sourceWidth, width));
  state->Down = ComputeAxisWeights(sourceHeight, height);
  state->RowValues = static_cast<std::size_t>(width) * 3;
  state->Ring.resize(static_cast<std::size_t>(state->Down.MaxCount) * state->RowValues);
  state->Sum.resize(state->RowValues);
  State = std::move(state);
}

TTentRowResampler::~TTentRowResampler() = default;

void TTentRowResampler::AddRow(const TResamplerRow& row) {
  TState& s = *State;
  if (row.Width() != s.SourceWidth || s.RowsAdded >= s.SourceHeight)
    throw std::logic_error("resampler row out of place");
  float* filtered = s.Slot(s.RowsAdded);
  if (s.SameWidth)
    std::memcpy(filtered, row.Data(), s.RowValues * sizeof(float));
  else
    FilterAcross(row.Data(), s.Across, static_cast<std::size_t>(s.Target.Width), filtered);
  ++s.RowsAdded;
  while (s.RowsWritten < s.Target.Height) {
    const auto i = static_cast<std::size_t>(s.RowsWritten);
    if (s.Down.Start[i] + s.Down.Count[i] > s.RowsAdded) break;
    s.WriteTargetRow(s.RowsWritten++);
  }
}

bool TTentRowResampler::Done() const {
  return State->RowsAdded == State->SourceHeight;
}

TPixelImage TTentRowResampler::TakeImage() {
  return std::move(State->Target);
}

TPixelImage ResampleTent(const TPixelImage& source, int width, int height) {
  if (source.Width < 1 || source.Height < 1 ||
      source.Pixels.size() != source.RowBytes() * static_cast<std::size_t>(source.Height))
    throw std::length_error("resampling an empty or inconsistent image");
  if (width == source.Width && height == source.Height) {
    TPixelImage target = TPixelImage::Allocate(width, height);
    target.Pixels = source.Pixels;
    return target;
  }
  TTentRowResampler resampler(source.Width, source.Height, width, height);
  TResamplerRow row(source.Width);
  for (int y = 0; y < source.Height; ++y) {
    row.Assign(source.Row(y));
    resampler.AddRow(row);
  }
  return resampler.TakeImage();
}
