#include "replacefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include "fotoloomerror.h"
#include "lines.h"

namespace {

FotoloomError WriteError(const QString& path, int code) {
  return FotoloomError(QCoreApplication::translate("Files", "Cannot create file \"%1\". %2")
                           .arg(path, qt_error_string(code)));
}

QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return QString();
  return path.left(slash + 1);
}

// Writes all of data to fd, going on after short writes and interruptions.
bool WriteAll(int fd, const QByteArray& data) {
  const char* next = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

// Removes the temporary file and keeps errno as the failure left it.
void Discard(int fd, const QByteArray& temporary) {
  const int code = errno;
  if (fd >= 0) ::close(fd);
  ::unlink(temporary.constData());
  errno = code;
}

}  // namespace

void ReplaceFileAtomically(const QString& path, const QByteArray& data) {
  const QByteArray target = QFile::encodeName(path);
  const QString folder = FolderOf(path);
  QByteArray temporary;
  int fd = -1;
  // A name that is taken (by a file of the user's or another run's temporary file) is simply
  // passed over; 100 taken random names in a row means something else is wrong.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    const QString name = QStringLiteral(".fotoloom-%1")
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    temporary = QFile::encodeName(folder + name);
    fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw WriteError(path, errno);
  // The data reaches the disk before the rename makes it visible, so a crash leaves the old file
  // or the whole new one, never an empty one.
  if (!WriteAll(fd, data) || ::fdatasync(fd) != 0) {
    Discard(fd, temporary);
    throw WriteError(path, errno);
  }
  if (::close(fd) != 0) {
    Discard(-1, temporary);
    throw WriteError(path, errno);
  }
  if (std::rename(temporary.constData(), target.constData()) != 0) {
    Discard(-1, temporary);
    throw WriteError(path, errno);
  }
}

void ReplaceTextFile(const QString& path, const QStringList& lines) {
  ReplaceFileAtomically(path, TextFileBytes(lines));
}
