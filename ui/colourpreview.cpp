/*
 * A fixed-size widget that paints a page rectangle in one colour with three lines of sample text
 * in the other colours. SetColours stores all four colours and schedules a repaint.
 */
#include "colourpreview.h"

#include <QPainter>

#include "ui/colourchooser.h"

TColourPreview::TColourPreview(QWidget* parent) : QWidget(parent) {
  setFixedSize(145, 193);
}

void TColourPreview::SetColours(TColor page, TColor text, TColor link, TColor hoverLink) {
  Page_ = page;
  Text_ = text;
  Link_ = link;
  HoverLink_ = hoverLink;
  update();
}

void TColourPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(Page_));
  painter.setPen(QColor(128, 128, 128));
  // Shrinking the rectangle by one pixel keeps the grey border's right and bottom lines inside the
  // widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QFont font = this->font();
  painter.setFont(font);
  const struct {
    const char* Text;
    TColor Colour;
    bool Underlined;
  } samples[] = {{QT_TR_NOOP("Sample Text"), Text_, false},
                 {QT_TR_NOOP("Sample Link"), Link_, true},
                 {QT_TR_NOOP("Sample Hover Link"), HoverLink_, true}};
  int top = 24;
  for (const auto& sample : samples) {
    font.setUnderline(sample.Underlined);
    painter.setFont(font);
    painter.setPen(ToQColor(sample.Colour));
    painter.drawText(QRect(12, top, width() - 24, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     tr(sample.Text));
    // The rows start at 24, 52 and 80. Each is 20 pixels high and inset 12 pixels from both sides.
    top += 28;
  }
}
