#include "albumfilecheck.h"

#include <QCoreApplication>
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
    return false;
  }
  if (IsLegacyAlbumData(data)) return HasLegacyAlbumSection(data);
  // Only the document's start is read: a damaged end still leaves the user's album.
  QXmlStreamReader reader(data);
  if (!reader.readNextStartElement()) return false;
  return reader.name() == QStringView(kRootElement) &&
         reader.attributes().hasAttribute(XmlName(kVersionAttribute));
}
