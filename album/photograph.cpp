#include "photograph.h"

#include <array>

#include <QCoreApplication>

#include "album/outputnames.h"
#include "album/photometadata.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/text.h"

namespace {

constexpr std::array<const char16_t*, 4> kRotationTexts = {u"none", u"left", u"right",
                                                           u"upsidedown"};
constexpr std::array<const char16_t*, 5> kPhotoSizeTexts = {u"small", u"medium", u"large",
                                                            u"original", u"custom"};

}  // namespace

QString RotationToText(TRotation value) {
  const auto index = static_cast<std::size_t>(value);
  return index < kRotationTexts.size() ? QString::fromUtf16(kRotationTexts[index])
                                       : QStringLiteral("unknown");
}

QString PhotoSizeToText(TPhotoSize value) {
  const auto index = static_cast<std::size_t>(value);
  return index < kPhotoSizeTexts.size() ? QString::fromUtf16(kPhotoSizeTexts[index])
                                        : QStringLiteral("unknown");
}

TRotation TextToRotation(const QString& text) {
  for (std::size_t i = 0; i < kRotationTexts.size(); ++i) {
    if (text == QStringView(kRotationTexts[i])) return static_cast<TRotation>(i);
  }
  throw FotoloomError(QCoreApplication::translate("Photograph", "Can't convert to rotation"));
}

TPhotoSize TextToPhotoSize(const QString& text) {
  for (std::size_t i = 0; i < kPhotoSizeTexts.size(); ++i) {
    if (text == QStringView(kPhotoSizeTexts[i])) return static_cast<TPhotoSize>(i);
  }
  throw FotoloomError(QCoreApplication::translate("Photograph", "Can't convert to photo size"));
}

TRotation RotationForExifOrientation(int orientation) {
  // Each mirrored value stores the left-right mirror image of what an unmirrored one stores: 2
  // of 1, 4 of 3, 5 of 6 (first row on the left instead of the right, first column on top) and
  // 7 of 8. An album holds turns only, so a mirrored value gets its neighbour's turn, which
  // stands the picture upright, and stays mirrored.
  switch (orientation) {
    case 3:
    case 4:
      return TRotation::UpsideDown;
    case 6:
    case 5:
      return TRotation::Right;
    case 8:
    case 7:
      return TRotation::Left;
    default:
      return TRotation::None;
  }
}

TPhotograph::TPhotograph() : Metadata_(std::make_unique<TPhotoMetadata>()) {}

TPhotograph::~TPhotograph() = default;

void TPhotograph::Relocate(const QString& path) {
  const QString problem = FileNameProblem(path);
  if (!problem.isEmpty()) {
    throw FotoloomError(
        QCoreApplication::translate("Photograph", "Cannot use \"%1\" for this photograph. %2")
            .arg(PrintablePath(path), problem));
  }
  SetFileName(path);
}

void TPhotograph::SetFileName(const QString& path) {
  FileName_ = path;
  Missing_ = !FileExists(path);
  if (!Missing_) Metadata_->ReadFile(path);
  // A missing file keeps the holder of an earlier file, and that earlier metadata is applied
  // again, exactly as for a file that is there.
  const TPhotoMetadata& metadata = *Metadata_;
  QString title;
  QString caption;
  if (metadata.HasIptc()) {
    title = metadata.IptcTag(QStringLiteral("ImageHeadline"));
    if (title.isEmpty()) title = metadata.IptcTag(QStringLiteral("ObjectName"));
    caption = metadata.IptcTag(QStringLiteral("ImageCaption"));
  }
  // Phones and current editors write XMP and EXIF only, often without any IPTC; they fill in
  // what IPTC leaves empty.
  if (title.isEmpty() && !IsBlank(metadata.XmpTitle())) title = metadata.XmpTitle();
  for (const QString& description : {metadata.XmpDescription(), metadata.ExifImageDescription()}) {
    if (caption.isEmpty() && !metadata.IsCameraBoilerplate(description)) caption = description;
  }
  // An IPTC segment replaces both, empty or not, as it always has; the other sources replace
  // only what they give, so a file that names no title keeps the one the user typed.
  if (metadata.HasIptc() || !title.isEmpty()) Title = title;
  if (metadata.HasIptc() || !caption.isEmpty()) Caption = caption;
}

TPhotograph::TFileState TPhotograph::FileState() const {
  return {FileName_, Missing_, std::make_shared<const TPhotoMetadata>(*Metadata_), Title, Caption};
}

void TPhotograph::RestoreFileState(const TFileState& state) {
  FileName_ = state.FileName;
  Missing_ = state.Missing;
  *Metadata_ = state.Metadata ? *state.Metadata : TPhotoMetadata();
  Title = state.Title;
  Caption = state.Caption;
}

QString TPhotograph::DisplayTitle() const {
  QString title = IsBlank(Title) ? FileNameWithoutExtension(FileName_) : Title;
  if (Missing_) title.prepend(QStringLiteral("[?] "));
  return title;
}

QString TPhotograph::DeriveOutputName() const {
  return ::DeriveOutputName(Title, FileName_);
}

void TPhotograph::Rotate(TRotation amount) {
  // Quarter turns clockwise: none 0, right 1, upside down 2, left 3; the turns add up mod 4.
  auto quarters = [](TRotation r) {
    switch (r) {
      case TRotation::Right:
        return 1;
      case TRotation::UpsideDown:
        return 2;
      case TRotation::Left:
        return 3;
      default:
        return 0;
    }
  };
  static constexpr std::array<TRotation, 4> kByQuarters = {TRotation::None, TRotation::Right,
                                                           TRotation::UpsideDown, TRotation::Left};
  Rotation = kByQuarters[static_cast<std::size_t>((quarters(Rotation) + quarters(amount)) % 4)];
}

QString UnusablePhotographReason(const TPhotograph& photograph) {
  if (photograph.Missing()) return {};
  const QString& path = photograph.FileName();
  try {
    const QByteArray start =
        ReadRegularFileStart(path, kMaxPhotographFileBytes, PhotographKind(), 3);
    if (start.startsWith("\xFF\xD8\xFF")) return {};
    return QCoreApplication::translate("Photograph", "\"%1\" is not a JPEG file.").arg(path);
  } catch (const FotoloomError& error) {
    const QString& message = error.message();
    return message.endsWith(u'.') ? message : message + u'.';
  }
}
