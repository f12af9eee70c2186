#include "files.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "fotoloomerror.h"
#include "lines.h"

namespace {

FotoloomError WriteError(const QString& path, const QString& reason) {
  return FotoloomError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& data) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw WriteError(path, file.errorString());
  // QSaveFile buffers small writes and its commit() does not report a failed flush of that
  // buffer (a full disk would then leave a truncated file in place), so flush first. A short
  // write leaves Qt without a reason of its own; the system's is then in errno.
  errno = 0;
  if (file.write(data) != data.size() || !file.flush()) {
    const int code = errno;
    const QString reason = code != 0 ? qt_error_string(code) : file.errorString();
    file.cancelWriting();
    throw WriteError(path, reason);
  }
  if (!file.commit()) throw WriteError(path, file.errorString());
}

void WriteTextFile(const QString& path, const QStringList& lines) {
  WriteFileAtomically(path, TextFileBytes(lines));
}

bool FileExists(const QString& path) {
  const QFileInfo info(path);
  return !path.isEmpty() && info.exists() && !info.isDir();
}

QByteArray ReadWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw FotoloomError(
        QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
  }
  return file.readAll();
}

QString FileNamePart(const QString& path) {
  return path.mid(path.lastIndexOf(u'/') + 1);
}

QString FileNameWithoutExtension(const QString& path) {
  const QString name = FileNamePart(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

QString LowerExtension(const QString& path) {
  const QString name = FileNamePart(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

QString JoinFolder(const QString& folder, const QString& name) {
  return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString DesktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
  return QDir::homePath();
}
