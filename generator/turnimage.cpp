#include "turnimage.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Quarter turns read rows and write columns. Walking the image in small square tiles keeps the
// rows read and the columns written in the cache (and their pages in the TLB) instead of
// striding over the whole image for every pixel.
constexpr int kTile = 8;

TPixelImage QuarterTurn(const TPixelImage& source, bool clockwise) {
  const int w = source.Width;
  const int h = source.Height;
  TPixelImage target = TPixelImage::Allocate(h, w);
  const auto targetRow = static_cast<std::ptrdiff_t>(target.RowBytes());
  // Source pixel (x, y) goes to target column tx(y), row ty(x); walking x, the target pointer
  // moves by one target row, down when turning clockwise, up otherwise.
  const std::ptrdiff_t step = clockwise ? targetRow : -targetRow;
  for (int y0 = 0; y0 < h; y0 += kTile) {
    const int y1 = std::min(h, y0 + kTile);
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(w, x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* from = source.Row(y) + static_cast<std::size_t>(x0) * 3;
        const int tx = clockwise ? h - 1 - y : y;
        const int ty = clockwise ? x0 : w - 1 - x0;
        std::uint8_t* to = target.Row(ty) + static_cast<std::size_t>(tx) * 3;
        // Indexed rather than stepped, so that no pointer before the image is ever formed.
        for (int i = 0; i < x1 - x0; ++i) {
          std::uint8_t* pixel = to + i * step;
          pixel[0] = from[3 * i];
          pixel[1] = from[3 * i + 1];
          pixel[2] = from[3 * i + 2];
        }
      }
    }
  }
  return target;
}

// A half turn reverses the order of all pixels, which can be done in place.
void HalfTurn(TPixelImage& image) {
  std::uint8_t* front = image.Pixels.data();
  std::uint8_t* back = front + image.Pixels.size();
  while (back - front >= 6) {
    back -= 3;
    std::swap_ranges(front, front + 3, back);
    front += 3;
  }
}

}  // namespace

TPixelImage TurnImage(TPixelImage source, TRotation rotation) {
  switch (rotation) {
    case TRotation::Right:
      return QuarterTurn(source, true);
    case TRotation::Left:
      return QuarterTurn(source, false);
    case TRotation::UpsideDown:
      HalfTurn(source);
      break;
    case TRotation::None:
      break;
  }
  return source;
}
