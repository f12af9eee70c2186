#include "resampler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define FOTOLOOM_RESAMPLER_AVX2 1
#endif

namespace {

// Fixed point. Weights are int16, the operands of the processor's multiply-add of pairs, so
// none may pass 32767; the sums are int32.
// - The column pass multiplies bytes: 255 * 2^22, plus the rounding, stays below 2^31.
// - Between the passes a value keeps 7 fractional bits: 255 << 7 fits an int16.
// - The row pass multiplies those: (255 << 7) * 2^16, plus the rounding, stays below 2^31.
// A weight of one (a target pixel on a source pixel's centre) needs 14 bits at most; a wide
// kernel's weights are all small and get more bits, so that hundreds of taps are not each
// rounded to a few units.
constexpr int kMinWeightBits = 14;
constexpr int kDownMaxBits = 22;
constexpr int kAcrossMaxBits = 16;
constexpr int kBetweenBits = 7;
constexpr int kMaxWeight = 32767;

// Values are processed sixteen at a time; every row is padded to a multiple of that.
constexpr std::size_t kBlock = 16;
constexpr int kMaxPairs = kResamplerBandRows / 2;

template <typename T>
using TUninitialisedVector = std::vector<T, TUninitialisedAllocator<T>>;

// The weights of one axis, computed once: for target index i, Count[i] weights starting at
// Weights[Offset[i]] apply to source indices Start[i], Start[i] + 1, ...; they sum to 2^Bits.
struct TAxisWeights {
  int Bits = kMinWeightBits;
  std::vector<int> Start;
  std::vector<int> Count;
  std::vector<std::size_t> Offset;
  std::vector<std::int16_t> Weights;

