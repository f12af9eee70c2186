#pragma once

#include <cstdint>
#include <variant>

#include <QString>

#include "album/albumsettings.h"

// The vocabulary of the XML album data file, shared by its writer, its reader and the check that
// recognises an album file, so that every element is named once and the writer and the reader
// walk the settings and the layout in the same order.
//
//   <fotoloom version="1.8.2" id="the album's Identity, when it has one">
//     <title/> <description><line/>...</description>
//     <settings>the kSettingsElements</settings>
//     <layout>the kLayoutElements</layout>
//     <photographs><photo><title/> <caption><line/>...</caption> <filename/> <rotation/></photo>
//     ...</photographs>
//   </fotoloom>

inline constexpr char16_t kRootElement[] = u"fotoloom";
inline constexpr char16_t kVersionAttribute[] = u"version";
inline constexpr char16_t kIdentityAttribute[] = u"id";
inline constexpr char16_t kTitleElement[] = u"title";  // of the album and of a photograph
inline constexpr char16_t kDescriptionElement[] = u"description";
inline constexpr char16_t kLineElement[] = u"line";  // one line of a description or caption
inline constexpr char16_t kSettingsElement[] = u"settings";
inline constexpr char16_t kLayoutElement[] = u"layout";
inline constexpr char16_t kPhotographsElement[] = u"photographs";
inline constexpr char16_t kPhotoElement[] = u"photo";
inline constexpr char16_t kCaptionElement[] = u"caption";
inline constexpr char16_t kFileNameElement[] = u"filename";
inline constexpr char16_t kRotationElement[] = u"rotation";
inline constexpr char16_t kWidthAttribute[] = u"width";
inline constexpr char16_t kHeightAttribute[] = u"height";

// One of the names above, or of the tables below, as the XML classes take it.
inline QString XmlName(const char16_t* name) {
  return QString::fromUtf16(name);
}

// A size choice with its dimensions: <NAME width="W" height="H">medium</NAME>.
struct TSizeValue {
  TPhotoSize (TAlbumSettings::*Choice)() const;
  void (TAlbumSettings::*SetChoice)(TPhotoSize);
  std::int32_t TAlbumSettings::*Width;
  std::int32_t TAlbumSettings::*Height;
};

// Text kept as it is; an optional one is left out of the file when it is empty.
struct TTextValue {
  QString (*Get)(const TAlbumSettings&);
  void (*Set)(TAlbumSettings&, const QString&);
  bool Optional = false;
};

// A signed 32-bit integer in decimal.
struct TIntegerValue {
  std::int32_t (*Get)(const TAlbumSettings&);
  void (*Set)(TAlbumSettings&, std::int32_t);
};

// Written "True" or "False"; read as either in any letter case, or as an integer (0 is false).
// An optional one is written only when it is true, so that files of albums that leave it off stay
// as they were before it existed.
struct TBoolValue {
  bool TAlbumSettings::*Field;
  bool Optional = false;
};

// One child element of "settings" or "layout": its name and the value it holds.
struct TSettingElement {
  const char16_t* Name;
  std::variant<TSizeValue, TTextValue, TIntegerValue, TBoolValue> Value;
};

// The children of "settings", in the order they are written and read.
inline constexpr TSettingElement kSettingsElements[] = {
    {u"photosize", TSizeValue{&TAlbumSettings::PhotoSize, &TAlbumSettings::SetPhotoSize,
                              &TAlbumSettings::PhotoWidth, &TAlbumSettings::PhotoHeight}},
    {u"thumbsize", TSizeValue{&TAlbumSettings::ThumbSize, &TAlbumSettings::SetThumbSize,
                              &TAlbumSettings::ThumbWidth, &TAlbumSettings::ThumbHeight}},
    {u"homeurl", TTextValue{[](const TAlbumSettings& s) { return s.HomeURL; },
                            [](TAlbumSettings& s, const QString& v) { s.HomeURL = v; }, true}},
    {u"outputdirectory",
     TTextValue{[](const TAlbumSettings& s) { return s.OutputDirectory(); },
                [](TAlbumSettings& s, const QString& v) { s.SetOutputDirectory(v); }}},
    {u"navigateinloop", TBoolValue{&TAlbumSettings::NavigateInLoop}},
};

// The children of "layout", in the order they are written and read.
inline constexpr TSettingElement kLayoutElements[] = {
    {u"colourscheme",
     TTextValue{[](const TAlbumSettings& s) { return s.ColourScheme().Name; },
                [](TAlbumSettings& s, const QString& v) { s.ColourScheme().Name = v; }}},
    {u"pagecolor",
     TIntegerValue{[](const TAlbumSettings& s) { return s.ColourScheme().PageColor(); },
                   [](TAlbumSettings& s, std::int32_t v) { s.ColourScheme().SetPageColor(v); }}},
    {u"textcolor",
     TIntegerValue{[](const TAlbumSettings& s) { return s.ColourScheme().TextColor; },
                   [](TAlbumSettings& s, std::int32_t v) { s.ColourScheme().TextColor = v; }}},
    {u"linkcolor",
     TIntegerValue{[](const TAlbumSettings& s) { return s.ColourScheme().LinkColor; },
                   [](TAlbumSettings& s, std::int32_t v) { s.ColourScheme().LinkColor = v; }}},
    {u"hotlinkcolor",
     TIntegerValue{[](const TAlbumSettings& s) { return s.ColourScheme().HotLinkColor; },
                   [](TAlbumSettings& s, std::int32_t v) { s.ColourScheme().HotLinkColor = v; }}},
    {u"thumbnailrows",
     TIntegerValue{[](const TAlbumSettings& s) { return s.ThumbnailRows; },
                   [](TAlbumSettings& s, std::int32_t v) { s.ThumbnailRows = v; }}},
    {u"thumbnailcols",
     TIntegerValue{[](const TAlbumSettings& s) { return s.ThumbnailCols; },
                   [](TAlbumSettings& s, std::int32_t v) { s.ThumbnailCols = v; }}},
    {u"navigationbelowphoto", TBoolValue{&TAlbumSettings::NavigationBelowPhoto}},
    {u"fitphonescreens", TBoolValue{&TAlbumSettings::FitPhoneScreens, true}},
};
