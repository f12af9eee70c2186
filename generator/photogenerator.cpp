#include "photogenerator.h"

#include <memory>
#include <new>
#include <utility>

#include <QCoreApplication>

#include "album/album.h"
#include "album/globalsettings.h"
#include "generator/jpegcodec.h"
#include "generator/photosizes.h"
#include "generator/pixelimage.h"
#include "generator/resampler.h"
#include "generator/turnimage.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"

namespace {

// Rows decoded per call of the decoder: enough to keep its per-call cost small, few enough to
// stay in the processor's cache until both resamplers have read them.
constexpr int kBandRows = 16;

QString BoxSetting(const char* box, std::int64_t width, std::int64_t height) {
  return QStringLiteral("%1 size %2 × %3").arg(QString::fromLatin1(box)).arg(width).arg(height);
}

// setting names the box the size came from ("thumbnail size 100 × 75"), since a size too large
// to make comes from the settings, not from the photograph.
void CheckTargetSize(std::int64_t width, std::int64_t height, const QString& fileName,
                     const QString& setting) {
  if (!FitsPixelLimit(width, height))
    throw FotoloomError(QCoreApplication::translate(
                            "PhotoGenerator",
                            "Cannot resize \"%1\" to %2 x %3 pixels for the %4; the largest image "
                            "that can be processed has %5 megapixels.")
                            .arg(fileName)
                            .arg(width)
                            .arg(height)
                            .arg(setting)
                            .arg(kMaxImagePixels / 1'000'000));
}

// The photograph and the thumbnail are made from the same source; each is resampled only when
// its size differs, so a source that already has the target size is encoded as it is.
QByteArray EncodeAtSize(const TPixelImage& source, std::int64_t width, std::int64_t height,
                        int quality, const QString& fileName, const QString& setting) {
  if (width == source.Width && height == source.Height) return EncodeJpeg(source, quality);
  CheckTargetSize(width, height, fileName, setting);
  return EncodeJpeg(ResampleTent(source, static_cast<int>(width), static_cast<int>(height)),
                    quality);
}

bool IsQuarterTurn(TRotation rotation) {
  return rotation == TRotation::Left || rotation == TRotation::Right;
}

// A resampler for an output of width x height after the turn: quarter and half turns move
// pixels exactly, so the source is resampled in its own orientation to the turned-back size and
// only the small result is turned.
std::unique_ptr<TTentRowResampler> ResamplerFor(const TJpegRowReader& reader, TRotation rotation,
                                                std::int64_t width, std::int64_t height,
                                                const QString& fileName, const QString& setting) {
  CheckTargetSize(width, height, fileName, setting);
  if (IsQuarterTurn(rotation)) std::swap(width, height);
  return std::make_unique<TTentRowResampler>(reader.Width(), reader.Height(),
                                             static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

TAlbumPhotoGenerator::TAlbumPhotoGenerator(const TAlbum& album,
                                           const TGlobalSettings& globalSettings)
    : Album(album), GlobalSettings(globalSettings) {}

TPhotoJob TAlbumPhotoGenerator::Job(int i, bool wantThumbnail) const {
  const TPhotograph& photograph = Album.Photographs[i];
  const TAlbumSettings& settings = Album.Settings();
  TPhotoJob job;
  job.FileName = photograph.FileName();
  job.Rotation = photograph.Rotation;
  job.Missing = photograph.Missing();
  job.Rules.OriginalSize = settings.PhotoSize() == TPhotoSize::Original;
  job.Rules.PhotoWidth = settings.PhotoWidth;
  job.Rules.PhotoHeight = settings.PhotoHeight;
  job.Rules.ThumbWidth = settings.ThumbWidth;
  job.Rules.ThumbHeight = settings.ThumbHeight;
  job.Rules.LargePortraitResize = GlobalSettings.LargePortraitResize;
  job.Rules.UpsizeSmallImages = GlobalSettings.UpsizeSmallImages;
  job.WantThumbnail = wantThumbnail;
  return job;
}

std::optional<QByteArray> TAlbumPhotoGenerator::GeneratePhoto(int i, QByteArray* thumbnail) const {
  TPhotoImages images = GeneratePhotoImages(Job(i, thumbnail != nullptr));
  // The thumbnail is only handed over once everything has succeeded, so a failure leaves the
  // caller's object as it was.
  if (images.Photo && thumbnail != nullptr) *thumbnail = std::move(images.Thumbnail);
  return std::move(images.Photo);
}

TPhotoImages GeneratePhotoImages(const TPhotoJob& job) {
  TPhotoImages images;
  if (job.Missing) return images;
  const QString& fileName = job.FileName;
  const TSizeRules& rules = job.Rules;
  const TRotation rotation = job.Rotation;

  try {
    const QByteArray data = ReadRegularFile(fileName, kMaxPhotographFileBytes,
                                            QCoreApplication::translate("Files", kPhotographKind));
    TJpegRowReader reader(data, fileName);
    const bool quarter = IsQuarterTurn(rotation);
    const int turnedWidth = quarter ? reader.Height() : reader.Width();
    const int turnedHeight = quarter ? reader.Width() : reader.Height();
    const TPhotoSizes sizes = ComputePhotoSizes(turnedWidth, turnedHeight, rules);

    if (sizes.PhotoWidth == turnedWidth && sizes.PhotoHeight == turnedHeight) {
      // The photograph is the turned source itself, so the source is held whole.
      TDecodeWarnings warnings;
      const TPixelImage source = TurnImage(DecodeJpeg(data, fileName, &warnings), rotation);
      images.EndsEarly = warnings.EndsEarly;
      images.Photo = EncodeJpeg(source, kPhotoQuality);
      if (job.WantThumbnail)
        images.Thumbnail =
            EncodeAtSize(source, sizes.ThumbWidth, sizes.ThumbHeight, kThumbnailQuality, fileName,
                         BoxSetting("thumbnail", rules.ThumbWidth, rules.ThumbHeight));
      return images;
    }

    // Otherwise both outputs are resampled from the rows as they are decoded, a band at a time,
    // and the full-size source is never held.
    const std::unique_ptr<TTentRowResampler> photoResampler =
        ResamplerFor(reader, rotation, sizes.PhotoWidth, sizes.PhotoHeight, fileName,
                     BoxSetting("photo", rules.PhotoWidth, rules.PhotoHeight));
    std::unique_ptr<TTentRowResampler> thumbResampler;
    if (job.WantThumbnail)
      thumbResampler = ResamplerFor(reader, rotation, sizes.ThumbWidth, sizes.ThumbHeight, fileName,
                                    BoxSetting("thumbnail", rules.ThumbWidth, rules.ThumbHeight));
    TPixelImage band = TPixelImage::Allocate(reader.Width(), kBandRows);
    TResamplerRow row(reader.Width());
    while (const int rows = reader.ReadRows(band.Pixels.data(), band.RowBytes(), kBandRows)) {
      for (int y = 0; y < rows; ++y) {
        row.Assign(band.Row(y));
        photoResampler->AddRow(row);
        if (thumbResampler) thumbResampler->AddRow(row);
      }
    }
    images.EndsEarly = reader.Warnings().EndsEarly;
    images.Photo = EncodeJpeg(TurnImage(photoResampler->TakeImage(), rotation), kPhotoQuality);
    if (thumbResampler)
      images.Thumbnail =
          EncodeJpeg(TurnImage(thumbResampler->TakeImage(), rotation), kThumbnailQuality);
    return images;
  } catch (const std::bad_alloc&) {
    // A source within the pixel limit can still outgrow the memory left when it is held whole,
    // or outputs of absurd settings can; the run must see a message, not lose the process.
    throw FotoloomError(QCoreApplication::translate(
                            "PhotoGenerator", "Cannot process \"%1\". There is not enough memory.")
                            .arg(fileName));
  }
}

QString EndsEarlyMessage(const QString& fileName) {
  return QStringLiteral(
             "The file \"%1\" ends early, so part of its picture is missing; copying the "
             "photograph again from where it came from may help.")
      .arg(fileName);
}
