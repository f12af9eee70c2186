#pragma once

#include <QByteArray>
#include <QString>

// EXIF, IPTC and XMP fields to put into a JPEG file. Texts are the bytes as stored; empty texts
// are left out unless the flag beside them says otherwise.
struct TMetadataFields {
  QByteArray DateTime{};          // Exif.Image.DateTime (IFD0)
  QByteArray DateTimeOriginal{};  // Exif.Photo.DateTimeOriginal
  bool ForceExif = false;         // an EXIF segment even without dates
  bool HasIptc = false;           // an IPTC segment, even without the data sets below
  QByteArray Headline{};          // 2:105
  QByteArray ObjectName{};        // 2:05
  QByteArray Caption{};           // 2:120
  bool HeadlinePresentButEmpty = false;
  bool Utf8CharacterSet = false;  // 1:90 ESC % G
  int Orientation = 0;            // Exif.Image.Orientation as a SHORT; 0 leaves the tag out
  QByteArray CameraMake{};        // Exif.Image.Make
  QByteArray CameraModel{};       // Exif.Image.Model
  QByteArray ImageDescription{};  // Exif.Image.ImageDescription (IFD0)
  // XMP dc:title and dc:description (UTF-8), as language alternatives in XmpLanguage, or as
  // plain text properties when XmpLanguage is empty.
  QByteArray XmpTitle{};
  QByteArray XmpDescription{};
  QByteArray XmpLanguage = "x-default";
};

// Replaces the EXIF, IPTC and XMP data of an existing JPEG file by the given fields. Used to make
// test fixtures and the sample album's photographs. Fails with a FotoloomError naming the file.
void WriteMetadata(const QString& path, const TMetadataFields& fields);
