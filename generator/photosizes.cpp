#include "photosizes.h"

#include <algorithm>

namespace {

struct TSize {
  std::int64_t Width;
  std::int64_t Height;
};

// Fixes one side to the box and derives the other from the source's proportions, rounding
// down. The products are 64-bit: a box side of up to 2^31 times a source side of up to 2^31
// cannot overflow.
TSize FitBox(std::int64_t width, std::int64_t height, std::int64_t boxWidth, std::int64_t boxHeight,
             bool alwaysByWidth) {
  TSize size{};
  if (alwaysByWidth || width > height) {
    size = {boxWidth, boxWidth * height / width};
  } else if (height > width) {
    size = {boxHeight * width / height, boxHeight};
  } else {
    const std::int64_t side = std::min(boxWidth, boxHeight);
    size = {side, side};
  }
  // A zero or negative side cannot be encoded; one pixel is the nearest image there is.
  return {std::max<std::int64_t>(size.Width, 1), std::max<std::int64_t>(size.Height, 1)};
}

}  // namespace

TPhotoSizes ComputePhotoSizes(std::int64_t width, std::int64_t height, const TSizeRules& rules) {
  TPhotoSizes sizes;
  const bool small = width < rules.PhotoWidth && height < rules.PhotoHeight;
  if (rules.OriginalSize || (small && !rules.UpsizeSmallImages)) {
    sizes.PhotoWidth = width;
    sizes.PhotoHeight = height;
  } else {
    const TSize photo =
        FitBox(width, height, rules.PhotoWidth, rules.PhotoHeight, rules.LargePortraitResize);
    sizes.PhotoWidth = photo.Width;
    sizes.PhotoHeight = photo.Height;
  }
  const TSize thumb = FitBox(width, height, rules.ThumbWidth, rules.ThumbHeight, false);
  sizes.ThumbWidth = thumb.Width;
  sizes.ThumbHeight = thumb.Height;
  return sizes;
}
