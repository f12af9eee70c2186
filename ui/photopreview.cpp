/*
 * Holds one image and paints it into ImageRect, fitted and centred, and emits resized after each
 * base resize handling.
 */
#include "photopreview.h"

#include <QPainter>
#include <QResizeEvent>

TPhotoPreview::TPhotoPreview(QWidget* parent) : QWidget(parent) {
  // With an ignored size policy the layout disregards the widget's size hint, so the image never
  // widens the window.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TPhotoPreview::SetImage(QImage image) {
  Image_ = std::move(image);
  update();
}

QRect TPhotoPreview::ImageRect() const {
  if (Image_.isNull() || width() < 1 || height() < 1) return {};
  // A 400 x 300 image in a 200 x 200 widget fits as 200 x 150 and is placed 25 pixels down.
  const QSize fitted = Image_.size().scaled(size(), Qt::KeepAspectRatio);
  return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void TPhotoPreview::paintEvent(QPaintEvent*) {
  const QRect target = ImageRect();
  if (target.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, Image_);
}

void TPhotoPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}
