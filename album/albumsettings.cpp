#include "albumsettings.h"

TAlbumSettings::TAlbumSettings() {
  SetThumbSize(TPhotoSize::Medium);
  SetPhotoSize(TPhotoSize::Medium);
}

void TAlbumSettings::SetOutputDirectory(const QString& path) {
  OutputDirectory_ = path;
  if (!OutputDirectory_.isEmpty() && !OutputDirectory_.endsWith(u'/')) OutputDirectory_ += u'/';
}

void TAlbumSettings::SetPhotoSize(TPhotoSize value) {
  PhotoSize_ = value;
  switch (value) {
    case TPhotoSize::Small:
      PhotoWidth = 320, PhotoHeight = 240;
      break;
    case TPhotoSize::Medium:
      PhotoWidth = 640, PhotoHeight = 480;
      break;
    case TPhotoSize::Large:
      PhotoWidth = 800, PhotoHeight = 600;
      break;
    case TPhotoSize::Original:
    case TPhotoSize::Custom:
      PhotoWidth = 1024, PhotoHeight = 768;
      break;
  }
}

void TAlbumSettings::SetThumbSize(TPhotoSize value) {
  ThumbSize_ = value;
  switch (value) {
    case TPhotoSize::Small:
      ThumbWidth = 80, ThumbHeight = 60;
      break;
    case TPhotoSize::Medium:
      ThumbWidth = 100, ThumbHeight = 75;
      break;
    case TPhotoSize::Large:
      ThumbWidth = 140, ThumbHeight = 105;
      break;
    case TPhotoSize::Custom:
      ThumbWidth = 200, ThumbHeight = 150;
      break;
    case TPhotoSize::Original:
      break;
  }
}
