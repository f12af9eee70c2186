#pragma once

#include <QWidget>

#include "album/colorscheme.h"

// The colour page's preview (shpColourPreview): a 145 x 193 page in the page colour with a
// sample text, link and hover link in their colours.
class TColourPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TColourPreview(QWidget* parent = nullptr);

  void SetColours(TColor page, TColor text, TColor link, TColor hoverLink);
  TColor PageColour() const { return Page_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor Page_ = 0xFFFFFF;
  TColor Text_ = 0;
  TColor Link_ = 0xFF0000;
  TColor HoverLink_ = 0x0000FF;
};
