#include "linklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/appearance.h"

TLinkLabel::TLinkLabel(QWidget* parent) : TLinkLabel(QString(), parent) {}

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  // Reached with Tab; a click opens the link without leaving a focus mark behind.
  setFocusPolicy(Qt::TabFocus);
  setTextFormat(Qt::PlainText);
  setFont(Underlined(font()));
  // Blue on any background: a label on a Base-coloured box takes the Text role, not WindowText.
  // A disabled link (a busy window) keeps the greyed colour of the style.
  QPalette blue = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    blue.setColor(group, QPalette::WindowText, QColor(0, 0, 255));
    blue.setColor(group, QPalette::Text, QColor(0, 0, 255));
  }
  setPalette(blue);
  setForegroundRole(QPalette::WindowText);
  // Room for the focus mark around the text.
  setContentsMargins(2, 1, 2, 1);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked(event->globalPosition().toPoint());
  QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit clicked(mapToGlobal(rect().center()));
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // A dotted frame in the link's colour, drawn here rather than by the style, some of which
  // draw no focus mark for a label at all.
  QPainter painter(this);
  QPen dotted(palette().color(foregroundRole()), 1, Qt::DotLine);
  painter.setPen(dotted);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
