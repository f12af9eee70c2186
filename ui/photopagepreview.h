#pragma once

#include <QRect>
#include <QWidget>

#include "album/colorscheme.h"

// Where the photo page's miniature puts its blocks, in page coordinates (the page rectangle is
// 145 x 193): from 8 pixels below its top, each directly under the previous one and 8 pixels
// from its left edge. The thumbnail bar is empty when the album shows none.
struct TPhotoPageLayout {
  QRect Navigation;
  QRect ThumbBar;
  QRect Photo;
};

TPhotoPageLayout PhotoPageLayout(bool thumbNavigationBar, bool navigationBelowPhoto);

// The photo page's miniature (shpPreview2): the navigation links, the thumbnail bar and the
// photograph with its title and caption, stacked as PhotoPageLayout says.
class TPhotoPagePreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPageWidth = 145;
  static constexpr int kPageHeight = 193;

  explicit TPhotoPagePreview(QWidget* parent = nullptr);

  void SetContent(const TColorScheme& scheme, bool thumbNavigationBar, bool navigationBelowPhoto);
  const TPhotoPageLayout& Layout() const { return Layout_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColorScheme Scheme_;
  TPhotoPageLayout Layout_;
};
