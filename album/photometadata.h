#pragma once

#include <vector>

#include <QString>

// What a photograph's file says about itself: whether it has EXIF and IPTC segments, the IPTC
// data sets the album uses, the EXIF date/time text, and the title and descriptions that XMP and
// EXIF carry.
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

  // XMP dc:title and dc:description as phones and current editors write them: the x-default
  // language alternative, else the first one there is; a plain text property is taken as it is.
  // Empty when absent.
  const QString& XmpTitle() const { return XmpTitle_; }
  const QString& XmpDescription() const { return XmpDescription_; }
  // The EXIF ImageDescription of the main image (IFD0), read as UTF-8 or else Windows-1252,
  // without the blanks and NUL padding cameras put around it. Empty when absent.
  const QString& ExifImageDescription() const { return ExifImageDescription_; }

  // Whether a description says nothing a visitor wants to read: blank; one of the texts cameras
  // write into every photograph ("OLYMPUS DIGITAL CAMERA", "SONY DSC", ...); or this file's own
  // EXIF Make or Model, alone or together. Letter case and surrounding blanks are ignored. Such a
  // description is no caption.
  bool IsCameraBoilerplate(const QString& description) const;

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
  QString ExifImageDescription_;
  QString CameraMake_;
  QString CameraModel_;
  QString XmpTitle_;
  QString XmpDescription_;
  std::vector<Tag> IptcTags_;
};
