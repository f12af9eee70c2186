#pragma once

#include <optional>

#include <QByteArray>

class TAlbum;
class TGlobalSettings;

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

 private:
  const TAlbum& Album;
  const TGlobalSettings& GlobalSettings;
};
