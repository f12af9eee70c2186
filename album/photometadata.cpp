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

void MuteExiv2() {
  static std::once_flag once;
  std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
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
  if (!RegularFileProblem(path, kMaxPhotographFileBytes,
                          QCoreApplication::translate("Files", kPhotographKind))
           .isEmpty())
    return;
  MuteExiv2();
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
