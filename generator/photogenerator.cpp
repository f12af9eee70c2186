#include "photogenerator.h"

#include <new>

#include "album/album.h"
#include "album/globalsettings.h"
#include "generator/jpegcodec.h"
#include "generator/photosizes.h"
#include "generator/pixelimage.h"
#include "generator/resampler.h"
#include "generator/turnimage.h"
#include "platform/fotoloomerror.h"

namespace {

constexpr int kPhotoQuality = 85;
constexpr int kThumbnailQuality = 65;

QString BoxSetting(const char* box, std::int64_t width, std::int64_t height) {
  return QStringLiteral("%1 size %2 × %3").arg(QString::fromLatin1(box)).arg(width).arg(height);
}

// The photograph and the thumbnail are made from the same source; each is resampled only when
// its size differs, so a source that already has the target size is encoded as it is.
// setting names the box the size came from ("thumbnail size 100 × 75"), since a size too large
// to make comes from the settings, not from the photograph.
QByteArray EncodeAtSize(const TPixelImage& source, std::int64_t width, std::int64_t height,
                        int quality, const QString& fileName, const QString& setting) {
  if (width == source.Width && height == source.Height) return EncodeJpeg(source, quality);
  if (!FitsPixelLimit(width, height))
    throw FotoloomError(
        QStringLiteral("Cannot resize \"%1\" to %2 x %3 pixels for the %4; the largest image "
                       "that can be processed has %5 megapixels.")
            .arg(fileName)
            .arg(width)
            .arg(height)
            .arg(setting)
            .arg(kMaxImagePixels / 1'000'000));
  return EncodeJpeg(ResampleTent(source, static_cast<int>(width), static_cast<int>(height)),
                    quality);
}

}  // namespace

TAlbumPhotoGenerator::TAlbumPhotoGenerator(const TAlbum& album,
                                           const TGlobalSettings& globalSettings)
    : Album(album), GlobalSettings(globalSettings) {}

std::optional<QByteArray> TAlbumPhotoGenerator::GeneratePhoto(int i, QByteArray* thumbnail) const {
  const TPhotograph& photograph = Album.Photographs[i];
  if (photograph.Missing()) return std::nullopt;
  const QString& fileName = photograph.FileName();

  const TAlbumSettings& settings = Album.Settings();
  TSizeRules rules;
  rules.OriginalSize = settings.PhotoSize() == TPhotoSize::Original;
  rules.PhotoWidth = settings.PhotoWidth;
  rules.PhotoHeight = settings.PhotoHeight;
  rules.ThumbWidth = settings.ThumbWidth;
  rules.ThumbHeight = settings.ThumbHeight;
  rules.LargePortraitResize = GlobalSettings.LargePortraitResize;
  rules.UpsizeSmallImages = GlobalSettings.UpsizeSmallImages;

  try {
    const TPixelImage source = TurnImage(DecodeJpegFile(fileName), photograph.Rotation);
    const TPhotoSizes sizes = ComputePhotoSizes(source.Width, source.Height, rules);
    QByteArray photo =
        EncodeAtSize(source, sizes.PhotoWidth, sizes.PhotoHeight, kPhotoQuality, fileName,
                     BoxSetting("photo", rules.PhotoWidth, rules.PhotoHeight));
    // The thumbnail is only handed over once everything has succeeded, so a failure leaves the
    // caller's object as it was.
    if (thumbnail != nullptr)
      *thumbnail =
          EncodeAtSize(source, sizes.ThumbWidth, sizes.ThumbHeight, kThumbnailQuality, fileName,
                       BoxSetting("thumbnail", rules.ThumbWidth, rules.ThumbHeight));
    return photo;
  } catch (const std::bad_alloc&) {
    // A source within the pixel limit can still outgrow the memory left, together with its
    // turned copy and the outputs; the run must see a message, not lose the process.
    throw FotoloomError(
        QStringLiteral("Cannot process \"%1\". There is not enough memory.").arg(fileName));
  }
}