  int End(std::size_t i) const { return Start[i] + Count[i]; }
};

TAxisWeights ComputeAxisWeights(int sourceSize, int targetSize, int maxBits) {
  TAxisWeights axis;
  const auto targets = static_cast<std::size_t>(targetSize);
  axis.Start.resize(targets);
  axis.Count.resize(targets);
  axis.Offset.resize(targets);
  const double scale = static_cast<double>(sourceSize) / targetSize;
  // Shrinking widens the tent to 1/s on each side; growing keeps it at one source pixel.
  const double support = std::max(scale, 1.0);
  std::vector<double> exact;
  std::vector<double> window;
  double largest = 0;
  for (std::size_t i = 0; i < targets; ++i) {
    const double centre = (static_cast<double>(i) + 0.5) * scale;  // pixel j spans [j, j+1)
    int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int hi = std::min(sourceSize, static_cast<int>(std::ceil(centre + support)));
    window.clear();
    for (int j = lo; j < hi; ++j)
      window.push_back(std::max(0.0, 1.0 - std::abs((j + 0.5 - centre) / support)));
    // The window is rounded outwards; taps that fall on the tent's feet weigh nothing.
    std::size_t first = 0;
    std::size_t last = window.size();
    while (first < last && window[first] == 0) ++first;
    while (last > first && window[last - 1] == 0) --last;
    lo += static_cast<int>(first);
    // The pixel nearest the centre is at most half a pixel away, so the sum is never zero.
    double sum = 0;
    for (std::size_t k = first; k < last; ++k) sum += window[k];
    axis.Start[i] = lo;
    axis.Count[i] = static_cast<int>(last - first);
    axis.Offset[i] = exact.size();
    for (std::size_t k = first; k < last; ++k) {
      exact.push_back(window[k] / sum);
      largest = std::max(largest, exact.back());
    }
  }

  // As many bits as keep the largest weight an int16 after the rounding below, which moves a
  // weight by one unit at most.
  axis.Bits = maxBits;
  while (axis.Bits > kMinWeightBits && std::ldexp(largest, axis.Bits) + 1 > kMaxWeight) --axis.Bits;
  const double one = std::ldexp(1.0, axis.Bits);

  // Each weight is the difference of the rounded running sums: the weights then sum to one
  // exactly (a flat area stays flat), none is negative, and the rounding errors do not add up
  // along a wide kernel.
  axis.Weights.resize(exact.size());
  for (std::size_t i = 0; i < targets; ++i) {
    const std::size_t offset = axis.Offset[i];
    const auto count = static_cast<std::size_t>(axis.Count[i]);
    double running = 0;
    std::int64_t before = 0;
    for (std::size_t k = 0; k < count; ++k) {
      running += exact[offset + k];
      const std::int64_t upTo =
          k + 1 == count ? static_cast<std::int64_t>(one) : std::llround(running * one);
      axis.Weights[offset + k] = static_cast<std::int16_t>(upTo - before);
      before = upTo;
    }
  }
  return axis;
}

// The row pass's form of an axis's weights for the vectorised code: for target pixel x,
// Groups[x] steps of four source pixels from Start[x], each step 16 weights from
// Weights[Offset[x]]: w0 w1 w0 w1 w0 w1 0 0 w2 w3 w2 w3 w2 w3 0 0, so that the two halves of a
// register multiply-add the red, green and blue values of pixels 0 and 1, and 2 and 3. The last
// step is padded with zero weights.
struct TAcrossGroups {
  std::vector<int> Groups;
  std::vector<std::size_t> Offset;
  std::vector<std::int16_t> Weights;
};

TAcrossGroups GroupAcross(const TAxisWeights& axis) {
  TAcrossGroups groups;
  const std::size_t targets = axis.Start.size();
  groups.Groups.resize(targets);
  groups.Offset.resize(targets);
  for (std::size_t x = 0; x < targets; ++x) {
    const int count = axis.Count[x];
    groups.Groups[x] = (count + 3) / 4;
    groups.Offset[x] = groups.Weights.size();
    groups.Weights.resize(groups.Weights.size() + static_cast<std::size_t>(groups.Groups[x]) * 16,
                          0);
    std::int16_t* out = &groups.Weights[groups.Offset[x]];
    for (int k = 0; k < count; ++k) {
      const std::int16_t w = axis.Weights[axis.Offset[x] + static_cast<std::size_t>(k)];
      // Pixel k is in step k / 4, in its first half (pixels 0 and 1) or its second (2 and 3),
      // as the first or the second of each pair.
      std::int16_t* half = out + (k / 4) * 16 + (k % 4 / 2) * 8 + k % 2;
      half[0] = half[2] = half[4] = w;
    }
  }
  return groups;
}

// The plain code: the same integer sums as the vectorised code, in another order, which integer
// addition does not see.

void InterleavePlain(std::int16_t* pair, const std::uint8_t* first, const std::uint8_t* second,
                     std::size_t n, std::size_t values) {
  for (std::size_t j = 0; j < values; ++j) {
    pair[2 * j] = j < n ? first[j] : 0;
    pair[2 * j + 1] = j < n && second != nullptr ? second[j] : 0;
  }
}

// sums (=, when first, else +=) the pairs' values times their packed weights (the first row's
// weight in the low 16 bits, the second's in the high).
void AccumulatePlain(std::int32_t* sums, const std::int16_t* const* pairs,
                     const std::int32_t* weights, int count, std::size_t values, bool first) {
  if (first) std::fill_n(sums, values, 0);
  for (int k = 0; k < count; ++k) {
    const std::int16_t* pair = pairs[k];
    const auto low = static_cast<std::int16_t>(weights[k] & 0xFFFF);
    const auto high = static_cast<std::int16_t>(static_cast<std::uint32_t>(weights[k]) >> 16);
    for (std::size_t j = 0; j < values; ++j)
      sums[j] += pair[2 * j] * std::int32_t{low} + pair[2 * j + 1] * std::int32_t{high};
  }
}

void FilterAcrossPlain(const std::int16_t* in, const TAxisWeights& axis, const TAcrossGroups&,
                       std::uint8_t* out) {
  const int shift = axis.Bits + kBetweenBits;
  const std::int32_t half = std::int32_t{1} << (shift - 1);
  for (std::size_t x = 0; x < axis.Start.size(); ++x) {
    const std::int16_t* p = in + static_cast<std::size_t>(axis.Start[x]) * 3;
    const std::int16_t* w = &axis.Weights[axis.Offset[x]];
    std::int32_t r = half;
    std::int32_t g = half;
    std::int32_t b = half;
    for (int k = 0; k < axis.Count[x]; ++k) {
      r += w[k] * std::int32_t{p[3 * k]};
      g += w[k] * std::int32_t{p[3 * k + 1]};
      b += w[k] * std::int32_t{p[3 * k + 2]};
    }
    out[3 * x] = static_cast<std::uint8_t>(r >> shift);
    out[3 * x + 1] = static_cast<std::uint8_t>(g >> shift);
    out[3 * x + 2] = static_cast<std::uint8_t>(b >> shift);
  }
}

#if defined(FOTOLOOM_RESAMPLER_AVX2)

// The vectorised code, compiled for AVX2 and chosen on first use rather than by the loader
// (ifunc), whose resolvers run before sanitizer runtimes are ready.

__attribute__((target("avx2"))) void InterleaveAvx2(std::int16_t* pair, const std::uint8_t* first,
                                                    const std::uint8_t* second, std::size_t n,
                                                    std::size_t values) {
  std::size_t j = 0;
  for (; j + kBlock <= n; j += kBlock) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + j));
    const __m128i b = second != nullptr
                          ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + j))
                          : _mm_setzero_si128();
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pair + 2 * j),
                        _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(a, b)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pair + 2 * j + kBlock),
                        _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(a, b)));
  }
  // The row's end is not a whole block, and a load there could pass the end of the caller's
  // buffer.
  InterleavePlain(pair + 2 * j, first + j, second != nullptr ? second + j : nullptr, n - j,
                  values - j);
}

