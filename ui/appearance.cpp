/*
 * Small helpers that give fonts and widgets fixed looks: the font helpers change one property of a
 * copy and return it, so they nest as Bold(PixelSized(f, 21)); the widget helpers edit a copy of
 * the palette and set it back.
 */
#include "appearance.h"

#include <QPalette>
#include <QWidget>

QFont PixelSized(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

QFont Underlined(QFont font) {
  font.setUnderline(true);
  return font;
}

void FillBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetBlackText(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  widget->setPalette(palette);
}
