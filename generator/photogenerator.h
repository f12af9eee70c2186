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

  // Photograph i (0-based). Returns nothing for a missing photograph without reading any file.
  // Otherwise decodes the source, turns it by its rotation, returns the web photograph and,
  // when thumbnail is given, fills it with the thumbnail. Fails with a FotoloomError ("JPEG
  // error #N" for decoder errors, a message naming the file when it cannot be opened); the
  // thumbnail is then left empty.
  std::optional<QByteArray> GeneratePhoto(int i, QByteArray* thumbnail) const;

 private:
  const TAlbum& Album;
  const TGlobalSettings& GlobalSettings;
};
