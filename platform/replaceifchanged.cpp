#include "replaceifchanged.h"

#include <sys/stat.h>

#include <QFile>

#include "lines.h"
#include "replacefile.h"

bool FileHolds(const QString& path, const QByteArray& data) {
  // lstat: a link is never "ours" however its target reads, and a pipe or device is never read.
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size != data.size())
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // One byte more than expected shows a file that grew since it was looked at.
  return file.read(data.size() + 1) == data;
}

bool ReplaceFileIfChanged(const QString& path, const QByteArray& data) {
  if (FileHolds(path, data)) return false;
  ReplaceFileAtomically(path, data);
  return true;
}

bool ReplaceTextFileIfChanged(const QString& path, const QStringList& lines) {
  return ReplaceFileIfChanged(path, TextFileBytes(lines));
}
