#include "makefolder.h"

#include <sys/stat.h>

#include <cerrno>

#include <QDir>
#include <QFile>

namespace {

bool IsFolder(const QByteArray& path) {
  struct stat status {};
  return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool EntryExists(const QByteArray& path) {
  struct stat status {};
  return ::lstat(path.constData(), &status) == 0;
}

}  // namespace

QString MakeFolderPath(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  // Walks down from the root so the reason names the first part of the path that fails, not the
  // last one (which would only say "No such file or directory").
  qsizetype end = 0;
  while (end < clean.size()) {
    end = clean.indexOf(u'/', end + 1);
    if (end < 0) end = clean.size();
    const QString part = clean.left(end);
    if (part.isEmpty()) continue;
    const QByteArray encoded = QFile::encodeName(part);
    if (IsFolder(encoded)) continue;
    if (EntryExists(encoded)) return QStringLiteral("\"%1\" is a file, not a folder.").arg(part);
    if (::mkdir(encoded.constData(), 0777) != 0) {
      const int code = errno;
      // Someone else may have made it meanwhile.
      if (code == EEXIST && IsFolder(encoded)) continue;
      return qt_error_string(code);
    }
  }
  return QString();
}
