#pragma once

#include <vector>

#include <QRect>
#include <QSize>

#include "album/photograph.h"

// The thumbnail grid of the generation wizard's index preview, worked out apart from any widget
// so that the drawing code only paints what this says.
//
// The grid lies in a picture of kIndexPreviewPicture pixels (W x H). The thumbnail size gives a
// divisor d (small 6, medium 5, large 4, custom 3, and the fixed 5 for "original", which only an
// album file can bring); a cell is w = W / d pixels wide and h = 3 * w / 4 high (integer
// division). As many columns and rows are shown as the album asks for and the picture holds;
// the grid is centred horizontally and starts at the top.
struct TIndexPreviewGeometry {
  // One cell's pitch, w x h.
  QSize Cell;
  // Columns and rows shown: never negative, never more than the album asks for or fit.
  int Columns = 0;
  int Rows = 0;
  // Left edge of the grid, (W - Columns * w) / 2.
  int Left = 0;
  // The thumbnail rectangles, row by row and left to right in each row. Each covers the pixels
  // from (Left + i * w + 2, j * h + 2) up to but not including (Left + (i + 1) * w,
  // (j + 1) * h), so that a 2-pixel gap separates neighbours: QRect::right() and bottom() are
  // the last pixel column and row, outline included. Filled silver with a grey outline.
  std::vector<QRect> Thumbnails;
  // The scroll bar pictures beside and under the page: shown when the album asks for more rows
  // (columns) than the preview shows.
  bool VerticalScrollBar = false;
  bool HorizontalScrollBar = false;
};

inline constexpr QSize kIndexPreviewPicture{143, 131};

// The grid for an album's thumbnail size and its rows and columns per index page. Any values
// are accepted: zero or negative rows or columns show no thumbnails and no scroll bar.
TIndexPreviewGeometry IndexPreviewGeometry(TPhotoSize thumbSize, int thumbnailRows,
                                           int thumbnailCols);