__attribute__((target("avx2"))) void AccumulateAvx2(std::int32_t* sums,
                                                    const std::int16_t* const* pairs,
                                                    const std::int32_t* weights, int count,
                                                    std::size_t values, bool first) {
  __m256i w[kMaxPairs];
  for (int k = 0; k < count; ++k) w[k] = _mm256_set1_epi32(weights[k]);
  const std::size_t eight = kBlock / 2;
  for (std::size_t j = 0; j < values; j += kBlock) {
    __m256i low = _mm256_setzero_si256();
    __m256i high = _mm256_setzero_si256();
    if (!first) {
      low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + j));
      high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + j + eight));
    }
    for (int k = 0; k < count; ++k) {
      const std::int16_t* pair = pairs[k] + 2 * j;
      low = _mm256_add_epi32(
          low, _mm256_madd_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair)), w[k]));
      high = _mm256_add_epi32(
          high, _mm256_madd_epi16(
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair + kBlock)), w[k]));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + j), low);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + j + eight), high);
  }
}

// Each step loads pixels 0 to 2 and 2 to 4 of the step into the two halves, reorders each half
// to R0 R1 G0 G1 B0 B1 (pixels 0 and 1 of the half) and multiply-adds it with the step's weights.
__attribute__((target("avx2"))) void FilterAcrossAvx2(const std::int16_t* in,
                                                      const TAxisWeights& axis,
                                                      const TAcrossGroups& groups,
                                                      std::uint8_t* out) {
  const __m256i order = _mm256_setr_epi8(0, 1, 6, 7, 2, 3, 8, 9, 4, 5, 10, 11, -1, -1, -1, -1, 0, 1,
                                         6, 7, 2, 3, 8, 9, 4, 5, 10, 11, -1, -1, -1, -1);
  const int shift = axis.Bits + kBetweenBits;
  const __m128i half = _mm_set1_epi32(std::int32_t{1} << (shift - 1));
  const __m128i count = _mm_cvtsi32_si128(shift);
  for (std::size_t x = 0; x < axis.Start.size(); ++x) {
    const std::int16_t* p = in + static_cast<std::size_t>(axis.Start[x]) * 3;
    const std::int16_t* w = &groups.Weights[groups.Offset[x]];
    __m256i sum = _mm256_setzero_si256();
    for (int g = 0; g < groups.Groups[x]; ++g, p += 12, w += 16) {
      const __m256i values = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 6)), 1);
      sum = _mm256_add_epi32(
          sum, _mm256_madd_epi16(_mm256_shuffle_epi8(values, order),
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w))));
    }
    __m128i rgb = _mm_add_epi32(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
    rgb = _mm_sra_epi32(_mm_add_epi32(rgb, half), count);
    out[3 * x] = static_cast<std::uint8_t>(_mm_cvtsi128_si32(rgb));
    out[3 * x + 1] = static_cast<std::uint8_t>(_mm_extract_epi32(rgb, 1));
    out[3 * x + 2] = static_cast<std::uint8_t>(_mm_extract_epi32(rgb, 2));
  }
}

bool Vectorised(TResamplerCode code) {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return code == TResamplerCode::Fastest && has;
}

#endif

void Interleave(TResamplerCode code, std::int16_t* pair, const std::uint8_t* first,
                const std::uint8_t* second, std::size_t n, std::size_t values) {
#if defined(FOTOLOOM_RESAMPLER_AVX2)
  if (Vectorised(code)) return InterleaveAvx2(pair, first, second, n, values);
#endif
  (void)code;
  InterleavePlain(pair, first, second, n, values);
}

