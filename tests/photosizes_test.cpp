/*
 * Tests ComputePhotoSizes, which fits a source image of a given width and height into the
 * photograph and thumbnail boxes of a TSizeRules. The rows set the flags and expect sizes computed
 * in 64-bit integers with fractions truncated.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "generator/photosizes.h"

namespace {

// One case: the source size, the OriginalSize, LargePortraitResize and UpsizeSmallImages flags,
// and the expected photograph and thumbnail sizes.
struct SizeRow {
  const char* Name;
  std::int64_t Width, Height;
  bool Original, LargePortrait, Upsize;
  std::int64_t PhotoWidth, PhotoHeight, ThumbWidth, ThumbHeight;
};

// The "medium" photo box 640 x 480 with the 80 x 60 thumbnail box.
constexpr SizeRow kMediumRows[] = {
    {"landscape 3:2", 3000, 2000, false, false, false, 640, 426, 80, 53},
    {"landscape 5:4 comes out higher than the box", 2560, 2048, false, false, false, 640, 512, 80,
     64},
    {"portrait fixes the height", 2000, 3000, false, false, false, 320, 480, 40, 60},
    {"square takes the smaller side", 1000, 1000, false, false, false, 480, 480, 60, 60},
    {"small in one direction only shrinks", 700, 300, false, false, false, 640, 274, 80, 34},
    {"500 is not below 480, so not small", 400, 500, false, false, false, 384, 480, 48, 60},
    {"small source keeps its size", 400, 300, false, false, false, 400, 300, 80, 60},
    {"box size keeps its size", 640, 480, false, false, false, 640, 480, 80, 60},
    {"a 4000 x 3000 file turned right", 3000, 4000, false, false, false, 360, 480, 45, 60},
    {"large portrait resize fixes the width", 2000, 3000, false, true, false, 640, 960, 40, 60},
    {"large portrait resize on landscape", 3000, 2000, false, true, false, 640, 426, 80, 53},
    {"upsize small images enlarges", 400, 300, false, false, true, 640, 480, 80, 60},
    {"original keeps a large source", 3000, 2000, true, false, false, 3000, 2000, 80, 53},
    {"original ignores large portrait resize", 2000, 3000, true, true, true, 2000, 3000, 40, 60},
    {"thumbnail enlarges a tiny source", 59, 100, false, false, false, 59, 100, 35, 60},
    {"extreme panorama keeps one pixel", 100000, 10, false, false, false, 640, 1, 80, 1},
    {"one pixel", 1, 1, false, false, false, 1, 1, 60, 60},
};

}  // namespace

// Limited by the width 640, a 3000 x 2000 source gets 2000 * 640 / 3000 = 426.7, truncated to 426.
// The panorama's 0.064 is raised to the one-pixel minimum, and the thumbnail is fitted even when
// the photograph keeps its own size.
TEST(PhotoSizes, followTheBoxRulesForEveryShape) {
  for (const SizeRow& row : kMediumRows) {
    SCOPED_TRACE(row.Name);
    TSizeRules rules;
    rules.OriginalSize = row.Original;
    rules.PhotoWidth = 640;
    rules.PhotoHeight = 480;
    rules.ThumbWidth = 80;
    rules.ThumbHeight = 60;
    rules.LargePortraitResize = row.LargePortrait;
    rules.UpsizeSmallImages = row.Upsize;
    const TPhotoSizes sizes = ComputePhotoSizes(row.Width, row.Height, rules);
    EXPECT_EQ(sizes.PhotoWidth, row.PhotoWidth);
    EXPECT_EQ(sizes.PhotoHeight, row.PhotoHeight);
    EXPECT_EQ(sizes.ThumbWidth, row.ThumbWidth);
    EXPECT_EQ(sizes.ThumbHeight, row.ThumbHeight);
  }
}

TEST(PhotoSizes, doNotOverflowWithAbsurdSettings) {
  // 32-bit arithmetic would wrap here; the caller must see the true size to refuse it.
  TSizeRules rules;
  rules.PhotoWidth = 2'000'000'000;
  rules.LargePortraitResize = true;
  // Large portrait resize fixes the width of 10 x 65000 at 2e9, so the height is 65000 * 2e9 / 10
  // = 1.3e13.
  const TPhotoSizes sizes = ComputePhotoSizes(10, 65'000, rules);
  EXPECT_EQ(sizes.PhotoWidth, 2'000'000'000);
  EXPECT_EQ(sizes.PhotoHeight, 13'000'000'000'000);
}

// Every box side at or below zero becomes one pixel, for the photograph and the thumbnail alike.
TEST(PhotoSizes, makeZeroOrNegativeBoxesOnePixel) {
  TSizeRules rules;
  rules.PhotoWidth = 0;
  rules.PhotoHeight = -5;
  rules.ThumbWidth = 0;
  rules.ThumbHeight = 0;
  const TPhotoSizes sizes = ComputePhotoSizes(300, 200, rules);
  EXPECT_EQ(sizes.PhotoWidth, 1);
  EXPECT_EQ(sizes.PhotoHeight, 1);
  EXPECT_EQ(sizes.ThumbWidth, 1);
  EXPECT_EQ(sizes.ThumbHeight, 1);
}
