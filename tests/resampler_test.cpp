#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/pixelimage.h"
#include "generator/resampler.h"
#include "generator/turnimage.h"

namespace {

TPixelImage RandomImage(int width, int height, std::uint32_t seed) {
  TPixelImage image = TPixelImage::Allocate(width, height);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> level(0, 255);
  for (std::uint8_t& byte : image.Pixels) byte = static_cast<std::uint8_t>(level(random));
  return image;
}

TPixelImage GreyRow(const std::vector<int>& levels) {
  TPixelImage image = TPixelImage::Allocate(static_cast<int>(levels.size()), 1);
  for (std::size_t x = 0; x < levels.size(); ++x)
    std::fill_n(&image.Pixels[3 * x], 3, static_cast<std::uint8_t>(levels[x]));
  return image;
}

// The tent filter written plainly in double precision: normalised weights per axis, applied as
// a two-dimensional sum, rounded once at the end.
std::vector<std::vector<double>> ReferenceWeights(int sourceSize, int targetSize,
                                                  std::vector<int>& first) {
  const double scale = static_cast<double>(sourceSize) / targetSize;
  const double stretch = std::max(1.0, scale);
  std::vector<std::vector<double>> weights(static_cast<std::size_t>(targetSize));
  first.assign(static_cast<std::size_t>(targetSize), 0);
  for (int i = 0; i < targetSize; ++i) {
    const double centre = (i + 0.5) * scale - 0.5;  // in source pixel indices
    double sum = 0;
    std::vector<double> row(static_cast<std::size_t>(sourceSize));
    for (int j = 0; j < sourceSize; ++j) {
      row[static_cast<std::size_t>(j)] = std::max(0.0, 1.0 - std::abs(j - centre) / stretch);
      sum += row[static_cast<std::size_t>(j)];
    }
    for (double& w : row) w /= sum;
    weights[static_cast<std::size_t>(i)] = row;
  }
  return weights;
}

std::vector<double> ReferenceResample(const TPixelImage& source, int width, int height) {
  std::vector<int> unused;
  const auto across = ReferenceWeights(source.Width, width, unused);
  const auto down = ReferenceWeights(source.Height, height, unused);
  std::vector<double> result(static_cast<std::size_t>(width) * height * 3, 0.0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int sy = 0; sy < source.Height; ++sy) {
        const double wy = down[static_cast<std::size_t>(y)][static_cast<std::size_t>(sy)];
        if (wy == 0) continue;
        for (int sx = 0; sx < source.Width; ++sx) {
          const double w = wy * across[static_cast<std::size_t>(x)][static_cast<std::size_t>(sx)];
          for (int c = 0; c < 3; ++c)
            result[(static_cast<std::size_t>(y) * width + x) * 3 + c] +=
                w * source.Row(sy)[sx * 3 + c];
        }
      }
  return result;
}

std::string Grid(const TPixelImage& image) {
  std::ostringstream out;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) out << int(image.Row(y)[3 * x]) << ' ';
    out << '\n';
  }
  return out.str();
}

struct SizeCase {
  const char* Name;
  int SourceWidth, SourceHeight, Width, Height;
};

constexpr SizeCase kSizeCases[] = {
    {"shrinking both ways, odd sizes", 35, 39, 13, 17},
    {"enlarging both ways (bilinear)", 13, 11, 41, 35},
    {"wider and lower", 41, 35, 70, 20},
    {"narrower and higher", 35, 39, 20, 80},
    {"only the height changes", 35, 39, 35, 20},
    {"only the width changes", 35, 39, 60, 39},
    {"a strong reduction", 301, 199, 7, 5},
    {"down to one pixel", 35, 39, 1, 1},
    {"up from one pixel", 1, 1, 5, 3},
    {"a single row", 41, 1, 9, 1},
    {"an extreme reduction", 16001, 5, 7, 2},
    {"an extreme reduction the other way", 5, 16001, 2, 7},
};

}  // namespace

