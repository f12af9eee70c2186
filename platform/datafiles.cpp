/*
 * Finds an installed data file by trying two folders in order, the executable's own and the shared
 * data folder beside it, and returns the first path that exists.
 */
#include "datafiles.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/files.h"

QString FindDataFile(const QString& name, const QString& executableFolder) {
  const QDir folder(executableFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                               : executableFolder);
  for (const QString& candidate :
       {folder.filePath(name), folder.filePath(QStringLiteral("../share/fotoloom/") + name)}) {
    if (FileExists(candidate)) return QDir::cleanPath(candidate);
  }
  return {};
}
