#include "files.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "fotoloomerror.h"
#include "lines.h"

namespace {

FotoloomError OpenError(const QString& path, const QString& reason) {
  return FotoloomError(
      QCoreApplication::translate("Files", "Cannot open file \"%1\". %2").arg(path, reason));
}

// What stands at a path that is not a regular file, for messages.
QString NotRegularReason(mode_t mode) {
  QString what;
  if (S_ISDIR(mode)) {
    what = QCoreApplication::translate("Files", "a folder");
  } else if (S_ISFIFO(mode)) {
    what = QCoreApplication::translate("Files", "a named pipe (FIFO)");
  } else if (S_ISCHR(mode)) {
    what = QCoreApplication::translate("Files", "a character device");
  } else if (S_ISBLK(mode)) {
    what = QCoreApplication::translate("Files", "a block device");
  } else if (S_ISSOCK(mode)) {
    what = QCoreApplication::translate("Files", "a socket");
  } else {
    what = QCoreApplication::translate("Files", "a special file");
  }
  return QCoreApplication::translate("Files", "It is %1, not a regular file.").arg(what);
}

QString SizeProblem(qint64 size, qint64 maxBytes, const QString& kind) {
  if (size <= maxBytes) return {};
  return QCoreApplication::translate("Files", "It is larger than %1 MB, more than any %2 can be.")
      .arg(maxBytes / (1024 * 1024))
      .arg(kind);
}

QString StatProblem(const struct stat& status, qint64 maxBytes, const QString& kind) {
  if (!S_ISREG(status.st_mode)) return NotRegularReason(status.st_mode);
  return SizeProblem(status.st_size, maxBytes, kind);
}

// Closes a descriptor on every path.
FotoloomError WriteError(const QString& path, const QString& reason) {
  return FotoloomError(
      QCoreApplication::translate("Files", "Cannot create file \"%1\". %2").arg(path, reason));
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
    throw OpenError(path, file.errorString());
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

QString NearestExistingFolder(const QString& path) {
  if (path.trimmed().isEmpty()) return {};
  QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
  while (!info.isDir()) {
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath()) return {};
    info.setFile(parent);
  }
  return info.absoluteFilePath();
}

QString PhotographKind() {
  return QCoreApplication::translate("Files", kPhotographKind);
}

QString RegularFileProblem(const QString& path, qint64 maxBytes, const QString& kind) {
  if (path.isEmpty()) return QCoreApplication::translate("Files", "No file name specified");
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return qt_error_string(errno);
  return StatProblem(status, maxBytes, kind);
}

namespace {

// The descriptor of a file RegularFileProblem accepts, opened for reading, and its size.
std::pair<TReadableFile, qint64> OpenGuarded(const QString& path, qint64 maxBytes,
                                             const QString& kind) {
  // Looking first keeps devices from being opened at all; opening without blocking and looking
  // again at what was opened refuses a pipe put in place in between, which would otherwise
  // block the open itself.
  const QString problem = RegularFileProblem(path, maxBytes, kind);
  if (!problem.isEmpty()) throw OpenError(path, problem);
  TReadableFile file(
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!file.Status(status)) throw OpenError(path, qt_error_string(errno));
  const QString openedProblem = StatProblem(status, maxBytes, kind);
  if (!openedProblem.isEmpty()) throw OpenError(path, openedProblem);
  return {std::move(file), static_cast<qint64>(status.st_size)};
}

// Reads the first wanted bytes (all when wanted is negative) of a file RegularFileProblem accepts.
QByteArray ReadGuarded(const QString& path, qint64 maxBytes, const QString& kind, qint64 wanted) {
  auto [file, fileSize] = OpenGuarded(path, maxBytes, kind);
  // With the whole file wanted, one byte past maxBytes tells a file that grew beyond it.
  const qint64 limit = wanted >= 0 ? std::min(wanted, maxBytes) : maxBytes + 1;
  // Not cleared first: every byte kept is read into, and the rest is cut off below.
  QByteArray data(static_cast<qsizetype>(std::min(fileSize, limit)), Qt::Uninitialized);
  qint64 size = 0;
  while (size < limit) {
    if (size == data.size()) data.resize(static_cast<qsizetype>(std::min(limit, size + 65536)));
    const qint64 got = file.Read(data.data() + size, data.size() - size);
    if (got < 0) throw OpenError(path, qt_error_string(errno));
    if (got == 0) break;
    size += got;
  }
  if (wanted < 0 && size > maxBytes) throw OpenError(path, SizeProblem(size, maxBytes, kind));
  data.truncate(static_cast<qsizetype>(size));
  return data;
}

}  // namespace

TReadableFile::~TReadableFile() {
  if (Descriptor >= 0) ::close(Descriptor);
}

TReadableFile::TReadableFile(TReadableFile&& other) noexcept : Descriptor(other.Descriptor) {
  other.Descriptor = -1;
}

bool TReadableFile::Status(struct stat& status) const {
  return Descriptor >= 0 && ::fstat(Descriptor, &status) == 0;
}

qint64 TReadableFile::Read(void* buffer, qint64 count) {
  for (;;) {
    const ssize_t got = ::read(Descriptor, buffer, static_cast<std::size_t>(count));
    if (got >= 0 || errno != EINTR) return got;
  }
}

TReadableFile OpenRegularFile(const QString& path, qint64 maxBytes, const QString& kind) {
  return std::move(OpenGuarded(path, maxBytes, kind).first);
}

QByteArray ReadRegularFile(const QString& path, qint64 maxBytes, const QString& kind) {
  return ReadGuarded(path, maxBytes, kind, -1);
}

QByteArray ReadRegularFileStart(const QString& path, qint64 maxBytes, const QString& kind,
                                qint64 count) {
  return ReadGuarded(path, maxBytes, kind, count);
}
