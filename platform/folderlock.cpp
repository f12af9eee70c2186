#include "folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QCoreApplication>
#include <QFile>

#include "files.h"
#include "fotoloomerror.h"

namespace {

FotoloomError LockFileError(const QString& folder, const QString& reason) {
  return FotoloomError(
      QCoreApplication::translate("FolderLock", "Cannot create the lock file \"%1\". %2")
          .arg(JoinFolder(folder, QString::fromUtf16(kFolderLockName)), reason));
}

QString ReasonOf(int code) {
  if (code == ELOOP)
    return QCoreApplication::translate("FolderLock", "It is a symbolic link, not a regular file.");
  return qt_error_string(code);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

const QByteArray& LockName() {
  static const QByteArray name = QFile::encodeName(QString::fromUtf16(kFolderLockName));
  return name;
}

}  // namespace

std::unique_ptr<TFolderLock> TFolderLock::TryTake(const QString& folder) {
  const int folderFd =
      ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) throw LockFileError(folder, ReasonOf(errno));
  // A holder that is done removes the lock file while it still holds the lock. A taker that
  // opened the file just before that gets the lock of a file no longer in the folder, and tries
  // again with the one that is.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::openat(folderFd, LockName().constData(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int code = errno;
      ::close(folderFd);
      throw LockFileError(folder, ReasonOf(code));
    }
    // A FIFO or device at the name opens without blocking (O_NONBLOCK) and is refused here.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      ::close(folderFd);
      throw LockFileError(folder,
                          QCoreApplication::translate("FolderLock", "It is not a regular file."));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int code = errno;
      ::close(fd);
      if (code == EINTR) continue;
      ::close(folderFd);
      if (code == EWOULDBLOCK) return nullptr;
      throw LockFileError(folder, ReasonOf(code));
    }
    struct stat there {};
    if (::fstatat(folderFd, LockName().constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(opened, there))
      return std::unique_ptr<TFolderLock>(new TFolderLock(folderFd, fd));
    ::close(fd);
  }
  ::close(folderFd);
  throw LockFileError(folder,
                      QCoreApplication::translate("FolderLock", "It keeps being replaced."));
}

TFolderLock::~TFolderLock() {
  // In the folder the lock was taken in, even when it has been moved meanwhile, and only the file
  // this lock holds: one put in its place belongs to someone else.
  struct stat held {};
  struct stat there {};
  if (::fstat(LockFd, &held) == 0 &&
      ::fstatat(FolderFd, LockName().constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      SameFile(held, there))
    ::unlinkat(FolderFd, LockName().constData(), 0);
  ::close(LockFd);
  ::close(FolderFd);
}
