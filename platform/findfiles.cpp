#include "findfiles.h"

#include <algorithm>

#include <QDir>

int FindFiles(const QString& folder, const QString& pattern, QStringList& list) {
  const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
  // QDir::System is left out: it would bring in sockets, pipes and dangling links, which a
  // photograph can never be.
  QStringList names = QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::NoSort);
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int order = QString::compare(a, b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
  });
  for (const QString& name : names) list.append(prefix + name);
  return static_cast<int>(names.size());
}

QStringList FindFolderPhotos(const QString& folder) {
  QStringList list;
  FindFiles(folder, QStringLiteral("*.jpg"), list);
  FindFiles(folder, QStringLiteral("*.jpeg"), list);
  return list;
}
