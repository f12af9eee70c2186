/*
 * Works out where the photo page miniature's blocks go and paints them in the chosen colour
 * scheme. PhotoPageLayout stacks the navigation line, the thumbnail bar and the photograph
 * downward from kTop. SetContent keeps its own copy of the scheme, recomputes the layout and
 * schedules a repaint. paintEvent reads only Scheme_ and Layout_. The constructor starts with the
 * bar shown and the navigation on top.
 */
#include "photopagepreview.h"

#include <QPainter>

#include "ui/appearance.h"
#include "ui/colourchooser.h"

namespace {

constexpr int kLeft = 8;
constexpr int kTop = 8;
constexpr int kBlockWidth = 129;
constexpr int kNavigationHeight = 8;
constexpr int kThumbBarHeight = 21;
constexpr int kPhotoHeight = 145;

}  // namespace

// With the defaults, navigation takes y 8..16, the bar 16..37 and the photo 37..182. With the bar
// off, the photo moves up to 16..161, and ThumbBar stays an empty default QRect, which paintEvent
// tests.
TPhotoPageLayout PhotoPageLayout(bool thumbNavigationBar, bool navigationBelowPhoto) {
  TPhotoPageLayout layout;
  int top = kTop;
  auto stack = [&top](QRect& block, int height) {
    block = QRect(kLeft, top, kBlockWidth, height);
    top += height;
  };
  QRect* order[3] = {&layout.Navigation, &layout.ThumbBar, &layout.Photo};
  // Swapping the first and last entries gives Photo, ThumbBar, Navigation. With the bar shown,
  // this puts the photo at 8..153, the bar at 153..174 and the navigation at 174..182.
  if (navigationBelowPhoto) std::swap(order[0], order[2]);
  for (QRect* block : order) {
    if (block == &layout.Navigation) stack(*block, kNavigationHeight);
    if (block == &layout.ThumbBar && thumbNavigationBar) stack(*block, kThumbBarHeight);
    if (block == &layout.Photo) stack(*block, kPhotoHeight);
  }
  return layout;
}

TPhotoPagePreview::TPhotoPagePreview(QWidget* parent) : QWidget(parent) {
  setFixedSize(kPageWidth, kPageHeight);
  Layout_ = PhotoPageLayout(true, false);
}

void TPhotoPagePreview::SetContent(const TColorScheme& scheme, bool thumbNavigationBar,
                                   bool navigationBelowPhoto) {
  Scheme_.Assign(scheme);
  Layout_ = PhotoPageLayout(thumbNavigationBar, navigationBelowPhoto);
  update();
}

void TPhotoPagePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(Scheme_.PageColor()));
  painter.setPen(QColor(128, 128, 128));
  // Shrinking by one keeps the outline inside the widget, because a one-pixel pen draws a
  // rectangle one pixel wider and taller than its size.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QColor grey(128, 128, 128);
  const QColor silver(192, 192, 192);

  const QRect navigation = Layout_.Navigation;
  // Seven-pixel text fits the 8-pixel-high navigation block.
  painter.setFont(PixelSized(font(), 7));
  painter.setPen(ToQColor(Scheme_.LinkColor));
  painter.drawText(navigation, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("<<"));
  painter.drawText(navigation, Qt::AlignHCenter | Qt::AlignVCenter, tr("Index"));
  painter.drawText(navigation, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral(">>"));

  if (!Layout_.ThumbBar.isEmpty()) {
    const QRect bar = Layout_.ThumbBar;
    // Five squares, the middle one (the current photograph) larger and outlined in black.
    const int sizes[] = {17, 17, 19, 17, 17};
    const int gap = 4;
    int total = gap * 4;
    for (int size : sizes) total += size;
    // The squares and gaps take 4*4 + 87 = 103 pixels, so in the 129-wide bar the first square
    // starts 13 pixels in.
    int x = bar.left() + (bar.width() - total) / 2;
    for (int i = 0; i < 5; ++i) {
      const int size = sizes[i];
      painter.setPen(i == 2 ? QColor(Qt::black) : grey);
      painter.setBrush(silver);
      // Centred vertically in the 21-pixel bar: 2 pixels down for 17, 1 for 19; size - 1 makes the
      // outline cover exactly size pixels.
      painter.drawRect(x, bar.top() + (bar.height() - size) / 2, size - 1, size - 1);
      x += size + gap;
    }
  }

  const QRect photo = Layout_.Photo;
  painter.setPen(ToQColor(Scheme_.TextColor));
  painter.drawText(QRect(photo.left(), photo.top() + 2, photo.width(), 10), Qt::AlignHCenter,
                   tr("Picture Title"));
  painter.setPen(grey);
  painter.setBrush(silver);
  // 16 pixels in from the left and 129 - 33 = 96 wide plus the outline's extra pixel, leaving 16
  // on the right, so the placeholder is centred.
  painter.drawRect(photo.left() + 16, photo.top() + 14, photo.width() - 33, 72);
  painter.setPen(ToQColor(Scheme_.TextColor));
  painter.drawText(QRect(photo.left() + 2, photo.top() + 90, photo.width() - 4, 54),
                   Qt::AlignHCenter | Qt::TextWordWrap,
                   tr("Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy "
                      "eirmod tempor invidunt ut labore et dolore magna aliquyam."));
}
