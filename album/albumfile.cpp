#include "albumfile.h"

#include <QCoreApplication>

#include "album/album.h"
#include "album/albumfilecheck.h"
#include "album/albumfilewriter.h"
#include "album/albumxmlreader.h"
#include "album/legacyalbumreader.h"
#include "platform/files.h"
#include "platform/replacefile.h"
#include "platform/replaceifchanged.h"

bool IsLegacyAlbumData(const QByteArray& data) {
  // A byte-order mark is looked past, so an INI file saved by an editor that adds one is still
  // recognised; the XML reader copes with the mark itself.
  const qsizetype first = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  return data.size() > first && data.at(first) == '[';
}

void ReadAlbumFile(TAlbum& album, const QString& path) {
  const QByteArray data = ReadRegularFile(path, kMaxAlbumFileBytes,
                                          QCoreApplication::translate("AlbumFile", "album file"));
  if (IsLegacyAlbumData(data)) {
    ReadLegacyIni(album, data, path);
  } else {
    ReadXML(album, data, path);
  }
}

void WriteAlbumFile(const TAlbum& album, const QString& path) {
  // The document is built in memory and replaces the file only once it is wholly written, so a
  // full disk or a crash never leaves a truncated album behind.
  WriteFileAtomically(path, AlbumDocument(album));
}

void ReplaceAlbumFile(const TAlbum& album, const QString& path) {
  ReplaceFileAtomically(path, AlbumDocument(album));
}

bool ReplaceAlbumFileIfChanged(const TAlbum& album, const QString& path) {
  return ReplaceFileIfChanged(path, AlbumDocument(album));
}
