/*
 * Checks IndexPreviewGeometry, which lays out the thumbnail cells of an index page preview from a
 * photo size and a requested number of rows and columns. The result gives the cell size, the
 * number of columns and rows shown, the grid's horizontal offset, whether each scroll bar is
 * needed, and one rectangle per shown thumbnail in row order. The table test pins each case's
 * first and last rectangles and checks the two-pixel gaps between all neighbours.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <utility>

#include <QRect>
#include <QSize>

#include "ui/indexpreviewgeometry.h"

namespace {

// Builds a rectangle from inclusive corner pixels, so Pixels(4, 2, 24, 16) is 21 pixels wide and
// 15 high.
QRect Pixels(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

TEST(AnIndexPreview, showsTheCellsThatFitCentredWithTwoPixelGaps) {
  struct Row {
    const char* Name;
    TPhotoSize Size;
    int Rows, Cols;
    QSize Cell;
    int ShownCols, ShownRows, Left;
    bool VerticalBar, HorizontalBar;
    QRect First, Last;  // last pixel column and row included
  };
  // In the first row the cell is 23 x 17, and each thumbnail is 2 pixels narrower and lower than
  // its cell. The first thumbnail starts at Left + 2 = 4 with top 2. The last, in column 5 and row
  // 6, starts at 4 + 5 x 23 = 119 and 2 + 6 x 17 = 104. Asking for more than fits caps the shown
  // counts and sets both scroll bars, and INT_MAX requests give the same result as 25 x 25.
  const Row rows[] = {
      {"small, more asked for than fit",
       TPhotoSize::Small,
       25,
       25,
       {23, 17},
       6,
       7,
       2,
       true,
       true,
       Pixels(4, 2, 24, 16),
       Pixels(119, 104, 139, 118)},
      {"medium, more asked for than fit",
       TPhotoSize::Medium,
       25,
       25,
       {28, 21},
       5,
       6,
       1,
       true,
       true,
       Pixels(3, 2, 28, 20),
       Pixels(115, 107, 140, 125)},
      {"large, more asked for than fit",
       TPhotoSize::Large,
       25,
       25,
       {35, 26},
       4,
       5,
       1,
       true,
       true,
       Pixels(3, 2, 35, 25),
       Pixels(108, 106, 140, 129)},
      {"extra large, more asked for than fit",
       TPhotoSize::Custom,
       25,
       25,
       {47, 35},
       3,
       3,
       1,
       true,
       true,
       Pixels(3, 2, 47, 34),
       Pixels(97, 72, 141, 104)},
      {"10 rows of small thumbnails",
       TPhotoSize::Small,
       10,
       4,
       {23, 17},
       4,
       7,
       25,
       true,
       false,
       Pixels(27, 2, 47, 16),
       Pixels(96, 104, 116, 118)},
      {"5 rows and 4 columns of medium thumbnails fit whole",
       TPhotoSize::Medium,
       5,
       4,
       {28, 21},
       4,
       5,
       15,
       false,
       false,
       Pixels(17, 2, 42, 20),
       Pixels(101, 86, 126, 104)},
      {"original is drawn with the fixed divisor 5",
       TPhotoSize::Original,
       5,
       4,
       {28, 21},
       4,
       5,
       15,
       false,
       false,
       Pixels(17, 2, 42, 20),
       Pixels(101, 86, 126, 104)},
      {"exactly as many as fit",
       TPhotoSize::Custom,
       3,
       3,
       {47, 35},
       3,
       3,
       1,
       false,
       false,
       Pixels(3, 2, 47, 34),
       Pixels(97, 72, 141, 104)},
      {"absurd counts from an album file",
       TPhotoSize::Large,
       INT_MAX,
       INT_MAX,
       {35, 26},
       4,
       5,
       1,
       true,
       true,
       Pixels(3, 2, 35, 25),
       Pixels(108, 106, 140, 129)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const TIndexPreviewGeometry grid = IndexPreviewGeometry(row.Size, row.Rows, row.Cols);
    EXPECT_EQ(grid.Cell, row.Cell);
    EXPECT_EQ(grid.Columns, row.ShownCols);
    EXPECT_EQ(grid.Rows, row.ShownRows);
    EXPECT_EQ(grid.Left, row.Left);
    EXPECT_EQ(grid.VerticalScrollBar, row.VerticalBar);
    EXPECT_EQ(grid.HorizontalScrollBar, row.HorizontalBar);
    // Exactly one rectangle per shown cell.
    ASSERT_EQ(grid.Thumbnails.size(), static_cast<std::size_t>(row.ShownCols * row.ShownRows));
    EXPECT_EQ(grid.Thumbnails.front(), row.First);
    EXPECT_EQ(grid.Thumbnails.back(), row.Last);
    for (std::size_t k = 1; k < grid.Thumbnails.size(); ++k) {
      const QRect& before = grid.Thumbnails[k - 1];
      const QRect& cell = grid.Thumbnails[k];
      // A remainder of zero means k opens a new row, so the gap is measured down from the bottom
      // of the previous row's last thumbnail instead of to its right.
      if (k % static_cast<std::size_t>(grid.Columns) != 0) {
        EXPECT_EQ(cell.left() - before.right() - 1, 2) << "gap after thumbnail " << k - 1;
        EXPECT_EQ(cell.top(), before.top());
      } else {
        EXPECT_EQ(cell.top() - before.bottom() - 1, 2) << "gap above row of thumbnail " << k;
      }
      // Each rectangle after the first must lie inside the preview picture; the first is pinned by
      // its exact value above.
      EXPECT_TRUE(QRect(QPoint(0, 0), kIndexPreviewPicture).contains(cell));
    }
  }
}

TEST(AnIndexPreview, showsNothingForNoRowsOrColumns) {
  // Zero or negative counts in either direction yield no thumbnails and no scroll bars.
  for (const auto& [rows, cols] : {std::pair{0, 4}, std::pair{5, 0}, std::pair{-3, -1}}) {
    SCOPED_TRACE(testing::Message() << rows << " x " << cols);
    const TIndexPreviewGeometry grid = IndexPreviewGeometry(TPhotoSize::Small, rows, cols);
    EXPECT_TRUE(grid.Thumbnails.empty());
    EXPECT_FALSE(grid.VerticalScrollBar);
    EXPECT_FALSE(grid.HorizontalScrollBar);
  }
}
