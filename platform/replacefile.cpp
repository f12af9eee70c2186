#include "replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <QCoreApplication>
#include <QDirIterator>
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

constexpr char16_t kTemporaryPrefix[] = u".fotoloom-";
constexpr int kTemporaryDigits = 8;

QString TemporaryName(quint32 number) {
  return QString::fromUtf16(kTemporaryPrefix) +
         QStringLiteral("%1").arg(number, kTemporaryDigits, 16, QLatin1Char('0'));
}

bool IsTemporaryName(const QString& name) {
  const QString prefix = QString::fromUtf16(kTemporaryPrefix);
  if (name.size() != prefix.size() + kTemporaryDigits || !name.startsWith(prefix)) return false;
  for (qsizetype i = prefix.size(); i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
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
    temporary = QFile::encodeName(folder + TemporaryName(QRandomGenerator::global()->generate()));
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

QStringList RemoveLeftoverTemporaryFiles(const QString& folder) {
  QStringList removed;
  QDirIterator entries(folder, {QString::fromUtf16(kTemporaryPrefix) + u'*'},
                       QDir::Files | QDir::Hidden | QDir::System);
  while (entries.hasNext()) {
    entries.next();
    const QString name = entries.fileName();
    if (!IsTemporaryName(name)) continue;
    // lstat: the kind of file that stands there now, never what a link leads to.
    const QByteArray path = QFile::encodeName(entries.filePath());
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    if (::unlink(path.constData()) == 0) removed.append(name);
  }
  return removed;
}