void Accumulate(TResamplerCode code, std::int32_t* sums, const std::int16_t* const* pairs,
                const std::int32_t* weights, int count, std::size_t values, bool first) {
#if defined(FOTOLOOM_RESAMPLER_AVX2)
  if (Vectorised(code)) return AccumulateAvx2(sums, pairs, weights, count, values, first);
#endif
  (void)code;
  AccumulatePlain(sums, pairs, weights, count, values, first);
}

void FilterAcross(TResamplerCode code, const std::int16_t* in, const TAxisWeights& axis,
                  const TAcrossGroups& groups, std::uint8_t* out) {
#if defined(FOTOLOOM_RESAMPLER_AVX2)
  if (Vectorised(code)) return FilterAcrossAvx2(in, axis, groups, out);
#endif
  (void)code;
  FilterAcrossPlain(in, axis, groups, out);
}

// Rounds half up. The weights are not negative and sum to one exactly, so a result never
// leaves the range of its input: no clamping. Plain loops, which the compiler vectorises.
template <typename Out>
void Narrow(Out* __restrict out, const std::int32_t* __restrict sums, int shift, std::size_t n) {
  const std::int32_t half = std::int32_t{1} << (shift - 1);
  for (std::size_t j = 0; j < n; ++j) out[j] = static_cast<Out>((sums[j] + half) >> shift);
}

std::size_t PaddedValues(int width) {
  const std::size_t values = static_cast<std::size_t>(width) * 3;
  return (values + kBlock - 1) / kBlock * kBlock;
}

}  // namespace

TResamplerBand::TResamplerBand(int width, TResamplerCode code)
    : Width_(width), Values_(0), Code(code) {
  if (!FitsPixelLimit(width, 1))
    throw std::length_error("a resampler band of no or too many pixels");
  Values_ = PaddedValues(width);
  Pairs.resize(static_cast<std::size_t>(kMaxPairs) * 2 * Values_);
}

void TResamplerBand::Assign(const std::uint8_t* rgb, std::size_t stride, int rows) {
  if (rows < 1 || rows > kResamplerBandRows) throw std::logic_error("resampler band of no rows");
  const std::size_t n = static_cast<std::size_t>(Width_) * 3;
  for (int p = 0; 2 * p < rows; ++p) {
    const std::uint8_t* first = rgb + static_cast<std::size_t>(2 * p) * stride;
    const std::uint8_t* second = 2 * p + 1 < rows ? first + stride : nullptr;
    Interleave(Code, Pairs.data() + static_cast<std::size_t>(p) * 2 * Values_, first, second, n,
               Values_);
  }
  Rows_ = rows;
}

struct TTentRowResampler::TState {
  TResamplerCode Code;
  int SourceWidth;
  int SourceHeight;
  bool SameWidth;
  TAxisWeights Across;
  TAcrossGroups AcrossGroups;
  TAxisWeights Down;
  std::size_t Values;  // sums in one row: the source's width times three, padded
  // The sums of the target rows begun and not yet written: target row y in slot y % Slots.
  // Slots is the most target rows whose windows hold one source row; target rows are begun and
  // written in order, so a slot is free again before the row that takes it next begins.
  int Slots = 1;
  TUninitialisedVector<std::int32_t> Sums;
  // A finished target row with 7 fractional bits, and room past its end for the row pass's last
  // step, which reads (with zero weights) beyond the last pixel.
  std::vector<std::int16_t> Between;
  int RowsAdded = 0;
  int RowsWritten = 0;
  TPixelImage Target;

  std::int32_t* Slot(int y) { return Sums.data() + static_cast<std::size_t>(y % Slots) * Values; }

  void WriteTargetRow(int y) {
    std::int32_t* sums = Slot(y);
    if (SameWidth) {
      Narrow(Target.Row(y), sums, Down.Bits, Target.RowBytes());
      return;
    }
    Narrow(Between.data(), sums, Down.Bits - kBetweenBits, Values);
    FilterAcross(Code, Between.data(), Across, AcrossGroups, Target.Row(y));
  }
};

