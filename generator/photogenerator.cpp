#include "photogenerator.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>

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
constexpr int kBandRows = kResamplerBandRows;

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

// What a resampler of a sourceWidth x sourceHeight source onto targetWidth x targetHeight holds
// (see generator/resampler.h): the target, the 32-bit sums of the target rows under way, each of
// the source's width (three rows when the height shrinks, two more for each time it grows), and
// one finished row between its passes.
std::int64_t ResamplerBytes(std::int64_t sourceWidth, std::int64_t sourceHeight,
                            std::int64_t targetWidth, std::int64_t targetHeight) {
  const std::int64_t rows = 2 * ((targetHeight + sourceHeight - 1) / sourceHeight) + 1;
  return targetWidth * targetHeight * 3 + rows * sourceWidth * 3 * 4 + sourceWidth * 3 * 2;
}

// A band of source rows in the resamplers' 16-bit form (TResamplerBand).
std::int64_t ResamplerBandBytes(std::int64_t width) {
  return width * 3 * kResamplerBandRows * 2;
}

// The start of a file read for its header.
constexpr qint64 kHeaderBytes = 96 * 1024;

// Bytes of bookkeeping every job holds whatever its size: the decompressor and its file
// buffer, the compressors, the resamplers' weights, the encoders' first buffers.
constexpr std::int64_t kJobOverheadBytes = 1024 * 1024;

// Work in source pixels per compressed byte: decoding the entropy-coded data of a file at
// seven bits a pixel takes about as long again as the rest of its decode.
constexpr std::int64_t kWorkPerFileByte = 5;

}  // namespace

TPhotoJobEstimate EstimatePhotoJob(const TPhotoJob& job) {
  TPhotoJobEstimate estimate;
  if (job.Missing) return estimate;
  const std::int64_t fileBytes =
      std::clamp<std::int64_t>(QFileInfo(job.FileName).size(), 0, kMaxPhotographFileBytes);
  // The file is read as it is decoded (TJpegRowReader), a buffer at a time.
  estimate.MemoryBytes = kJobOverheadBytes;
  estimate.Work = kWorkPerFileByte * fileBytes;
  const QString kind = PhotographKind();
  TJpegDecodeFootprint footprint;
  try {
    // Headers are short, an EXIF segment at most 64 KB; only one with more metadata ahead of
    // its first scan (a large colour profile, XMP extensions) needs the rest.
    try {
      footprint = ReadJpegDecodeFootprint(
          ReadRegularFileStart(job.FileName, kMaxPhotographFileBytes, kind, kHeaderBytes),
          job.FileName);
    } catch (const FotoloomError&) {
      if (fileBytes <= kHeaderBytes) throw;
      footprint = ReadJpegDecodeFootprint(
          ReadRegularFile(job.FileName, kMaxPhotographFileBytes, kind), job.FileName);
    }
  } catch (const FotoloomError&) {
    return estimate;
  }
  if (!FitsPixelLimit(footprint.Width, footprint.Height)) return estimate;

  const std::int64_t width = footprint.Width;
  const std::int64_t height = footprint.Height;
  const std::int64_t pixels = width * height;
  const bool quarter = IsQuarterTurn(job.Rotation);
  const std::int64_t turnedWidth = quarter ? height : width;
  const std::int64_t turnedHeight = quarter ? width : height;
  const TPhotoSizes sizes = ComputePhotoSizes(turnedWidth, turnedHeight, job.Rules);
  std::int64_t pipeline = 0;
  if (sizes.PhotoWidth * sizes.PhotoHeight == pixels) {
    // The source is held whole, twice while a quarter turn makes its turned copy, and its
    // encoding grows in a buffer that doubles and is then copied out. The thumbnail is
    // resampled from the turned source.
    pipeline = pixels * 3 * (quarter ? 2 : 1) + pixels * 2;
    if (job.WantThumbnail)
      pipeline += ResamplerBandBytes(turnedWidth) +
                  ResamplerBytes(turnedWidth, turnedHeight, sizes.ThumbWidth, sizes.ThumbHeight);
  } else {
    // A band of decoded rows, the same in the resamplers' form, and both resamplers, which work
    // in the file's orientation; the photograph's encoding as above.
    const auto resampler = [&](std::int64_t w, std::int64_t h) {
      return quarter ? ResamplerBytes(width, height, h, w) : ResamplerBytes(width, height, w, h);
    };
    pipeline = width * 3 * kBandRows + ResamplerBandBytes(width);
    pipeline +=
        resampler(sizes.PhotoWidth, sizes.PhotoHeight) + sizes.PhotoWidth * sizes.PhotoHeight * 2;
    if (job.WantThumbnail) pipeline += resampler(sizes.ThumbWidth, sizes.ThumbHeight);
  }
  estimate.MemoryBytes += footprint.DecoderBytes + pipeline;
  estimate.Work += footprint.MultipleScans ? pixels * 13 / 10 : pixels;
  return estimate;
}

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
    // The file is read as it is decoded, never held whole.
    TJpegRowReader reader(fileName);
    const bool quarter = IsQuarterTurn(rotation);
    const int turnedWidth = quarter ? reader.Height() : reader.Width();
    const int turnedHeight = quarter ? reader.Width() : reader.Height();
    const TPhotoSizes sizes = ComputePhotoSizes(turnedWidth, turnedHeight, rules);

    if (sizes.PhotoWidth == turnedWidth && sizes.PhotoHeight == turnedHeight) {
      // The photograph is the turned source itself, so the source is held whole.
      TPixelImage decoded = TPixelImage::Allocate(reader.Width(), reader.Height());
      for (int y = 0; y < decoded.Height;)
        y += reader.ReadRows(decoded.Row(y), decoded.RowBytes(), decoded.Height - y);
      const TPixelImage source = TurnImage(std::move(decoded), rotation);
      images.EndsEarly = reader.Warnings().EndsEarly;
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
    TPixelImage decoded = TPixelImage::Allocate(reader.Width(), kBandRows);
    TResamplerBand band(reader.Width());
    while (const int rows = reader.ReadRows(decoded.Pixels.data(), decoded.RowBytes(), kBandRows)) {
      band.Assign(decoded.Pixels.data(), decoded.RowBytes(), rows);
      photoResampler->AddRows(band);
      if (thumbResampler) thumbResampler->AddRows(band);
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
  return QCoreApplication::translate(
             "PhotoGenerator",
             "The file \"%1\" ends early, so part of its picture is missing; copying the "
             "photograph again from where it came from may help.")
      .arg(fileName);
}
