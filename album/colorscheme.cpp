/*
 * Keeps a named colour scheme whose border colour is derived from the page colour through a
 * weighted lightness. Every page colour change goes through SetPageColor, so the border is kept in
 * step. Assign is the one path that can leave a border that differs from the derived one.
 */
#include "colorscheme.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {

std::uint32_t Channel(TColor color, int shift) {
  // A shift of 0 gives red, 8 gives green and 16 gives blue.
  return (static_cast<std::uint32_t>(color) >> shift) & 0xFFu;
}

}  // namespace

TColorScheme::TColorScheme() {
  SetPageColor(0xFFFFFF);
}

void TColorScheme::SetPageColor(TColor color) {
  PageColor_ = color;
  const std::uint32_t r = Channel(color, 0), g = Channel(color, 8), b = Channel(color, 16);
  // Extended precision and ties to even: $E1FF23 has a lightness of exactly 128.5 there and
  // must round down to 128.
  const long double lightness = static_cast<long double>(r) * 0.56L +
                                static_cast<long double>(g) * 0.33L +
                                static_cast<long double>(b) * 0.11L;
  // The caller's rounding mode is saved and restored, so the floating-point environment is the
  // same after the call.
  const int previousMode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long long l = std::llrintl(lightness);
  std::fesetround(previousMode);
  // A white page has lightness 255, so d is -40 and each channel becomes 215, which gives the
  // default border 0xD7D7D7.
  const int d = l <= 128 ? 40 : -40;
  auto shade = [d](std::uint32_t c) {
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(c) + d, 0, 255));
  };
  BorderColor_ = static_cast<TColor>(shade(r) | (shade(g) << 8) | (shade(b) << 16));
}

void TColorScheme::Assign(const TColorScheme& source) {
  Name = source.Name;
  SetPageColor(source.PageColor_);
  // This runs after SetPageColor, so the source's border replaces the derived one.
  BorderColor_ = source.BorderColor_;
  TextColor = source.TextColor;
  LinkColor = source.LinkColor;
  HotLinkColor = source.HotLinkColor;
}
