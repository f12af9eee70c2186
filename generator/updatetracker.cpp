#include "updatetracker.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include "album/album.h"
#include "album/outputnames.h"
#include "generator/outputchecks.h"
#include "platform/fotoloomerror.h"

namespace {

QString AbsoluteAlbumFile(const QString& path) {
  if (path.isEmpty()) return {};
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Both name one album file: the same file when both exist, links followed; otherwise the same
// absolute path.
bool SameAlbumFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QString canonicalA = QFileInfo(a).canonicalFilePath();
  const QString canonicalB = QFileInfo(b).canonicalFilePath();
  if (!canonicalA.isEmpty() && !canonicalB.isEmpty()) return canonicalA == canonicalB;
  return AbsoluteAlbumFile(a) == AbsoluteAlbumFile(b);
}

// The earlier run was of the same album when it recorded the same identity, or was opened from
// the same album file (an album file made again under the same name, or one that was never
// given an identity).
bool SameAlbum(const TAlbumRecord& earlier, const TAlbum& album) {
  const bool sameIdentity = !album.Identity.isEmpty() && album.Identity == earlier.Identity;
  return sameIdentity || SameAlbumFile(AbsoluteAlbumFile(album.FileName), earlier.File);
}

}  // namespace

TUpdateTracker::TUpdateTracker(QString folder, TImageShaping shaping)
    : Folder(std::move(folder)),
      Shaping(std::move(shaping)),
      Previous(TUpdateManifest::Read(Folder)) {
  Current.Shaping = Shaping;
}

QString TUpdateTracker::Claim(const TAlbum& album) {
  const QString file = AbsoluteAlbumFile(album.FileName);
  QString identity = album.Identity;
  if (Previous) {
    const TAlbumRecord& earlier = Previous->Album;
    if (!SameAlbum(earlier, album)) {
      const QString from =
          earlier.File.isEmpty()
              ? QString()
              : QCoreApplication::translate("OutputChecks", " (from \"%1\")").arg(earlier.File);
      throw OutputRefusal(Folder,
                          QCoreApplication::translate(
                              "OutputChecks",
                              "the folder holds another album, \"%1\"%2, which an update of this "
                              "album would remove. Choose another output folder, or generate "
                              "without updating to replace that album.")
                              .arg(earlier.Title, from));
    }
    // An album file without an identity goes on with the one its earlier runs recorded, so
    // that its copy comes out the same every time.
    if (identity.isEmpty()) identity = earlier.Identity;
  }
  if (identity.isEmpty()) identity = QUuid::createUuid().toString(QUuid::Id128);
  Current.Album = {identity, file, album.Title};
  return identity;
}

bool TUpdateTracker::ImagesUnchanged(const TPhotograph& photograph) const {
  return Previous &&
         ::ImagesUnchanged(*Previous, Shaping, photograph.OutputName,
                           ::StampSource(photograph.FileName()), photograph.Rotation, Folder);
}

void TUpdateTracker::StampSource(int i, const TPhotograph& photograph) {
  Stamps.insert_or_assign(i, ::StampSource(photograph.FileName()));
}

void TUpdateTracker::RecordMade(int i, const TPhotograph& photograph, qint64 photoBytes,
                                qint64 thumbnailBytes, bool endsEarly) {
  const auto stamp = Stamps.find(i);
  TImageRecord record;
  record.OutputName = photograph.OutputName;
  record.Source = stamp != Stamps.end() ? stamp->second : ::StampSource(photograph.FileName());
  record.Rotation = photograph.Rotation;
  record.PhotoBytes = photoBytes;
  record.ThumbnailBytes = thumbnailBytes;
  record.EndsEarly = endsEarly;
  if (stamp != Stamps.end()) Stamps.erase(stamp);
  Current.RecordImage(record);
  RecordWritten(PhotoFileName(record.OutputName));
  RecordWritten(ThumbnailFileName(record.OutputName));
}

const TImageRecord& TUpdateTracker::RecordUnchanged(const TPhotograph& photograph) {
  // ImagesUnchanged looked at the files when the run decided on this photograph; they need no
  // second look.
  const QString& name = photograph.OutputName;
  const TImageRecord& earlier = *Previous->FindImage(name);
  Current.RecordImage(earlier);
  Current.RecordFile(*Previous->FindFile(PhotoFileName(name)));
  Current.RecordFile(*Previous->FindFile(ThumbnailFileName(name)));
  return earlier;
}

void TUpdateTracker::RecordLeft(const TPhotograph& photograph) {
  const QString& name = photograph.OutputName;
  KeepRecordOf(PhotoFileName(name));
  KeepRecordOf(ThumbnailFileName(name));
  // The earlier image record still says where the files came from when they are the ones it
  // describes; a later run may then find them unchanged.
  const TImageRecord* earlier = Previous ? Previous->FindImage(name) : nullptr;
  if (earlier != nullptr &&
      ::ImagesUnchanged(*Previous, Shaping, name, earlier->Source, earlier->Rotation, Folder))
    Current.RecordImage(*earlier);
}

void TUpdateTracker::RecordWritten(const QString& name) {
  if (const std::optional<TFileRecord> stamp = StampFile(Folder, name)) Current.RecordFile(*stamp);
}

void TUpdateTracker::KeepRecordOf(const QString& name) {
  if (!Previous) return;
  const TFileRecord* earlier = Previous->FindFile(name);
  if (earlier != nullptr && FileAsRecorded(Folder, *earlier)) Current.RecordFile(*earlier);
}

TRemoval TUpdateTracker::Prune(const TAlbum& album) {
  if (!Previous) return {};
  const std::vector<TFileRecord> gone = FilesNoLongerProduced(*Previous, Current);
  QStringList names;
  names.reserve(static_cast<qsizetype>(gone.size()));
  for (const TFileRecord& file : gone) names.append(file.Name);
  const QStringList removableNames =
      RemovableEarlierFiles(album, {Current.Album.File, Previous->Album.File}, Folder, names);
  const QSet<QString> removable(removableNames.cbegin(), removableNames.cend());
  std::vector<TFileRecord> records;
  for (const TFileRecord& file : gone) {
    if (removable.contains(file.Name)) records.push_back(file);
  }
  TRemoval removal = RemoveRecordedFiles(Folder, records);
  for (const TFileRecord& file : removal.Failed) Current.RecordFile(file);
  return removal;
}

void TUpdateTracker::WriteManifest() const {
  Current.Write(Folder);
}

bool HoldsUpdateOf(const QString& folder, const TAlbum& album) {
  if (folder.trimmed().isEmpty()) return false;
  const std::optional<TUpdateManifest> earlier = TUpdateManifest::Read(folder);
  return earlier && SameAlbum(earlier->Album, album);
}
