#include "indexpreviewgeometry.h"

#include <algorithm>

namespace {

int Divisor(TPhotoSize thumbSize) {
  switch (thumbSize) {
    case TPhotoSize::Small:
      return 6;
    case TPhotoSize::Large:
      return 4;
    case TPhotoSize::Custom:
      return 3;
    case TPhotoSize::Medium:
    case TPhotoSize::Original:
      break;
  }
  // "Original" keeps whatever thumbnail box the album file gave, which says nothing about a
  // cell size; the preview draws it like the default size rather than failing.
  return 5;
}

}  // namespace

TIndexPreviewGeometry IndexPreviewGeometry(TPhotoSize thumbSize, int thumbnailRows,
                                           int thumbnailCols) {
  const int width = kIndexPreviewPicture.width();
  const int height = kIndexPreviewPicture.height();
  TIndexPreviewGeometry grid;
  const int w = width / Divisor(thumbSize);
  const int h = 3 * w / 4;
  grid.Cell = QSize(w, h);
  grid.Columns = std::clamp(thumbnailCols, 0, width / w);
  grid.Rows = std::clamp(thumbnailRows, 0, height / h);
  grid.Left = (width - grid.Columns * w) / 2;
  grid.Thumbnails.reserve(static_cast<std::size_t>(grid.Columns * grid.Rows));
  for (int j = 0; j < grid.Rows; ++j) {
    for (int i = 0; i < grid.Columns; ++i) {
      grid.Thumbnails.emplace_back(QPoint(grid.Left + i * w + 2, j * h + 2),
                                   QPoint(grid.Left + (i + 1) * w - 1, (j + 1) * h - 1));
    }
  }
  grid.VerticalScrollBar = grid.Rows < thumbnailRows;
  grid.HorizontalScrollBar = grid.Columns < thumbnailCols;
  return grid;
}
