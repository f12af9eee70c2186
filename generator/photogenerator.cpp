#include "photogenerator.h"

#include <memory>
#include <new>
#include <utility>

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

constexpr int kPhotoQuality = 85;
constexpr int kThumbnailQuality = 65;
// Rows decoded per call of the decoder: enough to keep its per-call cost small, few enough to
// stay in the processor's cache until both resamplers have read them.
constexpr int kBandRows = 16;

void CheckTargetSize(std::int64_t width, std::int64_t height, const QString& fileName) {
  if (!FitsPixelLimit(width, height))
    throw FotoloomError(
        QStringLiteral("Cannot resize \"%1\" to %2 x %3 pixels; the largest image that can be "
                       "processed has %4 megapixels.")
            .arg(fileName)
            .arg(width)
            .arg(height)
            .arg(kMaxImagePixels / 1'000'000));
}

// The photograph and the thumbnail are made from the same source; each is resampled only when
// its size differs, so a source that already has the target size is encoded as it is.
QByteArray EncodeAtSize(const TPixelImage& source, std::int64_t width, std::int64_t height,
                        int quality, const QString& fileName) {
  if (width == source.Width && height == source.Height) return EncodeJpeg(source, quality);
  CheckTargetSize(width, height, fileName);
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
                                                const QString& fileName) {
  CheckTargetSize(width, height, fileName);
  if (IsQuarterTurn(rotation)) std::swap(width, height);
  return std::make_unique<TTentRowResampler>(reader.Width(), reader.Height(),
                                             static_cast<int>(width), static_cast<int>(height));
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
    const QByteArray data = ReadWholeFile(fileName);
    TJpegRowReader reader(data, fileName);
    const bool quarter = IsQuarterTurn(photograph.Rotation);
    const int turnedWidth = quarter ? reader.Height() : reader.Width();
    const int turnedHeight = quarter ? reader.Width() : reader.Height();
    const TPhotoSizes sizes = ComputePhotoSizes(turnedWidth, turnedHeight, rules);

    if (sizes.PhotoWidth == turnedWidth && sizes.PhotoHeight == turnedHeight) {
      // The photograph is the turned source itself, so the source is held whole.
      const TPixelImage source = TurnImage(DecodeJpeg(data, fileName), photograph.Rotation);
      QByteArray photo = EncodeJpeg(source, kPhotoQuality);
      // The thumbnail is only handed over once everything has succeeded, so a failure leaves
      // the caller's object as it was.
      if (thumbnail != nullptr)
        *thumbnail =
            EncodeAtSize(source, sizes.ThumbWidth, sizes.ThumbHeight, kThumbnailQuality, fileName);
      return photo;
    }

    // Otherwise both outputs are resampled from the rows as they are decoded, a band at a time,
    // and the full-size source is never held.
    const std::unique_ptr<TTentRowResampler> photoResampler =
        ResamplerFor(reader, photograph.Rotation, sizes.PhotoWidth, sizes.PhotoHeight, fileName);
    std::unique_ptr<TTentRowResampler> thumbResampler;
    if (thumbnail != nullptr)
      thumbResampler =
          ResamplerFor(reader, photograph.Rotation, sizes.ThumbWidth, sizes.ThumbHeight, fileName);
    TPixelImage band = TPixelImage::Allocate(reader.Width(), kBandRows);
    TResamplerRow row(reader.Width());
    while (const int rows = reader.ReadRows(band.Pixels.data(), band.RowBytes(), kBandRows)) {
      for (int y = 0; y < rows; ++y) {
        row.Assign(band.Row(y));
        photoResampler->AddRow(row);
        if (thumbResampler) thumbResampler->AddRow(row);
      }
    }
    QByteArray photo =
        EncodeJpeg(TurnImage(photoResampler->TakeImage(), photograph.Rotation), kPhotoQuality);
    if (thumbResampler)
      *thumbnail = EncodeJpeg(TurnImage(thumbResampler->TakeImage(), photograph.Rotation),
                              kThumbnailQuality);
    return photo;
  } catch (const std::bad_alloc&) {
    // A source within the pixel limit can still outgrow the memory left when it is held whole,
    // or outputs of absurd settings can; the run must see a message, not lose the process.
    throw FotoloomError(
        QStringLiteral("Cannot process \"%1\". There is not enough memory.").arg(fileName));
  }
}