TEST(ATentResampler, roundsThePlainDoubleReferenceToTheNearestLevel) {
  // Rounded to nearest, every byte lies within half a level of the exact filter; the fixed-point
  // weights and the values kept between the passes may add a hundredth. Truncating instead of
  // rounding, or a weight or a value that loses its low bits, would show here.
  std::uint32_t seed = 1;
  for (const SizeCase& size : kSizeCases) {
    SCOPED_TRACE(size.Name);
    const TPixelImage source = RandomImage(size.SourceWidth, size.SourceHeight, seed++);
    const TPixelImage target = ResampleTent(source, size.Width, size.Height);
    ASSERT_EQ(target.Width, size.Width);
    ASSERT_EQ(target.Height, size.Height);
    ASSERT_EQ(target.Pixels.size(), static_cast<std::size_t>(size.Width) * size.Height * 3);
    const std::vector<double> exact = ReferenceResample(source, size.Width, size.Height);
    double worst = 0;
    for (std::size_t i = 0; i < exact.size(); ++i)
      worst = std::max(worst, std::abs(target.Pixels[i] - exact[i]));
    EXPECT_LE(worst, 0.51);
  }
}

TEST(ATentResampler, keepsAConstantImageConstant) {
  for (const SizeCase& size : kSizeCases) {
    SCOPED_TRACE(size.Name);
    TPixelImage source = TPixelImage::Allocate(size.SourceWidth, size.SourceHeight);
    for (std::size_t i = 0; i < source.Pixels.size(); i += 3) {
      source.Pixels[i] = 0;
      source.Pixels[i + 1] = 137;
      source.Pixels[i + 2] = 255;
    }
    const TPixelImage target = ResampleTent(source, size.Width, size.Height);
    for (std::size_t i = 0; i < target.Pixels.size(); i += 3) {
      ASSERT_EQ(target.Pixels[i], 0) << i;
      ASSERT_EQ(target.Pixels[i + 1], 137) << i;
      ASSERT_EQ(target.Pixels[i + 2], 255) << i;
    }
  }
}

TEST(ATentResampler, passesPixelsUnchangedAtTheSameSize) {
  const TPixelImage source = RandomImage(35, 39, 99);
  EXPECT_EQ(ResampleTent(source, 35, 39).Pixels, source.Pixels);
}

TEST(ATentResampler, givesHandCheckedValuesOnOneRow) {
  // Doubling: target centres fall at -0.25, 0.25, 0.75 and 1.25 source pixels; the first and
  // last lie outside the centres of the end pixels and take them alone.
  const TPixelImage doubled = ResampleTent(GreyRow({0, 200}), 4, 1);
  EXPECT_EQ(Grid(doubled), "0 50 150 200 \n");
  // Halving widens the tent to two pixels: weights 3/4, 3/4, 1/4 around centre 1, normalised
  // by 7/4: (0*3 + 40*3 + 80) / 7 = 28.6 and (40 + 80*3 + 120*3) / 7 = 91.4.
  const TPixelImage halved = ResampleTent(GreyRow({0, 40, 80, 120}), 2, 1);
  EXPECT_EQ(Grid(halved), "29 91 \n");
}

TEST(ATentResampler, refusesAnAbsurdTargetBeforeAllocating) {
  const TPixelImage source = RandomImage(4, 4, 7);
  EXPECT_THROW(ResampleTent(source, 100'000, 100'000), std::length_error);
  EXPECT_THROW(ResampleTent(source, 0, 10), std::length_error);
}

TEST(ATentResampler, givesTheSameImageWhetherItTurnsBeforeOrAfterResampling) {
  // The photo pipeline resamples in the file's orientation to the turned-back size and turns the
  // small result; the tent is symmetric, so that is the turned source resampled, up to the
  // rounding of the single-precision sums.
  const TPixelImage source = RandomImage(61, 43, 5);
  const struct {
    const char* Name;
    TRotation Rotation;
    int Width, Height;  // after the turn
  } rows[] = {
      {"right, shrinking", TRotation::Right, 17, 25},
      {"left, shrinking one way and growing the other", TRotation::Left, 50, 30},
      {"upside down, shrinking", TRotation::UpsideDown, 23, 11},
      {"right, growing", TRotation::Right, 90, 130},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const bool quarter = row.Rotation == TRotation::Left || row.Rotation == TRotation::Right;
    const TPixelImage turnedFirst =
        ResampleTent(TurnImage(source, row.Rotation), row.Width, row.Height);
    const TPixelImage turnedAfter = TurnImage(
        ResampleTent(source, quarter ? row.Height : row.Width, quarter ? row.Width : row.Height),
        row.Rotation);
    ASSERT_EQ(turnedAfter.Width, row.Width);
    ASSERT_EQ(turnedAfter.Height, row.Height);
    int worst = 0;
    for (std::size_t i = 0; i < turnedFirst.Pixels.size(); ++i)
      worst = std::max(worst, std::abs(turnedFirst.Pixels[i] - turnedAfter.Pixels[i]));
    EXPECT_LE(worst, 1);
  }
}

