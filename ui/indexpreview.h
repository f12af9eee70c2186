#pragma once

#include <QString>
#include <QWidget>

#include "album/colorscheme.h"
#include "ui/indexpreviewgeometry.h"

// The index page's miniature (shpPreview): the page in its colour with the album's title,
// description, home link and page links, the thumbnail grid that IndexPreviewGeometry works
// out, and the scroll bar pictures beside and under the page when the grid is cut off.
class TIndexPreview : public QWidget {
  Q_OBJECT

 public:
  // The page rectangle; the scroll bar pictures lie outside it, to the right and below.
  static constexpr int kPageWidth = 145;
  static constexpr int kPageHeight = 193;
  static constexpr int kScrollBar = 9;
  // Where the thumbnail picture (imgPreview) lies on the page.
  static constexpr int kPictureLeft = 1;
  static constexpr int kPictureTop = 44;

  explicit TIndexPreview(QWidget* parent = nullptr);

  struct TContent {
    TColorScheme Scheme;
    QString Title;
    QString Description;
    bool HomeLink = false;
    TIndexPreviewGeometry Grid;
  };
  void SetContent(TContent content);
  const TContent& Content() const { return Content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TContent Content_;
};
