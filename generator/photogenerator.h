#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "album/photograph.h"
#include "generator/photosizes.h"

class TAlbum;
class TGlobalSettings;

// The encoder's quality for the web photograph and for its thumbnail.
inline constexpr int kPhotoQuality = 85;
inline constexpr int kThumbnailQuality = 65;

// What making one photograph's images needs, copied from the album and the settings: plain
// values only, so that the work can be done on another thread without touching the album.
struct TPhotoJob {
  QString FileName;
  TRotation Rotation = TRotation::None;
  bool Missing = false;
  TSizeRules Rules;
  bool WantThumbnail = true;
};

// The web photograph and its thumbnail as JPEG bytes.
struct TPhotoImages {
  std::optional<QByteArray> Photo;  // nothing for a missing photograph
  QByteArray Thumbnail;             // empty for a missing photograph or when none was wanted
  // The source file ends before its picture does, so the images show it incomplete (see
  // TDecodeWarnings in generator/jpegcodec.h).
  bool EndsEarly = false;
};

// What making one job's images takes, judged from the source file's size and its header alone,
// before anything is decoded.
struct TPhotoJobEstimate {
  // The most memory the job holds at once: the decoder's buffers (for a progressive file the
  // coefficients of the whole image), the pipeline's rows or, where the
  // photograph is the source itself, the whole source, and the encoded results. Generous by a
  // little, never by a factor.
  std::int64_t MemoryBytes = 0;
  // Relative processor time: source pixels, weighted up for progressive files, plus a share for
  // every compressed byte, which the decoder's entropy stage pays for.
  std::int64_t Work = 0;
};

// The estimate for job. Reads the start of the file (all of it only when its header is longer
// than that start). Never fails: a missing photograph costs nothing, and a file whose header
// cannot be read costs the job's bookkeeping and the work of its bytes, since its job will
// fail early.
TPhotoJobEstimate EstimatePhotoJob(const TPhotoJob& job);

// Makes the images of one job as TAlbumPhotoGenerator::GeneratePhoto describes, failing alike.
// Uses nothing but the job and may run on any thread, any number at once.
TPhotoImages GeneratePhotoImages(const TPhotoJob& job);

// What to tell the user about a photograph whose images were made from a file that ends early
// (TPhotoImages::EndsEarly): "The file "PATH" ends early, so part of its picture is missing;
// copying the photograph again from where it came from may help."
QString EndsEarlyMessage(const QString& fileName);

// Turns one photograph of the album into its web photograph and thumbnail, both as JPEG bytes.
// Keeps no state between calls besides the two references.
class TAlbumPhotoGenerator {
 public:
  TAlbumPhotoGenerator(const TAlbum& album, const TGlobalSettings& globalSettings);

  // Photograph i (0-based; std::out_of_range otherwise). Returns nothing for a missing
  // photograph without reading any file or touching thumbnail. Otherwise decodes the source,
  // turns it by its rotation, returns the web photograph (quality 85) and, when thumbnail is
  // given, fills it with the thumbnail (quality 65). Fails with a FotoloomError naming the file:
  // "Cannot open file "PATH". REASON", "Cannot decode file "PATH". JPEG error #N: TEXT" for
  // decoder errors, or a message giving the size when the source or an output would exceed the
  // pixel limit (for an output also the setting it came from: "photo size 640 × 480" or
  // "thumbnail size 100 × 75") or memory runs out; the thumbnail is then left as it was.
  std::optional<QByteArray> GeneratePhoto(int i, QByteArray* thumbnail) const;

  // The values GeneratePhoto(i, ...) works from, read from the album and the settings now
  // (std::out_of_range for a position outside the album).
  TPhotoJob Job(int i, bool wantThumbnail) const;

 private:
  const TAlbum& Album;
  const TGlobalSettings& GlobalSettings;
};
