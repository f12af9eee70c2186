#include "updatetracker.h"

#include <sys/stat.h>

#include <utility>

#include <QFile>

#include "album/album.h"
#include "album/outputnames.h"
#include "generator/outputchecks.h"
#include "platform/files.h"

namespace {

// Something stands at the path (a link counts, whatever it leads to).
bool Stands(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

}  // namespace

TUpdateTracker::TUpdateTracker(QString folder, TImageShaping shaping, QString albumFile)
    : Folder(std::move(folder)),
      Shaping(std::move(shaping)),
      AlbumFile(std::move(albumFile)),
      Previous(TUpdateManifest::Read(Folder)) {
  Current.Shaping = Shaping;
}

bool TUpdateTracker::ImagesUnchanged(int i, const TPhotograph& photograph) {
  if (!Previous) return false;
  if (static_cast<std::size_t>(i) >= Unchanged.size()) Unchanged.resize(i + 1, -1);
  signed char& decided = Unchanged[i];
  if (decided < 0) {
    decided = ::ImagesUnchanged(*Previous, Shaping, photograph.OutputName,
                                ::StampSource(photograph.FileName()), photograph.Rotation, Folder)
                  ? 1
                  : 0;
  }
  return decided == 1;
}

void TUpdateTracker::StampSource(int i, const TPhotograph& photograph) {
  Stamps.insert_or_assign(i, ::StampSource(photograph.FileName()));
}

void TUpdateTracker::RecordMade(int i, const TPhotograph& photograph, qint64 photoBytes,
                                qint64 thumbnailBytes) {
  const auto stamp = Stamps.find(i);
  TImageRecord record;
  record.OutputName = photograph.OutputName;
  record.Source = stamp != Stamps.end() ? stamp->second : ::StampSource(photograph.FileName());
  record.Rotation = photograph.Rotation;
  record.PhotoBytes = photoBytes;
  record.ThumbnailBytes = thumbnailBytes;
  if (stamp != Stamps.end()) Stamps.erase(stamp);
  Current.RecordImage(record);
}

void TUpdateTracker::RecordUnchanged(const TPhotograph& photograph) {
  // ImagesUnchanged has just looked at the files; they need no second look.
  Current.RecordImage(*Previous->FindImage(photograph.OutputName));
}

void TUpdateTracker::RecordLeft(const TPhotograph& photograph) {
  const QString& name = photograph.OutputName;
  // The earlier record still says where the files came from when they are the ones it
  // describes; a later run may then find them unchanged.
  const TImageRecord* earlier = Previous ? Previous->FindImage(name) : nullptr;
  if (earlier != nullptr &&
      ::ImagesUnchanged(*Previous, Shaping, name, earlier->Source, earlier->Rotation, Folder)) {
    Current.RecordImage(*earlier);
    return;
  }
  for (const QString& file : {PhotoFileName(name), ThumbnailFileName(name)}) {
    if (Stands(JoinFolder(Folder, file))) Current.RecordFile(file);
  }
}

void TUpdateTracker::RecordFile(const QString& name) {
  Current.RecordFile(name);
}

QStringList TUpdateTracker::Finish(const TAlbum& album) {
  QStringList removed;
  if (Previous) {
    removed = RemoveFiles(Folder, RemovableEarlierFiles(album, AlbumFile, Folder,
                                                        FilesNoLongerProduced(*Previous, Current)));
  }
  Current.Write(Folder);
  return removed;
}
