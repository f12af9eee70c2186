#include "findfiles.h"

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "filenames.h"

namespace {

// The name as wildcards see it: bytes that are not UTF-8 stand for U+FFFD, as Qt would read them.
QString MatchableName(QString name) {
  for (QChar& c : name) {
    if (c.isSurrogate()) c = QChar::ReplacementCharacter;
  }
  return name;
}

}  // namespace

int FindFiles(const QString& folder, const QString& pattern, QStringList& list) {
  const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
  // The folder is read byte by byte rather than through QDir, which drops or garbles names that
  // are not valid UTF-8; such a name is listed as DecodeFileName gives it, so the caller can
  // refuse it by name instead of missing it without a word.
  const QByteArray nativePrefix = QFile::encodeName(prefix);
  DIR* directory = ::opendir(nativePrefix.constData());
  if (directory == nullptr) return 0;
  QStringList names;
  while (const dirent* entry = ::readdir(directory)) {
    const QByteArray nativeName(entry->d_name);
    if (nativeName == "." || nativeName == "..") continue;
    const QString name = DecodeFileName(nativeName);
    if (!QDir::match(pattern, MatchableName(name))) continue;
    // Regular files and links to them only: sockets, pipes, devices and dangling links can
    // never be a photograph.
    struct stat status {};
    if (::stat((nativePrefix + nativeName).constData(), &status) != 0 || !S_ISREG(status.st_mode))
      continue;
    names.append(name);
  }
  ::closedir(directory);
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
