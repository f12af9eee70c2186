/*
 * Rebuilds the EXIF and IPTC blocks of an existing image file with Exiv2. The file is opened and
 * read, fresh ExifData and IptcData are filled with only the given date, headline and caption, and
 * writeMetadata writes them back. Any Exiv2::Error becomes a FotoloomError naming the path.
 */
#include "metadatawriter.h"

#include <exiv2/exiv2.hpp>

#include "platform/fotoloomerror.h"

namespace {

void AddIptc(Exiv2::IptcData& iptc, const char* key, const std::string& text) {
  Exiv2::StringValue value;
  value.read(text);
  iptc.add(Exiv2::IptcKey(key), &value);
}

}  // namespace

void WritePhotoMetadata(const QString& path, const QString& exifDate, const QString& headline,
                        const QString& caption) {
  try {
    auto image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    Exiv2::ExifData exif;
    if (!exifDate.isEmpty()) {
      exif["Exif.Image.DateTime"] = exifDate.toStdString();
      exif["Exif.Photo.DateTimeOriginal"] = exifDate.toStdString();
    }
    // The new set replaces what readMetadata found, so an empty exifDate leaves the file with no
    // EXIF at all.
    image->setExifData(exif);
    Exiv2::IptcData iptc;
    if (!headline.isEmpty() || !caption.isEmpty()) {
      // The character set record is written only when a headline or caption follows it; with both
      // empty the file's IPTC is cleared.
      AddIptc(iptc, "Iptc.Envelope.CharacterSet", "\x1b%G");
      if (!headline.isEmpty()) AddIptc(iptc, "Iptc.Application2.Headline", headline.toStdString());
      if (!caption.isEmpty()) AddIptc(iptc, "Iptc.Application2.Caption", caption.toStdString());
    }
    image->setIptcData(iptc);
    image->writeMetadata();
  } catch (const Exiv2::Error& error) {
    throw FotoloomError(QStringLiteral("Cannot write the metadata of \"%1\". %2")
                            .arg(path, QString::fromStdString(error.what())));
  }
}
