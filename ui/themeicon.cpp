/*
 * Chooses icons from the desktop theme with a style fallback, and rescales an icon that draws
 * smaller than a requested square.
 */
#include "themeicon.h"

#include <QApplication>
#include <QPixmap>
#include <QtMath>

QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback) {
  if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  return QApplication::style()->standardIcon(fallback);
}

QIcon FullSizedIcon(const QIcon& icon, int extent) {
  const qreal ratio = qApp->devicePixelRatio();
  const QSize wanted(extent, extent);
  QPixmap pixmap = icon.pixmap(wanted, ratio);
  const QSizeF drawn = pixmap.deviceIndependentSize();
  // The icon is kept when either side reaches extent; a theme offering only 16-pixel pictures for
  // extent 24 draws 16 x 16 and goes on to be rescaled.
  if (pixmap.isNull() || (drawn.width() >= extent || drawn.height() >= extent)) return icon;
  // The largest picture the icon has, so that as little as possible is made up.
  QSize largest;
  for (const QSize& size : icon.availableSizes())
    if (size.width() * size.height() > largest.width() * largest.height()) largest = size;
  if (largest.isValid()) pixmap = icon.pixmap(largest);
  // The side is in device pixels: extent 24 at ratio 1.5 gives 36, which the ratio set next draws
  // as 24.
  const int side = qCeil(extent * ratio);
  pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  pixmap.setDevicePixelRatio(ratio);
  return QIcon(pixmap);
}
