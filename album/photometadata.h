#pragma once

#include <vector>

#include <QString>

// What a photograph's file says about itself: whether it has EXIF and IPTC segments, the IPTC
// data sets the album uses and the EXIF date/time text.
class TPhotoMetadata {
 public:
  // Forgets what was held, then reads the file's metadata. The format is chosen by extension,
  // letter case ignored: .jpg/.jpeg/.jpe as JPEG, .tif/.tiff/.nef as TIFF, anything else gives
  // no metadata; so does anything but a regular file of at most kMaxPhotographFileBytes. Never
  // throws: unreadable files and malformed metadata leave the holder empty, or with what was read
  // before the fault.
  void ReadFile(const QString& path);

  bool HasExif() const { return HasExif_; }
  bool HasIptc() const { return HasIptc_; }

  // The text of the first IPTC tag of that name, letter case ignored: "ImageHeadline" (2:105),
  // "ObjectName" (2:05) or "ImageCaption" (2:120). Empty when absent.
  QString IptcTag(const QString& name) const;

  // DateTimeOriginal, else DateTime, at most 20 characters; empty when neither is present.
  const QString& ExifDateTime() const { return ExifDateTime_; }

  // The EXIF Orientation of the main image (IFD0, 1 to 8); 0 when the file has none or the value
  // is not one of the eight the standard defines.
  int ExifOrientation() const { return ExifOrientation_; }

 private:
  void Clear();
  void SetExif(const QString& dateTime);
  void SetExifOrientation(int orientation);  // outside 1 to 8 counts as none
  void SetIptcPresent();
  void AddIptcTag(const QString& name, const QString& text);  // also marks IPTC present

  struct Tag {
    QString Name;
    QString Text;
  };
  bool HasExif_ = false;
  bool HasIptc_ = false;
  QString ExifDateTime_;
  int ExifOrientation_ = 0;
  std::vector<Tag> IptcTags_;
};
