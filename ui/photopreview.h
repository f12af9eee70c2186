#pragma once

#include <QImage>
#include <QWidget>

// Draws one image centred, scaled to the largest size that fits with its aspect ratio kept;
// small images are enlarged to fit as well. Reports when it grows, so the owner can decode a
// larger preview.
class TPhotoPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TPhotoPreview(QWidget* parent = nullptr);

  void SetImage(QImage image);
  void Clear() { SetImage({}); }
  const QImage& Image() const { return Image_; }
  // Where the image is drawn, in this widget's coordinates (empty without an image).
  QRect ImageRect() const;

 signals:
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage Image_;
};