TEST(ATentResampler, givesTheSameBytesWithThePlainAndTheVectorisedCode) {
  // Odd sizes, so that no row is a whole number of the vectorised code's steps, and the
  // reductions of a wide photograph to the web photograph and to the thumbnail, whose kernels
  // are the widest the pipeline uses. On a processor without the vectorised code both sides run
  // the plain code.
  std::vector<SizeCase> sizes(std::begin(kSizeCases), std::end(kSizeCases));
  sizes.push_back({"a wide photograph to the web photograph's width", 5640, 317, 640, 36});
  sizes.push_back({"a wide photograph to the thumbnail's width", 5640, 317, 100, 6});
  sizes.push_back({"a tall photograph to the web photograph's height", 211, 3172, 42, 640});
  std::uint32_t seed = 100;
  for (const SizeCase& size : sizes) {
    SCOPED_TRACE(size.Name);
    const TPixelImage source = RandomImage(size.SourceWidth, size.SourceHeight, seed++);
    const TPixelImage fastest =
        ResampleTent(source, size.Width, size.Height, TResamplerCode::Fastest);
    const TPixelImage plain = ResampleTent(source, size.Width, size.Height, TResamplerCode::Plain);
    ASSERT_EQ(fastest.Pixels.size(), plain.Pixels.size());
    EXPECT_TRUE(fastest.Pixels == plain.Pixels);
  }
}

TEST(ATentRowResampler, givesTheSameBytesWhateverBandsTheRowsComeIn) {
  // Rows come from the decoder in bands of any length; the target rows' windows straddle them,
  // and a band of an odd number of rows ends in half a pair.
  const struct {
    const char* Name;
    int Width, Height;
  } targets[] = {
      {"shrinking", 13, 9},
      {"enlarging", 70, 90},
      {"only the width changes", 20, 47},
      {"down to one row", 9, 1},
  };
  const TPixelImage source = RandomImage(37, 47, 11);
  const int bands[] = {1, 3, 16, 2, 5, 16, 1, 3};  // 47 rows
  for (const auto& target : targets) {
    SCOPED_TRACE(target.Name);
    TTentRowResampler resampler(source.Width, source.Height, target.Width, target.Height);
    TResamplerBand band(source.Width);
    int y = 0;
    for (const int rows : bands) {
      EXPECT_FALSE(resampler.Done());
      band.Assign(source.Row(y), source.RowBytes(), rows);
      resampler.AddRows(band);
      y += rows;
    }
    ASSERT_EQ(y, source.Height);
    EXPECT_TRUE(resampler.Done());
    EXPECT_TRUE(resampler.TakeImage().Pixels ==
                ResampleTent(source, target.Width, target.Height).Pixels);
  }
}

TEST(ATentRowResampler, refusesRowsOfAnotherWidthOrPastTheLast) {
  TTentRowResampler resampler(5, 3, 3, 1);
  const std::vector<std::uint8_t> zeros(5 * 3 * 3, 0);
  TResamplerBand narrow(4);
  narrow.Assign(zeros.data(), 4 * 3, 1);
  EXPECT_THROW(resampler.AddRows(narrow), std::logic_error);
  TResamplerBand band(5);
  band.Assign(zeros.data(), 5 * 3, 2);
  resampler.AddRows(band);
  EXPECT_FALSE(resampler.Done());
  EXPECT_THROW(resampler.AddRows(band), std::logic_error);  // two rows where one is left
  band.Assign(zeros.data(), 5 * 3, 1);
  resampler.AddRows(band);
  EXPECT_TRUE(resampler.Done());
  EXPECT_THROW(resampler.AddRows(band), std::logic_error);
  EXPECT_EQ(resampler.TakeImage().Pixels, TPixelBuffer(9, 0));
}

TEST(AResamplerBand, refusesNoRowsAndMoreThanItHolds) {
  const std::vector<std::uint8_t> zeros(2 * 3 * (kResamplerBandRows + 1), 0);
  TResamplerBand band(2);
  EXPECT_THROW(band.Assign(zeros.data(), 2 * 3, 0), std::logic_error);
  EXPECT_THROW(band.Assign(zeros.data(), 2 * 3, kResamplerBandRows + 1), std::logic_error);
  EXPECT_THROW(TResamplerBand(0), std::length_error);
}
