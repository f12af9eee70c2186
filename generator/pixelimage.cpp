#include "pixelimage.h"

#include <stdexcept>

bool FitsPixelLimit(std::int64_t width, std::int64_t height) {
  // Dividing instead of multiplying keeps the test free of overflow for any 64-bit sides.
  return width >= 1 && height >= 1 && width <= kMaxImagePixels / height;
}

TPixelImage TPixelImage::Allocate(int width, int height) {
  if (!FitsPixelLimit(width, height)) throw std::length_error("pixel image size out of range");
  TPixelImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  return image;
}
