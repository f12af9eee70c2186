/*
 * Checks a lock on a folder: while held it keeps out a second lock in the same process and any
 * plain flock on its lock file from elsewhere, and on release it removes the file. A lock file
 * left behind empty is taken over, while a link, folder or FIFO at that name is refused with a
 * message naming the file and the reason. The fixture's temporary folder holds the lock file, and
 * FreeForOthers probes it as another process would, removing the file its probe created so the
 * next take starts as before.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/files.h"
#include "platform/folderlock.h"
#include "testsupport.h"

namespace {

class AFolderLock : public ::testing::Test {
 protected:
  // Path of the lock file inside the fixture's folder, where TryTake on that folder keeps its
  // lock.
  QString LockFile() const { return JoinFolder(Dir.path(), QString::fromUtf16(kFolderLockName)); }

  // True when another process could take the lock now, as a plain flock on the lock file.
  bool FreeForOthers() const {
    const int fd =
        ::open(QFile::encodeName(LockFile()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // LOCK_NB makes the probe fail at once while the lock is held, instead of waiting for it to be
    // released.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    // The probe's file is not left behind for the next take to find.
    if (free) QFile::remove(LockFile());
    return free;
  }

  QTemporaryDir Dir;
};

}  // namespace

TEST_F(AFolderLock, excludesEveryOtherHolderUntilItIsReleased) {
  std::unique_ptr<TFolderLock> lock = TFolderLock::TryTake(Dir.path());
  ASSERT_NE(lock, nullptr);
  // Same-process exclusion is checked apart from the probe below, since flock alone would not tell
  // two holders in one process apart.
  EXPECT_EQ(TFolderLock::TryTake(Dir.path()), nullptr) << "a second lock in the same process";
  EXPECT_FALSE(FreeForOthers());
  lock.reset();
  // Release removes the lock file, so nothing of the lock outlives it.
  EXPECT_FALSE(QFileInfo::exists(LockFile()));
  EXPECT_TRUE(FreeForOthers());
  EXPECT_NE(TFolderLock::TryTake(Dir.path()), nullptr);
}

TEST_F(AFolderLock, takesOverALockFileLeftBehindAndRefusesAnythingElseAtItsName) {
  const QString victim = Dir.filePath(QStringLiteral("victim"));
  struct TCase {
    const char* Name;
    void (*Place)(const QString& lockFile, const QString& victim);
    // Any other text is the sentence expected after the fixed "Cannot create the lock file"
    // prefix, and the entry must still be there afterwards.
    QString Reason;  // empty: the lock is taken
  };
  const TCase cases[] = {
      {"the empty file of a holder that died",
       [](const QString& lockFile, const QString&) { WriteBytes(lockFile, ""); },
       {}},
      {"a link to a file of the user's",
       [](const QString& lockFile, const QString& target) {
         ASSERT_TRUE(QFile::link(target, lockFile));
       },
       QStringLiteral("It is a symbolic link, not a regular file.")},
      {"a folder", [](const QString& lockFile, const QString&) { QDir().mkpath(lockFile); },
       QStringLiteral("Is a directory")},
      {"a FIFO",
       [](const QString& lockFile, const QString&) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(lockFile).constData(), 0644), 0);
       },
       QStringLiteral("It is not a regular file.")},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // Both removals are needed to clear what the previous row left, which may be a file, a link or
    // a folder.
    QFile::remove(LockFile());
    QDir(LockFile()).removeRecursively();
    WriteBytes(victim, "the user's own");
    row.Place(LockFile(), victim);
    const QString message = ErrorMessageOf([&] {
      std::unique_ptr<TFolderLock> lock = TFolderLock::TryTake(Dir.path());
      ASSERT_NE(lock, nullptr);
      EXPECT_FALSE(FreeForOthers());
    });
    if (row.Reason.isEmpty()) {
      EXPECT_EQ(message, QString());
      EXPECT_FALSE(QFileInfo::exists(LockFile()));
    } else {
      EXPECT_EQ(
          message,
          QStringLiteral("Cannot create the lock file \"%1\". %2").arg(LockFile(), row.Reason));
      // exists() follows a link to its target, so isSymLink covers a link whose target has gone.
      EXPECT_TRUE(QFileInfo(LockFile()).exists() || QFileInfo(LockFile()).isSymLink());
    }
    // No row may change the file that the link row points at.
    EXPECT_EQ(ReadWholeFile(victim), "the user's own");
  }
}
