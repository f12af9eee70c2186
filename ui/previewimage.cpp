/*
 * Reads the whole file, decodes it at a size chosen for the box, turns it, then copies the pixels
 * row by row into a QImage.
 */
#include "previewimage.h"

#include <cstring>
#include <new>

#include "generator/jpegcodec.h"
#include "generator/turnimage.h"
#include "platform/files.h"

QImage LoadPreviewImage(const QString& path, TRotation rotation, QSize box,
                        const std::atomic<bool>* cancel) {
  // A quarter turn swaps the sides, so the box is turned the other way before decoding.
  if (rotation == TRotation::Left || rotation == TRotation::Right) box.transpose();
  const QByteArray data = ReadWholeFile(path);
  // For a Left turn, a 300 x 200 box becomes 200 x 300 here, the shape of the image before it is
  // turned.
  TPixelImage decoded = DecodeJpegToFit(data, path, box.width(), box.height(), nullptr, cancel);
  const TPixelImage turned = TurnImage(std::move(decoded), rotation);
  QImage image(turned.Width, turned.Height, QImage::Format_RGB888);
  // A null QImage means its pixel buffer could not be made.
  if (image.isNull()) throw std::bad_alloc();
  // Rows are copied one at a time because QImage pads each scanline to four bytes: a 3-pixel
  // RGB888 row has 9 bytes of data in a 12-byte line.
  for (int y = 0; y < turned.Height; ++y)
    std::memcpy(image.scanLine(y), turned.Row(y), turned.RowBytes());
  return image;
}
