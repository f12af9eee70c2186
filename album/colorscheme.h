#pragma once

#include <cstdint>

#include <QString>

// A colour laid out as $00BBGGRR: red in the lowest byte. Stored as its signed 32-bit value,
// which is how album files and the settings store write it.
using TColor = std::int32_t;

// A named set of page colours. The border colour is derived from the page colour.
class TColorScheme {
 public:
  TColorScheme();

  QString Name = QStringLiteral("Default");
  TColor TextColor = 0x000000;
  TColor LinkColor = 0xFF0000;
  TColor HotLinkColor = 0x0000FF;

  TColor PageColor() const { return PageColor_; }
  TColor BorderColor() const { return BorderColor_; }

  // Sets the page colour and derives the border colour: 40 lighter per channel for a page of
  // lightness up to 128, 40 darker above, clamped to 0..255.
  void SetPageColor(TColor color);

  // Copies every colour and the name, the border colour included even when it differs from the
  // one the source's page colour would give.
  void Assign(const TColorScheme& source);

 private:
  TColor PageColor_ = 0xFFFFFF;
  TColor BorderColor_ = 0xD7D7D7;
};
