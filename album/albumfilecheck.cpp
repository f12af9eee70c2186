/*
 * Judges what an album write would replace and whether to refuse it. IsAlbumFile classifies a file
 * from its first bytes; InspectAlbumFileTarget first checks whether the path is one of the given
 * photographs and only then calls IsAlbumFile; AlbumFileTargetRefusal turns that result into the
 * message shown.
 */
#include "albumfilecheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "album/albumfile.h"
#include "album/albumfileelements.h"
#include "album/legacyalbumreader.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"

bool IsAlbumFile(const QString& path) {
  QByteArray data;
  try {
    data = ReadRegularFile(path, kMaxAlbumFileBytes,
                           QCoreApplication::translate("AlbumFile", "album file"));
  } catch (const FotoloomError&) {
    // Any read failure (no file, too large, not a regular file) counts as no album, so this check
    // never throws.
    return false;
  }
  if (IsLegacyAlbumData(data)) return HasLegacyAlbumSection(data);
  // Only the document's start is read: a damaged end still leaves the user's album.
  QXmlStreamReader reader(data);
  if (!reader.readNextStartElement()) return false;
  return reader.name() == QStringView(kRootElement) &&
         reader.attributes().hasAttribute(XmlName(kVersionAttribute));
}

TAlbumFileTarget InspectAlbumFileTarget(const QString& path, const QStringList& photographs) {
  const QFileInfo target(path);
  // A dangling link fails exists(), and isSymLink keeps it from being taken for Nothing.
  if (!target.exists() && !target.isSymLink()) return {};
  const QString canonical = target.canonicalFilePath();
  // An unresolvable target gives an empty canonical path, which must not match a photograph that
  // also fails to resolve.
  if (!canonical.isEmpty()) {
    for (const QString& photograph : photographs) {
      if (QFileInfo(photograph).canonicalFilePath() == canonical)
        return {TAlbumFileTarget::Photograph, photograph};
    }
  }
  return {IsAlbumFile(path) ? TAlbumFileTarget::AlbumFile : TAlbumFileTarget::OtherFile, {}};
}

QString AlbumFileTargetRefusal(const QString& path, const TAlbumFileTarget& target) {
  switch (target.Kind) {
    case TAlbumFileTarget::Photograph:
      return QCoreApplication::translate(
                 "AlbumFile",
                 "The album file \"%1\" is the photograph \"%2\", one of the photographs given.")
          .arg(path, target.PhotographPath);
    case TAlbumFileTarget::OtherFile:
      return QCoreApplication::translate("AlbumFile", "The file \"%1\" is not an album file.")
          .arg(path);
    // Nothing and AlbumFile are allowed, so they get no refusal.
    default:
      return {};
  }
}
