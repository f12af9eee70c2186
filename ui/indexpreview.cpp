/*
 * Paints the index page miniature from the content last given to SetContent, which stores it and
 * schedules a repaint. The page is drawn at the top left in the scheme's colours, with the title,
 * the description, an optional home link and a sample page list. Next come the thumbnail
 * rectangles from the precomputed grid, moved to the picture's place on the page. Last come the
 * scroll bar pictures, drawn in the strips that the fixed size leaves to the right of and below
 * the page.
 */
#include "indexpreview.h"

#include <QPainter>

#include "ui/appearance.h"
#include "ui/colourchooser.h"

namespace {

// A scroll bar picture: a trough with a thumb and the two arrow boxes.
void DrawScrollBar(QPainter& painter, const QRect& area, Qt::Orientation orientation) {
  painter.fillRect(area, QColor(224, 224, 224));
  painter.setPen(QColor(160, 160, 160));
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  // box is the bar's thickness, so the arrow boxes are square: for the 9-pixel bars each is 9 x 9
  // at the two ends.
  const int box = orientation == Qt::Vertical ? area.width() : area.height();
  const QRect first(area.topLeft(), QSize(box, box));
  const QRect last = orientation == Qt::Vertical
                         ? QRect(area.left(), area.bottom() - box + 1, box, box)
                         : QRect(area.right() - box + 1, area.top(), box, box);
  // The thumb starts just past the first arrow box, inset by one pixel, and is a third of the bar
  // long: on the 193-pixel vertical bar it is 64 pixels long and starts at y = 10.
  const QRect thumb = orientation == Qt::Vertical
                          ? QRect(area.left() + 1, area.top() + box + 1, box - 2, area.height() / 3)
                          : QRect(area.left() + box + 1, area.top() + 1, area.width() / 3, box - 2);
  for (const QRect& part : {first, last}) {
    painter.fillRect(part.adjusted(1, 1, -1, -1), QColor(200, 200, 200));
    painter.drawRect(part.adjusted(0, 0, -1, -1));
  }
  painter.fillRect(thumb, QColor(176, 176, 176));
}

}  // namespace

TIndexPreview::TIndexPreview(QWidget* parent) : QWidget(parent) {
  // 154 x 202: the page plus one bar thickness to the right and below, reserved whether or not the
  // bars are drawn.
  setFixedSize(kPageWidth + kScrollBar, kPageHeight + kScrollBar);
}

void TIndexPreview::SetContent(TContent content) {
  Content_ = std::move(content);
  update();
}

void TIndexPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect page(0, 0, kPageWidth, kPageHeight);
  const TColorScheme& scheme = Content_.Scheme;
  painter.fillRect(page, ToQColor(scheme.PageColor()));
  painter.setPen(QColor(128, 128, 128));
  // A one-pixel pen strokes a QRect one pixel past its right and bottom, so shrinking by one keeps
  // the frame on the page.
  painter.drawRect(page.adjusted(0, 0, -1, -1));

  painter.setPen(ToQColor(scheme.TextColor));
  painter.setFont(PixelSized(font(), 8));
  painter.drawText(QRect(4, 3, kPageWidth - 8, 11), Qt::AlignLeft | Qt::AlignVCenter,
                   Content_.Title);
  painter.setFont(PixelSized(font(), 5));
  painter.drawText(QRect(4, 15, kPageWidth - 8, 18), Qt::AlignLeft | Qt::TextWordWrap,
                   Content_.Description);
  painter.setPen(ToQColor(scheme.LinkColor));
  if (Content_.HomeLink) {
    painter.setFont(Underlined(PixelSized(font(), 5)));
    painter.drawText(QRect(4, 34, kPageWidth - 8, 8), Qt::AlignHCenter | Qt::AlignVCenter,
                     tr("Back to Home"));
  }
  painter.setFont(PixelSized(font(), 4));
  painter.drawText(QRect(4, kPageHeight - 12, kPageWidth - 8, 8), Qt::AlignRight | Qt::AlignVCenter,
                   tr("Page [1] [2] [3]"));

  // The thumbnail picture: the page colour, then the cells, each outlined and filled.
  const QRect picture(QPoint(kPictureLeft, kPictureTop), kIndexPreviewPicture);
  painter.fillRect(picture, ToQColor(scheme.PageColor()));
  painter.save();
  // The grid rectangles are relative to the picture, so translating by (1, 44) places them; save
  // and restore keep this shift off the scroll bars.
  painter.translate(picture.topLeft());
  painter.setPen(QColor(128, 128, 128));
  painter.setBrush(QColor(192, 192, 192));
  // The same one-pixel shrink keeps each outline inside its cell, ending on the cell's right() and
  // bottom() pixels.
  for (const QRect& cell : Content_.Grid.Thumbnails) painter.drawRect(cell.adjusted(0, 0, -1, -1));
  painter.restore();

  // The bars lie outside the page rectangle: the vertical one at x = 145, the horizontal one at y
  // = 193.
  if (Content_.Grid.VerticalScrollBar)
    DrawScrollBar(painter, QRect(kPageWidth, 0, kScrollBar, kPageHeight), Qt::Vertical);
  if (Content_.Grid.HorizontalScrollBar)
    DrawScrollBar(painter, QRect(0, kPageHeight, kPageWidth, kScrollBar), Qt::Horizontal);
}
