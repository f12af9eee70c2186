#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include <QString>
#include <QStringList>

#include "generator/updatemanifest.h"

class TAlbum;
class TPhotograph;

// What an updating run knows about the run before it in the same folder, and what it records
// for the run after it (see generator/updatemanifest.h). The run asks it which photographs can
// keep their images, tells it what it made or left, and at the end has it remove what the
// earlier run made and this one no longer does, and write the new manifest.
class TUpdateTracker {
 public:
  // Reads the manifest in folder; a missing or damaged one leaves nothing to compare with, so
  // every photograph is made again. albumFile is the file the album was opened from, which is
  // never removed.
  TUpdateTracker(QString folder, TImageShaping shaping, QString albumFile);

  // True when the manifest of the earlier run could be read.
  bool HasEarlierRun() const { return Previous.has_value(); }

  // True when the images of photograph i (at its OutputName) can stay as the earlier run left
  // them. Decided on the first call for each i; later calls give the same answer.
  bool ImagesUnchanged(int i, const TPhotograph& photograph);

  // Notes the source file of photograph i as it stands, before anything reads it: should it
  // change while it is read, the next run sees another file than the one recorded.
  void StampSource(int i, const TPhotograph& photograph);

  // Photograph i's images were made from its source now: records them with the stamp taken by
  // StampSource (taken now when there is none).
  void RecordMade(int i, const TPhotograph& photograph, qint64 photoBytes, qint64 thumbnailBytes);
  // Photograph i's images are those ImagesUnchanged(i, ...) found: the earlier record goes on.
  void RecordUnchanged(const TPhotograph& photograph);
  // Photograph i's images were left where they stood (kept, missing, failed): the
  // earlier record goes on when the files still match it; otherwise whatever stands there is
  // listed as this run's, so that it is not removed.
  void RecordLeft(const TPhotograph& photograph);
  // A page, the stylesheet or the album copy, by file name.
  void RecordFile(const QString& name);

  // Removes the files the earlier run made that this one did not (except those the album's
  // own files and photographs keep, see RemovableEarlierFiles) and writes the manifest. Returns
  // the names removed. Fails as TUpdateManifest::Write does.
  QStringList Finish(const TAlbum& album);

 private:
  const QString Folder;
  const TImageShaping Shaping;
  const QString AlbumFile;
  std::optional<TUpdateManifest> Previous;
  TUpdateManifest Current;
  std::vector<signed char> Unchanged;  // per photograph: -1 not decided yet, 0 no, 1 yes
  std::unordered_map<int, TSourceStamp> Stamps;
};
