#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "generator/updatemanifest.h"

class TAlbum;
class TPhotograph;

// Where a generation run puts the files it makes, and what it records of them for the run after
// it. The run writes every file and reports every photograph's images through here, in the same
// calls whichever form it has; the form is chosen when the run starts:
//
// - the replacing output (MakeReplacingOutput) writes every file and records nothing; once it has
//   written the album copy it removes the record an earlier updating run left in the folder,
//   which what it writes makes untrue;
// - the updating output (MakeUpdatingOutput) writes a file only when its bytes differ from the
//   file there, records what the run wrote or left (TUpdateTracker), removes at the end what the
//   earlier run made and this one no longer does, and writes the new record last.
//
// Every file is written beside its place and renamed over it, so a symbolic link standing at a
// generated file's path is replaced, never written through. Names are file names in the folder.
class TRunOutput {
 public:
  virtual ~TRunOutput() = default;
  TRunOutput(const TRunOutput&) = delete;
  TRunOutput& operator=(const TRunOutput&) = delete;

  // The Identity the album is to have from this run on: its own, or for an update the one
  // TUpdateTracker::Claim gave it.
  const QString& AlbumIdentity() const { return AlbumIdentity_; }

  // A photograph's image or thumbnail; recorded with its photograph (RecordMade,
  // RecordThumbnailMade). Fails with a FotoloomError naming the file when it cannot be written.
  virtual void WriteImage(const QString& name, const QByteArray& bytes) = 0;
  // A page or the stylesheet, as a text file (UTF-8, CR LF); recorded as written. Fails as
  // WriteImage does.
  virtual void WriteTextFile(const QString& name, const QStringList& lines) = 0;
  // Saves album to its FileName, the album copy in the folder, as the other files are written
  // (TAlbum::SaveReplacingFile, or SaveReplacingFileIfChanged for the updating output); recorded
  // as written. Fails as those do, recording and removing nothing.
  virtual void SaveAlbumCopy(TAlbum& album) = 0;

  // True when the images of photograph (at its OutputName) can stay as an earlier run left them:
  // never for the replacing output. Looks at the files each time it is asked.
  virtual bool ImagesUnchanged(const TPhotograph& photograph) const = 0;
  // Notes the source file of photograph i as it stands, before its images are made from it, so
  // that a source changed while it is read is not recorded as the one the images show.
  virtual void StampSource(int i, const TPhotograph& photograph) = 0;

  // Photograph i's two images were written now; endsEarly: they were made from a file that ends
  // early.
  virtual void RecordMade(int i, const TPhotograph& photograph, qint64 photoBytes,
                          qint64 thumbnailBytes, bool endsEarly) = 0;
  // The photograph's image stayed where it stood and its thumbnail was written now.
  virtual void RecordThumbnailMade(const TPhotograph& photograph) = 0;
  // The photograph's images are the earlier run's, as ImagesUnchanged found them. Returns whether
  // they were made from a file that ends early.
  virtual bool RecordKept(const TPhotograph& photograph) = 0;
  // The photograph's images were left where they stood: missing photograph, kept images, or
  // images that could not be made.
  virtual void RecordLeft(const TPhotograph& photograph) = 0;

  // Once everything else is written: removes what an earlier updating run made and this one
  // does not, when it still stands as written (see TUpdateTracker::Prune), and returns what was
  // removed and what was kept. Never fails; nothing for the replacing output.
  virtual TRemoval Prune(const TAlbum& album) = 0;
  // Writes the record of this run, last. Fails as TUpdateManifest::Write does; the replacing
  // output writes nothing.
  virtual void Finish() = 0;

 protected:
  TRunOutput(QString folder, QString albumIdentity);

  // Where the files go, ending in "/".
  const QString Folder;
  QString AlbumIdentity_;
};

// The output of a run that replaces every file of folder it makes. Never fails.
std::unique_ptr<TRunOutput> MakeReplacingOutput(QString folder, const TAlbum& album);

// The output of an updating run of album into folder (generator/updatemanifest.h): reads the
// earlier run's manifest (a missing or damaged one leaves nothing to compare with: every
// photograph is made again and nothing is removed) and claims the folder for album, failing as
// TUpdateTracker::Claim does. shaping is what shapes this run's images.
std::unique_ptr<TRunOutput> MakeUpdatingOutput(QString folder, TImageShaping shaping,
                                               const TAlbum& album);
