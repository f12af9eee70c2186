#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Largest image, in pixels, that the pipeline decodes, turns or resamples. 200 megapixels covers
// the largest camera sensors (about 150 megapixels) and most stitched panoramas, and keeps one
// RGB image at 600 MB: a source, its turned copy and the outputs then stay within what a desktop
// machine can hold. Anything larger is refused before any memory is taken for it.
inline constexpr std::int64_t kMaxImagePixels = 200'000'000;

// True when width x height is a size the pipeline will hold: both sides at least 1 and the
// pixel count at most kMaxImagePixels. Never overflows, whatever the arguments.
bool FitsPixelLimit(std::int64_t width, std::int64_t height);

// Leaves new elements uninitialised: every pixel buffer is written whole right after it is made
// (decoded, turned or resampled into), so clearing it first would only cost time.
template <typename T>
struct TUninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = TUninitialisedAllocator<U>;
  };
  using std::allocator<T>::allocator;
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

using TPixelBuffer = std::vector<std::uint8_t, TUninitialisedAllocator<std::uint8_t>>;

// An RGB image: Height rows of Width pixels, each pixel three bytes (red, green, blue), rows
// stored top to bottom without padding.
struct TPixelImage {
  int Width = 0;
  int Height = 0;
  TPixelBuffer Pixels;

  // An image of the given size whose bytes are not set: the caller writes every one. The size must
  // pass FitsPixelLimit (callers check it first to name the file in their message); otherwise this
  // throws std::length_error. Throws std::bad_alloc when memory runs out.
  static TPixelImage Allocate(int width, int height);

  std::size_t RowBytes() const { return static_cast<std::size_t>(Width) * 3; }
  std::uint8_t* Row(int y) { return Pixels.data() + RowBytes() * static_cast<std::size_t>(y); }
  const std::uint8_t* Row(int y) const {
    return Pixels.data() + RowBytes() * static_cast<std::size_t>(y);
  }
};
