#include "photometadata.h"

void TPhotoMetadata::ReadFile(const QString& path) {
  Clear();
  (void)path;
}

QString TPhotoMetadata::IptcTag(const QString& name) const {
  for (const Tag& tag : IptcTags_) {
    if (tag.Name.compare(name, Qt::CaseInsensitive) == 0) return tag.Text;
  }
  return {};
}

void TPhotoMetadata::Clear() {
  HasExif_ = false;
  HasIptc_ = false;
  ExifDateTime_.clear();
  IptcTags_.clear();
}

void TPhotoMetadata::SetExif(const QString& dateTime) {
  HasExif_ = true;
  ExifDateTime_ = dateTime.left(20);
}

void TPhotoMetadata::SetIptcPresent() { HasIptc_ = true; }

void TPhotoMetadata::AddIptcTag(const QString& name, const QString& text) {
  HasIptc_ = true;
  IptcTags_.push_back({name, text});
}
