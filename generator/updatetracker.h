#pragma once

#include <optional>
#include <unordered_map>

#include <QString>
#include <QStringList>

#include "generator/updatemanifest.h"

class TAlbum;
class TPhotograph;

// What an updating run knows about the run before it in the same folder, and what it records
// for the run after it (see generator/updatemanifest.h). The run claims the folder for its
// album, asks which photographs can keep their images, tells it what it wrote or left, and at
// the end has it remove what the earlier run made and this one no longer does, and write the
// new manifest. A file goes into the record only when this run wrote it, or when an earlier run
// recorded writing it and it still stands as written: whatever else stands in the folder is
// never the run's to remove.
class TUpdateTracker {
 public:
  // Reads the manifest in folder; a missing or damaged one leaves nothing to compare with, so
  // every photograph is made again and nothing is removed.
  TUpdateTracker(QString folder, TImageShaping shaping);

  // True when the manifest of the earlier run could be read.
  bool HasEarlierRun() const { return Previous.has_value(); }

  // Takes the folder for album, before anything is written, and returns the Identity the album
  // is to have: its own; when it has none, the one the earlier run recorded for it, or else a
  // new random one. The earlier run was of the same album when it recorded the same identity,
  // or was opened from the same album file (an album file made again under the same name, or
  // one that was never given an identity). Fails when the earlier run was of another album, whose
  // files this run would remove, with "Cannot generate the album into "FOLDER": the folder holds
  // another album, "TITLE" (from "FILE"), which an update of this album would remove. Choose
  // another output folder, or generate without updating to replace that album."
  QString Claim(const TAlbum& album);

  // True when the images of photograph (at its OutputName) can stay as the earlier run left them:
  // its source, rotation and the shaping are as recorded and both files stand as written. Looks
  // at the files each time it is asked; the run asks once for each photograph.
  bool ImagesUnchanged(const TPhotograph& photograph) const;

  // Notes the source file of photograph i as it stands, before anything reads it: should it
  // change while it is read, the next run sees another file than the one recorded.
  void StampSource(int i, const TPhotograph& photograph);

  // Photograph i's images were written now: records them with the stamp taken by StampSource
  // (taken now when there is none), and their two files. endsEarly: they were made from a file
  // that ends early (TPhotoImages::EndsEarly).
  void RecordMade(int i, const TPhotograph& photograph, qint64 photoBytes, qint64 thumbnailBytes,
                  bool endsEarly);
  // Photograph i's images are those ImagesUnchanged found: the earlier records go on.
  // Returns the earlier image record.
  const TImageRecord& RecordUnchanged(const TPhotograph& photograph);
  // Photograph i's images were left where they stood (kept, missing, failed): KeepRecordOf each,
  // and the earlier image record goes on when both files still stand as it describes.
  void RecordLeft(const TPhotograph& photograph);
  // A file this run wrote into the folder (a page, the stylesheet, the album copy, an image),
  // by name: recorded as it stands now.
  void RecordWritten(const QString& name);
  // A file this run left where it stood: its earlier record goes on while the file still stands
  // as recorded; anything else there is not this run's, and is not recorded.
  void KeepRecordOf(const QString& name);

  // Removes the files the earlier run made that this one did not, when they still stand as
  // written (except those the album's own files and photographs keep, see
  // RemovableEarlierFiles). What could not be removed stays recorded, so the next run tries
  // again. Never fails.
  TRemoval Prune(const TAlbum& album);
  // Writes the manifest, last. Fails as TUpdateManifest::Write does.
  void WriteManifest() const;

 private:
  const QString Folder;
  const TImageShaping Shaping;
  std::optional<TUpdateManifest> Previous;
  TUpdateManifest Current;
  std::unordered_map<int, TSourceStamp> Stamps;
};

// True when folder holds the record of an updating run of album, one that Claim would take as
// this album's (so that an update is what the user most likely wants next); false when it
// holds none, a damaged one or another album's. Never fails.
bool HoldsUpdateOf(const QString& folder, const TAlbum& album);
