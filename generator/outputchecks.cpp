#include "outputchecks.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include "album/album.h"
#include "album/albumsettings.h"
#include "platform/files.h"
#include "platform/folderlock.h"
#include "platform/fotoloomerror.h"

namespace {

void CheckBox(const char* setting, qint64 width, qint64 height) {
  if (width >= 1 && height >= 1) return;
  throw FotoloomError(
      QCoreApplication::translate("OutputChecks",
                                  "Cannot generate the album: the %1 size %2 × %3 is not "
                                  "valid; width and height must be at least 1.")
          .arg(QString::fromLatin1(setting))
          .arg(width)
          .arg(height));
}

// The file a path leads to, links followed; stat's device and inode numbers.
using TFileIdentity = QPair<quint64, quint64>;

bool IdentityOf(const QString& path, TFileIdentity* identity) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return false;
  *identity = {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
  return true;
}

// A path with its folder resolved: the canonical folder (links and ".." followed) and the file
// name, or the cleaned absolute path when the folder does not exist. Folders are resolved once.
class TLocations {
 public:
  QString Of(const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    auto known = Folders.constFind(folder);
    if (known == Folders.constEnd())
      known = Folders.insert(folder, QFileInfo(folder).canonicalFilePath());
    if (known->isEmpty()) return QDir::cleanPath(info.absoluteFilePath());
    return *known + u'/' + info.fileName();
  }

 private:
  QHash<QString, QString> Folders;
};

// The output folder stored in an album data file, read only as far as needed; nothing when the
// file is not an XML album file with that setting.
std::optional<QString> StoredOutputFolder(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QXmlStreamReader reader(&file);
  if (!reader.readNextStartElement()) return std::nullopt;
  while (reader.readNextStartElement()) {
    if (reader.name() != u"settings") {
      reader.skipCurrentElement();
      continue;
    }
    while (reader.readNextStartElement()) {
      if (reader.name() != u"outputdirectory") {
        reader.skipCurrentElement();
        continue;
      }
      const QString text = reader.readElementText();
      if (reader.hasError()) return std::nullopt;
      return text;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// The album's source photographs, by resolved location and by the file each leads to.
class TSourcePhotographs {
 public:
  explicit TSourcePhotographs(const TAlbum& album) {
    for (const auto& photograph : album.Photographs) {
      const QString& path = photograph->FileName();
      if (path.isEmpty()) continue;
      SourceAt.insert(Locations.Of(path), path);
      TFileIdentity identity;
      if (IdentityOf(path, &identity)) SourceFile.insert(identity, path);
    }
  }

  // The photograph that path is, by its location or, when it exists, by the file it leads to;
  // empty when it is none.
  QString At(const QString& path) {
    const QString photograph = SourceAt.value(Locations.Of(path));
    TFileIdentity identity;
    if (photograph.isEmpty() && IdentityOf(path, &identity)) return SourceFile.value(identity);
    return photograph;
  }

 private:
  TLocations Locations;
  QHash<QString, QString> SourceAt;          // resolved location -> the photograph's path
  QHash<TFileIdentity, QString> SourceFile;  // the file it leads to -> the photograph's path
};

bool SameFolder(const QString& a, const QString& b) {
  const QString canonical = QFileInfo(a).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

bool IsAlbumsOwnFile(const QString& albumFile, const QFileInfo& file) {
  if (!file.exists() || albumFile.isEmpty()) return false;
  const QString own = QFileInfo(albumFile).canonicalFilePath();
  return !own.isEmpty() && own == file.canonicalFilePath();
}

// An album data file whose stored output folder is folder: a copy a run wrote there. Only a
// regular file is opened: a FIFO or device standing there would never give an answer.
bool IsCopyMadeIn(const QFileInfo& file, const QString& folder) {
  if (!file.isFile()) return false;
  const std::optional<QString> stored = StoredOutputFolder(file.filePath());
  return stored && SameFolder(*stored, folder);
}

}  // namespace

FotoloomError OutputRefusal(const QString& folder, const QString& reason) {
  return FotoloomError(
      QCoreApplication::translate("OutputChecks", "Cannot generate the album into \"%1\": %2")
          .arg(folder, reason));
}

std::unique_ptr<TFolderLock> ClaimOutputFolder(const QString& folder) {
  std::unique_ptr<TFolderLock> lock = TFolderLock::TryTake(folder);
  if (!lock) {
    throw OutputRefusal(folder, QCoreApplication::translate(
                                    "OutputChecks",
                                    "another run is writing into this folder. Wait until it has "
                                    "finished, or choose another output folder."));
  }
  return lock;
}

void CheckImageBoxes(const TAlbumSettings& settings) {
  if (settings.PhotoSize() != TPhotoSize::Original) {
    CheckBox("photo", settings.PhotoWidth, settings.PhotoHeight);
  }
  CheckBox("thumbnail", settings.ThumbWidth, settings.ThumbHeight);
}

void CheckNoPhotographIsReplaced(const TAlbum& album, const QString& folder,
                                 const QStringList& generated) {
  TSourcePhotographs sources(album);
  for (const QString& path : generated) {
    const QString photograph = sources.At(path);
    if (photograph.isEmpty()) continue;
    throw OutputRefusal(folder, QCoreApplication::translate(
                                    "OutputChecks",
                                    "the photograph \"%1\" would be replaced by the generated "
                                    "file \"%2\". Choose another output folder.")
                                    .arg(photograph, path));
  }
}

void CheckAlbumCopyMayReplace(const TAlbum& album, const QString& folder, const QString& copyPath) {
  const QFileInfo copy(copyPath);
  if (!copy.exists() && !copy.isSymLink()) return;
  if (IsAlbumsOwnFile(album.FileName, copy) || IsCopyMadeIn(copy, folder)) return;
  throw OutputRefusal(
      folder, QCoreApplication::translate("OutputChecks",
                                          "the album copy would replace \"%1\", which is not an "
                                          "earlier copy of this album made in this folder. Rename "
                                          "that file or choose another output folder.")
                  .arg(copyPath));
}

QStringList RemovableEarlierFiles(const TAlbum& album, const QStringList& albumFiles,
                                  const QString& folder, const QStringList& names) {
  // Only the kinds of file a run writes; a name of any other kind cannot have come from one.
  static const QStringList kProduced{QStringLiteral(".html"), QStringLiteral(".jpg"),
                                     QStringLiteral(".css"), QStringLiteral(".alb")};
  TSourcePhotographs sources(album);
  QStringList removable;
  for (const QString& name : names) {
    if (std::none_of(kProduced.cbegin(), kProduced.cend(),
                     [&](const QString& ending) { return name.endsWith(ending); }))
      continue;
    const QString path = JoinFolder(folder, name);
    const QFileInfo file(path);
    if (!sources.At(path).isEmpty()) continue;
    if (name.endsWith(QLatin1String(".alb")) && file.exists() &&
        (std::any_of(albumFiles.cbegin(), albumFiles.cend(),
                     [&](const QString& albumFile) { return IsAlbumsOwnFile(albumFile, file); }) ||
         !IsCopyMadeIn(file, folder)))
      continue;
    removable.append(name);
  }
  return removable;
}
