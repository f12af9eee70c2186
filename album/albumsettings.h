#pragma once

#include <cstdint>

#include <QString>

#include "album/colorscheme.h"
#include "album/photograph.h"

// What the wizard's address box shows while no home page is given. A HomeURL of exactly this text
// is no address: the pages get no link back to the home page.
inline const QString kHomeUrlPlaceholder = QStringLiteral("http://");

// Generation settings of one album.
class TAlbumSettings {
 public:
  TAlbumSettings();

  bool ThumbNavigationBar = true;  // not stored in album files
  bool NavigationBelowPhoto = false;
  bool NavigateInLoop = false;
  QString HomeURL;
  std::int32_t PhotoWidth = 640;
  std::int32_t PhotoHeight = 480;
  std::int32_t ThumbWidth = 100;
  std::int32_t ThumbHeight = 75;
  std::int32_t ThumbnailRows = 5;  // read from files without range checks
  std::int32_t ThumbnailCols = 4;
  bool OverwritePhotos = true;  // not stored in album files
  // Pages carry a viewport meta tag and the stylesheet small-screen rules, so that phones lay
  // them out at their own width instead of shrinking a desktop page. Stored only when set.
  bool FitPhoneScreens = false;

  // Empty or ending in "/".
  const QString& OutputDirectory() const { return OutputDirectory_; }
  TPhotoSize PhotoSize() const { return PhotoSize_; }
  TPhotoSize ThumbSize() const { return ThumbSize_; }
  TColorScheme& ColourScheme() { return ColourScheme_; }
  const TColorScheme& ColourScheme() const { return ColourScheme_; }

  // Stores the path, appending "/" when it is not empty and does not end with one.
  void SetOutputDirectory(const QString& path);
  // Sets the choice and its default dimensions: small 320x240, medium 640x480, large 800x600,
  // original and custom 1024x768.
  void SetPhotoSize(TPhotoSize value);
  // Sets the choice and its default dimensions: small 80x60, medium 100x75, large 140x105,
  // custom 200x150; original leaves the dimensions unchanged.
  void SetThumbSize(TPhotoSize value);

 private:
  QString OutputDirectory_;
  TPhotoSize PhotoSize_ = TPhotoSize::Medium;
  TPhotoSize ThumbSize_ = TPhotoSize::Medium;
  TColorScheme ColourScheme_;
};
