#include "photometadata.h"

#include <array>
#include <exception>
#include <memory>
#include <mutex>
#include <new>

#include <QCoreApplication>

#include <exiv2/exiv2.hpp>

#include "platform/files.h"
#include "platform/text.h"

// The only file that includes Exiv2: everything it throws or logs stops here.

namespace {

// Exiv2 0.28 hands an image its input as a std::unique_ptr; 0.27 had its own AutoPtr.
#if EXIV2_TEST_VERSION(0, 28, 0)
using ExivIoPtr = Exiv2::BasicIo::UniquePtr;
#else
// 0.27 takes its input only as std::auto_ptr, which the standard library marks deprecated; this
// file uses it just as that API requires.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
using ExivIoPtr = Exiv2::BasicIo::AutoPtr;
#endif

enum class Container { None, Jpeg, Tiff };

Container ContainerOf(const QString& path) {
  const QString extension = LowerExtension(path);
  if (extension == u".jpg" || extension == u".jpeg" || extension == u".jpe") return Container::Jpeg;
  if (extension == u".tif" || extension == u".tiff" || extension == u".nef") return Container::Tiff;
  return Container::None;
}

// Also sets up the XMP parser, which Exiv2 would otherwise set up on first use without a lock.
void PrepareExiv2() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
  });
}

// IPTC text carries no reliable character set: most files are UTF-8 (and may say so with the
// 1:90 data set), but older cameras and editors wrote Windows-1252.
QString DecodeIptcText(const std::string& bytes, bool declaredUtf8) {
  return DecodeUtf8OrWindows1252(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 declaredUtf8);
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

// The text without the blanks, control characters and NULs around it; cameras pad fixed-size
// description fields with them.
QString Trimmed(const QString& text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && text[start].unicode() <= 0x20) ++start;
  while (end > start && text[end - 1].unicode() <= 0x20) --end;
  return text.mid(start, end - start);
}

// An XMP text property: the x-default alternative of a language alternative, else its first
// one; any other kind of value as its text. XMP is always UTF-8.
QString XmpText(const Exiv2::XmpData& xmp, const char* key) {
  const auto it = xmp.findKey(Exiv2::XmpKey(key));
  if (it == xmp.end()) return {};
  if (const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&it->value())) {
    if (alternatives->value_.empty()) return {};
    const auto preferred = alternatives->value_.find("x-default");
    const auto chosen =
        preferred != alternatives->value_.end() ? preferred : alternatives->value_.begin();
    return QString::fromStdString(chosen->second);
  }
  return QString::fromStdString(it->toString());
}

// Texts cameras write as the description of every photograph. Kept short on purpose: each is a
// fixed text of some maker's firmware that nobody would write as a caption.
constexpr std::array<const char16_t*, 10> kCameraBoilerplate = {
    u"OLYMPUS DIGITAL CAMERA",
    u"SONY DSC",
    u"KONICA MINOLTA DIGITAL CAMERA",
    u"MINOLTA DIGITAL CAMERA",
    u"SAMSUNG DIGITAL CAMERA",
    u"AGFA DIGITAL CAMERA",
    u"GE DIGITAL CAMERA",
    u"KODAK DIGITAL STILL CAMERA",
    u"DIGITAL CAMERA",
    u"Exif_JPEG_PICTURE",
};