TTentRowResampler::TTentRowResampler(int sourceWidth, int sourceHeight, int width, int height,
                                     TResamplerCode code) {
  if (!FitsPixelLimit(sourceWidth, sourceHeight))
    throw std::length_error("resampling an empty or oversized source");
  auto state = std::make_unique<TState>();
  state->Target = TPixelImage::Allocate(width, height);
  state->Code = code;
  state->SourceWidth = sourceWidth;
  state->SourceHeight = sourceHeight;
  state->SameWidth = sourceWidth == width;
  state->Values = PaddedValues(sourceWidth);
  if (!state->SameWidth) {
    state->Across = ComputeAxisWeights(sourceWidth, width, kAcrossMaxBits);
    state->AcrossGroups = GroupAcross(state->Across);
    state->Between.assign(state->Values + 2 * kBlock, 0);
  }
  state->Down = ComputeAxisWeights(sourceHeight, height, kDownMaxBits);
  // The most windows that hold one source row: each window adds one from its first row on and
  // takes it back after its last.
  std::vector<int> opened(static_cast<std::size_t>(sourceHeight) + 1, 0);
  for (std::size_t y = 0; y < state->Down.Start.size(); ++y) {
    ++opened[static_cast<std::size_t>(state->Down.Start[y])];
    --opened[static_cast<std::size_t>(state->Down.End(y))];
  }
  int open = 0;
  for (const int change : opened) state->Slots = std::max(state->Slots, open += change);
  state->Sums.resize(static_cast<std::size_t>(state->Slots) * state->Values);
  State = std::move(state);
}

TTentRowResampler::~TTentRowResampler() = default;

void TTentRowResampler::AddRows(const TResamplerBand& band) {
  TState& s = *State;
  const int rows = band.Rows();
  if (band.Width() != s.SourceWidth || rows < 1 || rows > s.SourceHeight - s.RowsAdded)
    throw std::logic_error("resampler rows out of place");
  const int top = s.RowsAdded;
  const int bottom = top + rows;
  const TAxisWeights& down = s.Down;
  const int height = s.Target.Height;
  const std::int16_t* pairs[kMaxPairs];
  std::int32_t weights[kMaxPairs];
  // Target rows are begun in order and written in order; every row not yet written whose window
  // begins above the band's end takes some of its rows.
  for (int y = s.RowsWritten; y < height && down.Start[static_cast<std::size_t>(y)] < bottom; ++y) {
    const auto i = static_cast<std::size_t>(y);
    const int from = std::max(down.Start[i], top);
    const int to = std::min(down.End(i), bottom);
    const int firstPair = (from - top) / 2;
    const int lastPair = (to - 1 - top) / 2;
    const auto weightOf = [&](int row) -> std::uint32_t {
      if (row < from || row >= to) return 0;
      return static_cast<std::uint16_t>(
          down.Weights[down.Offset[i] + static_cast<std::size_t>(row - down.Start[i])]);
    };
    int count = 0;
    for (int p = firstPair; p <= lastPair; ++p, ++count) {
      const int row = top + 2 * p;
      pairs[count] = band.Pair(p);
      weights[count] = static_cast<std::int32_t>(weightOf(row) | weightOf(row + 1) << 16);
    }
    Accumulate(s.Code, s.Slot(y), pairs, weights, count, s.Values, down.Start[i] >= top);
    if (down.End(i) <= bottom) {
      // Windows end in order, so this is the first row not yet written.
      s.WriteTargetRow(y);
      ++s.RowsWritten;
    }
  }
  s.RowsAdded = bottom;
}

bool TTentRowResampler::Done() const {
  return State->RowsAdded == State->SourceHeight;
}

TPixelImage TTentRowResampler::TakeImage() {
  return std::move(State->Target);
}

TPixelImage ResampleTent(const TPixelImage& source, int width, int height, TResamplerCode code) {
  if (source.Width < 1 || source.Height < 1 ||
      source.Pixels.size() != source.RowBytes() * static_cast<std::size_t>(source.Height))
    throw std::length_error("resampling an empty or inconsistent image");
  if (width == source.Width && height == source.Height) {
    TPixelImage target = TPixelImage::Allocate(width, height);
    target.Pixels = source.Pixels;
    return target;
  }
  TTentRowResampler resampler(source.Width, source.Height, width, height, code);
  TResamplerBand band(source.Width, code);
  for (int y = 0; y < source.Height; y += kResamplerBandRows) {
    band.Assign(source.Row(y), source.RowBytes(), std::min(kResamplerBandRows, source.Height - y));
    resampler.AddRows(band);
  }
  return resampler.TakeImage();
}
