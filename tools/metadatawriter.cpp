/*
 * Writes a JPEG's metadata through Exiv2. WriteMetadata opens the file, builds fresh EXIF, IPTC
 * and XMP containers from a TMetadataFields, sets all three on the image and writes them back, so
 * whatever the file held before is replaced rather than merged. AddIptc and AddXmp turn byte
 * strings into Exiv2 values. Exiv2 errors become a FotoloomError naming the file.
 */
#include "metadatawriter.h"

#include <cstdint>

#include <exiv2/exiv2.hpp>

#include "platform/fotoloomerror.h"

namespace {

void AddIptc(Exiv2::IptcData& iptc, const char* key, const QByteArray& bytes) {
  Exiv2::StringValue value;
  value.read(bytes.toStdString());
  iptc.add(Exiv2::IptcKey(key), &value);
}

// A language alternative in the given language, or a plain text property without one.
void AddXmp(Exiv2::XmpData& xmp, const char* key, const QByteArray& text,
            const QByteArray& language) {
  if (language.isEmpty()) {
    Exiv2::XmpTextValue value(text.toStdString());
    xmp.add(Exiv2::XmpKey(key), &value);
    return;
  }
  Exiv2::LangAltValue value;
  // LangAltValue::read takes the language as a lang="..." prefix ahead of the text.
  value.read("lang=\"" + language.toStdString() + "\" " + text.toStdString());
  xmp.add(Exiv2::XmpKey(key), &value);
}

}  // namespace

void WriteMetadata(const QString& path, const TMetadataFields& fields) {
  try {
    auto image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    Exiv2::ExifData exif;
    if (!fields.DateTime.isEmpty()) exif["Exif.Image.DateTime"] = fields.DateTime.toStdString();
    if (!fields.DateTimeOriginal.isEmpty())
      exif["Exif.Photo.DateTimeOriginal"] = fields.DateTimeOriginal.toStdString();
    if (fields.Orientation != 0)
      exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(fields.Orientation);
    if (!fields.CameraMake.isEmpty()) exif["Exif.Image.Make"] = fields.CameraMake.toStdString();
    if (!fields.CameraModel.isEmpty()) exif["Exif.Image.Model"] = fields.CameraModel.toStdString();
    if (!fields.ImageDescription.isEmpty())
      exif["Exif.Image.ImageDescription"] = fields.ImageDescription.toStdString();
    // Added only when no other EXIF tag was set, so that the segment exists even without dates.
    if (fields.ForceExif && exif.empty()) exif["Exif.Image.Software"] = "Fotoloom";
    image->setExifData(exif);

    Exiv2::IptcData iptc;
    if (fields.HasIptc) {
      if (fields.Utf8CharacterSet) AddIptc(iptc, "Iptc.Envelope.CharacterSet", "\x1b%G");
      if (!fields.ObjectName.isEmpty())
        AddIptc(iptc, "Iptc.Application2.ObjectName", fields.ObjectName);
      if (!fields.Headline.isEmpty() || fields.HeadlinePresentButEmpty)
        AddIptc(iptc, "Iptc.Application2.Headline", fields.Headline);
      if (!fields.Caption.isEmpty()) AddIptc(iptc, "Iptc.Application2.Caption", fields.Caption);
      // Exiv2 leaves out an IPTC block without data sets; a record version keeps the segment.
      if (iptc.empty()) iptc["Iptc.Application2.RecordVersion"] = uint16_t(4);
    }
    // Set even when HasIptc is false; the empty container then carries no IPTC data sets into the
    // written file.
    image->setIptcData(iptc);

    Exiv2::XmpData xmp;
    if (!fields.XmpTitle.isEmpty())
      AddXmp(xmp, "Xmp.dc.title", fields.XmpTitle, fields.XmpLanguage);
    if (!fields.XmpDescription.isEmpty())
      AddXmp(xmp, "Xmp.dc.description", fields.XmpDescription, fields.XmpLanguage);
    image->setXmpData(xmp);
    image->writeMetadata();
  } catch (const Exiv2::Error& error) {
    throw FotoloomError(QStringLiteral("Cannot write the metadata of \"%1\". %2")
                            .arg(path, QString::fromStdString(error.what())));
  }
}
