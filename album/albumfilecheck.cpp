#include "albumfilecheck.h"

#include <QXmlStreamReader>

#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/inifile.h"

bool IsAlbumFile(const QString& path) {
  QByteArray data;
  try {
    data = ReadRegularFile(path, kMaxAlbumFileBytes, QStringLiteral("album file"));
  } catch (const FotoloomError&) {
    return false;
  }
  // The same choice of form as TAlbum::Load makes.
  const qsizetype first = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  if (data.size() > first && data.at(first) == '[') {
    const TIniFile ini = TIniFile::FromBytes(data);
    return ini.HasSection(QStringLiteral("Settings")) ||
           ini.HasSection(QStringLiteral("Photographs"));
  }
  // Only the document's start is read: a damaged end still leaves the user's album.
  QXmlStreamReader reader(data);
  if (!reader.readNextStartElement()) return false;
  return reader.name() == u"fotoloom" &&
         reader.attributes().hasAttribute(QStringLiteral("version"));
}
