#pragma once

#include <QImage>
#include <QWidget>

// Draws one image centred, scaled to the largest size that fits with its aspect ratio kept;
// small images are enlarged to fit as well. An image made for exactly that size in device
// pixels (with its device pixel ratio set) is drawn as it is. Reports every new size, so the
// owner can decode a preview for it.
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