// A descriptive EXIF text without its padding, empty when absent. EXIF says ASCII; editors
// write UTF-8 there, older cameras Windows-1252.
QString ExifDescriptionText(const Exiv2::ExifData& exif, const char* key) {
  const auto it = exif.findKey(Exiv2::ExifKey(key));
  if (it == exif.end()) return {};
  const std::string bytes = it->toString();
  return Trimmed(
      DecodeUtf8OrWindows1252(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

QString ExifText(const Exiv2::ExifData& exif, const char* key, bool* found) {
  const auto it = exif.findKey(Exiv2::ExifKey(key));
  *found = it != exif.end();
  return *found ? QString::fromStdString(it->toString()) : QString();
}

// The first value of a SHORT tag, or 0 when it is absent or of another type: a text or a
// rational there is damage, not an orientation.
int ExifShort(const Exiv2::ExifData& exif, const char* key) {
  const auto it = exif.findKey(Exiv2::ExifKey(key));
  if (it == exif.end() || it->typeId() != Exiv2::unsignedShort || it->count() < 1) return 0;
#if EXIV2_TEST_VERSION(0, 28, 0)
  return static_cast<int>(it->toInt64(0));
#else
  return static_cast<int>(it->toLong(0));
#endif
}

}  // namespace

void TPhotoMetadata::ReadFile(const QString& path) {
  Clear();
  const Container container = ContainerOf(path);
  if (container == Container::None) return;
  // Exiv2 opens and reads whatever the path names: a named pipe would block it for good and a
  // device never end.
  if (!RegularFileProblem(path, kMaxPhotographFileBytes, PhotographKind()).isEmpty()) return;
  PrepareExiv2();
  // The reader is chosen by extension rather than by content, so files that only claim to be a
  // photograph never reach Exiv2's parsers for other formats.
  std::unique_ptr<Exiv2::Image> image;
  try {
    ExivIoPtr io(new Exiv2::FileIo(path.toStdString()));
    if (container == Container::Jpeg) {
      image = std::make_unique<Exiv2::JpegImage>(std::move(io), false);
    } else {
      image = std::make_unique<Exiv2::TiffImage>(std::move(io), false);
    }
    image->readMetadata();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const Exiv2::Error&) {
    // Malformed metadata: keep whatever the reader decoded before the fault.
  } catch (const std::exception&) {
    // Exiv2 0.27 also lets the standard library's range and overflow errors out on broken files.
  }
  if (!image) return;
  try {
    const Exiv2::ExifData& exif = image->exifData();
    if (!exif.empty()) {
      bool found = false;
      QString dateTime = ExifText(exif, "Exif.Photo.DateTimeOriginal", &found);
      if (!found) dateTime = ExifText(exif, "Exif.Image.DateTime", &found);
      SetExif(dateTime);
      SetExifOrientation(ExifShort(exif, "Exif.Image.Orientation"));
      ExifImageDescription_ = ExifDescriptionText(exif, "Exif.Image.ImageDescription");
      CameraMake_ = ExifDescriptionText(exif, "Exif.Image.Make");
      CameraModel_ = ExifDescriptionText(exif, "Exif.Image.Model");
    }
    const Exiv2::IptcData& iptc = image->iptcData();
    if (!iptc.empty()) {
      SetIptcPresent();
      const auto charset = iptc.findKey(Exiv2::IptcKey("Iptc.Envelope.CharacterSet"));
      const bool declaredUtf8 = charset != iptc.end() && charset->toString() == "\x1b%G";
      for (const Exiv2::Iptcdatum& datum : iptc) {
        for (const IptcName& name : kIptcNames) {
          if (datum.key() == name.Key) {
            AddIptcTag(QString::fromUtf16(name.Name),
                       DecodeIptcText(datum.toString(), declaredUtf8));
          }
        }
      }
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // A value that cannot be converted counts as not read (Exiv2::Error is a std::exception).
  }
  // Apart from the rest, so that a fault in one kind of metadata keeps the others.
  try {
    const Exiv2::XmpData& xmp = image->xmpData();
    if (!xmp.empty()) {
      XmpTitle_ = XmpText(xmp, "Xmp.dc.title");
      XmpDescription_ = XmpText(xmp, "Xmp.dc.description");
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // As above: what cannot be converted counts as not read.
  }
}

bool TPhotoMetadata::IsCameraBoilerplate(const QString& description) const {
  const QString text = Trimmed(description);
  if (text.isEmpty()) return true;
  const auto same = [&text](QStringView other) {
    return !other.isEmpty() && text.compare(other, Qt::CaseInsensitive) == 0;
  };
  for (const char16_t* boilerplate : kCameraBoilerplate) {
    if (same(QStringView(boilerplate))) return true;
  }
  // Some cameras (and scanners) name themselves there.
  return same(CameraMake_) || same(CameraModel_) ||
         same(QString(CameraMake_ + u' ' + CameraModel_));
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
  ExifOrientation_ = 0;
  ExifImageDescription_.clear();
  CameraMake_.clear();
  CameraModel_.clear();
  XmpTitle_.clear();
  XmpDescription_.clear();
  IptcTags_.clear();
}

void TPhotoMetadata::SetExif(const QString& dateTime) {
  HasExif_ = true;
  ExifDateTime_ = dateTime.left(20);
}

void TPhotoMetadata::SetExifOrientation(int orientation) {
  ExifOrientation_ = orientation >= 1 && orientation <= 8 ? orientation : 0;
}

void TPhotoMetadata::SetIptcPresent() {
  HasIptc_ = true;
}

void TPhotoMetadata::AddIptcTag(const QString& name, const QString& text) {
  HasIptc_ = true;
  IptcTags_.push_back({name, text});
}
