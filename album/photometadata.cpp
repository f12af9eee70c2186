#include "photometadata.h"

#include <array>
#include <memory>
#include <mutex>

#include <QStringDecoder>

#include <exiv2/exiv2.hpp>

#include "platform/files.h"

// The only file that includes Exiv2: everything it throws or logs stops here.

namespace {

enum class Container { None, Jpeg, Tiff };

Container ContainerOf(const QString& path) {
  const QString extension = LowerExtension(path);
  if (extension == u".jpg" || extension == u".jpeg" || extension == u".jpe") return Container::Jpeg;
  if (extension == u".tif" || extension == u".tiff" || extension == u".nef") return Container::Tiff;
  return Container::None;
}

void MuteExiv2() {
  static std::once_flag once;
  std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
}

// Windows-1252 for the bytes 0x80 to 0x9F; the five unassigned ones keep their Latin-1 value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    text += (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
  }
  return text;
}

// IPTC text carries no reliable character set: most files are UTF-8 (and may say so with the
// 1:90 data set), but older cameras and editors wrote Windows-1252, which would otherwise turn
// into replacement characters and corrupt the user's titles.
QString DecodeIptcText(const std::string& bytes, bool declaredUtf8) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (declaredUtf8 || !utf8.hasError()) return text;
  return FromWindows1252(bytes);
}

struct IptcName {
  const char* Key;
  const char16_t* Name;
};

constexpr std::array<IptcName, 3> kIptcNames = {{
    {"Iptc.Application2.Headline", u"ImageHeadline"},
    {"Iptc.Application2.ObjectName", u"ObjectName"},
    {"Iptc.Application2.Caption", u"ImageCaption"},
}};

QString ExifText(const Exiv2::ExifData& exif, const char* key, bool* found) {
  const auto it = exif.findKey(Exiv2::ExifKey(key));
  *found = it != exif.end();
  return *found ? QString::fromStdString(it->toString()) : QString();
}

}  // namespace

void TPhotoMetadata::ReadFile(const QString& path) {
  Clear();
  const Container container = ContainerOf(path);
  if (container == Container::None) return;
  MuteExiv2();
  // The reader is chosen by extension rather than by content, so files that only claim to be a
  // photograph never reach Exiv2's parsers for other formats.
  std::unique_ptr<Exiv2::Image> image;
  try {
    Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(path.toStdString()));
    if (container == Container::Jpeg) {
      image = std::make_unique<Exiv2::JpegImage>(io, false);
    } else {
      image = std::make_unique<Exiv2::TiffImage>(io, false);
    }
    image->readMetadata();
  } catch (...) {
    // Malformed metadata: keep whatever the reader decoded before the fault.
  }
  if (!image) return;
  try {
    const Exiv2::ExifData& exif = image->exifData();
    if (!exif.empty()) {
      bool found = false;
      QString dateTime = ExifText(exif, "Exif.Photo.DateTimeOriginal", &found);
      if (!found) dateTime = ExifText(exif, "Exif.Image.DateTime", &found);
      SetExif(dateTime);
    }
    const Exiv2::IptcData& iptc = image->iptcData();
    if (!iptc.empty()) {
      SetIptcPresent();
      const auto charset = iptc.findKey(Exiv2::IptcKey("Iptc.Envelope.CharacterSet"));
      const bool declaredUtf8 = charset != iptc.end() && charset->toString() == "\x1b%G";
      for (const Exiv2::Iptcdatum& datum : iptc) {
        for (const IptcName& name : kIptcNames) {
          if (datum.key() == name.Key) {
            AddIptcTag(QString::fromUtf16(name.Name), DecodeIptcText(datum.toString(), declaredUtf8));
          }
        }
      }
    }
  } catch (...) {
    // A value that cannot be converted counts as not read.
  }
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
