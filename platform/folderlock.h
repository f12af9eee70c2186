#pragma once

#include <memory>

#include <QString>

// The lock file that marks a folder as taken. It holds nothing; only the lock on it counts.
inline constexpr char16_t kFolderLockName[] = u".fotoloom-lock";

// An exclusive lock on a folder for as long as the object lives: an flock on the lock file
// kFolderLockName in it. The kernel drops the lock with the process that holds it, so a killed
// holder never leaves the folder taken; the file it leaves behind is taken over by the next
// holder. Two locks of one folder exclude each other also within one process.
class TFolderLock {
 public:
  // Takes the lock of folder (which must exist) without waiting. Returns nullptr when someone
  // else holds it. Fails with "Cannot create the lock file "PATH". REASON" when the lock file
  // cannot be made or opened (a folder without write permission), or when something other than
  // a regular file stands at its name (a symbolic link is never followed).
  static std::unique_ptr<TFolderLock> TryTake(const QString& folder);

  // Removes the lock file, then releases the lock.
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

 private:
  TFolderLock(int folderFd, int lockFd) : FolderFd(folderFd), LockFd(lockFd) {}

  const int FolderFd;  // the folder, so that the lock file is removed where it was taken
  const int LockFd;
};
