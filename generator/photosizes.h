#pragma once

#include <cstdint>

// What the size rules read from the album and global settings.
struct TSizeRules {
  bool OriginalSize = false;  // the "original" photo size: the photograph keeps the source size
  std::int32_t PhotoWidth = 640;
  std::int32_t PhotoHeight = 480;
  std::int32_t ThumbWidth = 100;
  std::int32_t ThumbHeight = 75;
  bool LargePortraitResize = false;
  bool UpsizeSmallImages = false;
};

// Sizes of the web photograph and its thumbnail for a (turned) source. Sides are 64-bit so
// that absurd settings or sources cannot overflow; the caller checks them against its limit.
struct TPhotoSizes {
  std::int64_t PhotoWidth = 0;
  std::int64_t PhotoHeight = 0;
  std::int64_t ThumbWidth = 0;
  std::int64_t ThumbHeight = 0;
};

// The sizes for a source of width x height pixels (both at least 1).
// Photograph: the source size when the rules ask for the original size, or when the source is
// smaller than the photo box in both directions and small images are not enlarged. Otherwise
// one side is fixed by the box and the other follows the source's proportions, rounding down:
// the width when LargePortraitResize is on or the source is landscape, the height when it is
// portrait; a square source takes the smaller box side. The thumbnail follows the same
// landscape/portrait/square rule in the thumbnail box and is always resampled, also up.
// A side that would come out as 0 (an extremely elongated source, or a box side of 0 or less)
// is made 1, so every output is a real image.
TPhotoSizes ComputePhotoSizes(std::int64_t width, std::int64_t height, const TSizeRules& rules);
