#include "turnimage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Quarter turns read rows and write columns; walking the image in square tiles keeps both the
// rows read and the columns written in the cache instead of striding over the whole image.
constexpr int kTile = 64;

TPixelImage QuarterTurn(const TPixelImage& source, bool clockwise) {
  const int w = source.Width;
  const int h = source.Height;
  TPixelImage target = TPixelImage::Allocate(h, w);
  for (int y0 = 0; y0 < h; y0 += kTile) {
    const int y1 = std::min(h, y0 + kTile);
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(w, x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* from = source.Row(y);
        for (int x = x0; x < x1; ++x) {
          const int tx = clockwise ? h - 1 - y : y;
          const int ty = clockwise ? x : w - 1 - x;
          std::memcpy(target.Row(ty) + static_cast<std::size_t>(tx) * 3,
                      from + static_cast<std::size_t>(x) * 3, 3);
        }
      }
    }
  }
  return target;
}

TPixelImage HalfTurn(const TPixelImage& source) {
  const int w = source.Width;
  const int h = source.Height;
  TPixelImage target = TPixelImage::Allocate(w, h);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* from = source.Row(y);
    std::uint8_t* to = target.Row(h - 1 - y);
    for (int x = 0; x < w; ++x)
      std::memcpy(to + static_cast<std::size_t>(w - 1 - x) * 3,
                  from + static_cast<std::size_t>(x) * 3, 3);
  }
  return target;
}

}  // namespace

TPixelImage TurnImage(TPixelImage source, TRotation rotation) {
  switch (rotation) {
    case TRotation::Right:
      return QuarterTurn(source, true);
    case TRotation::Left:
      return QuarterTurn(source, false);
    case TRotation::UpsideDown:
      return HalfTurn(source);
    case TRotation::None:
      break;
  }
  return source;
}
