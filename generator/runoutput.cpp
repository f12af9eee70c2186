/*
 * Implements the two run outputs behind TRunOutput, kept in an anonymous namespace and handed out
 * only through the two factory functions at the end. The replacing output replaces each file
 * atomically and turns every recording call into a no-op: nothing counts as unchanged or ended
 * early, and pruning removes nothing. The updating output writes only changed files and passes
 * every recording call to the TUpdateTracker it owns. That tracker also decides the album
 * identity, so the base is built with an empty identity that the constructor then overwrites.
 */
#include "runoutput.h"

#include <utility>

#include <QFileInfo>

#include "album/album.h"
#include "album/outputnames.h"
#include "generator/updatetracker.h"
#include "platform/replacefile.h"
#include "platform/replaceifchanged.h"

TRunOutput::TRunOutput(QString folder, QString albumIdentity)
    : Folder(std::move(folder)), AlbumIdentity_(std::move(albumIdentity)) {}

namespace {

class TReplacingOutput : public TRunOutput {
 public:
  TReplacingOutput(QString folder, const TAlbum& album)
      : TRunOutput(std::move(folder), album.Identity) {}

  void WriteImage(const QString& name, const QByteArray& bytes) override {
    ReplaceFileAtomically(Folder + name, bytes);
  }

  void WriteTextFile(const QString& name, const QStringList& lines) override {
    ReplaceTextFile(Folder + name, lines);
  }

  void SaveAlbumCopy(TAlbum& album) override {
    album.SaveReplacingFile();
    // What this run writes is not recorded, so an earlier updating run's record stops being true.
    RemoveUpdateManifest(Folder);
  }

  bool ImagesUnchanged(const TPhotograph&) const override { return false; }
  void StampSource(int, const TPhotograph&) override {}
  void RecordMade(int, const TPhotograph&, qint64, qint64, bool) override {}
  void RecordThumbnailMade(const TPhotograph&) override {}
  // Nothing is kept from an earlier run here, so no kept images can have come from a file that
  // ends early.
  bool RecordKept(const TPhotograph&) override { return false; }
  void RecordLeft(const TPhotograph&) override {}
  TRemoval Prune(const TAlbum&) override { return {}; }
  void Finish() override {}
};

class TUpdatingOutput : public TRunOutput {
 public:
  TUpdatingOutput(QString folder, TImageShaping shaping, const TAlbum& album)
      : TRunOutput(folder, {}), Tracker(std::move(folder), std::move(shaping)) {
    // Claim needs the tracker already built, so the identity is set in the body rather than passed
    // to the base.
    AlbumIdentity_ = Tracker.Claim(album);
  }

  void WriteImage(const QString& name, const QByteArray& bytes) override {
    ReplaceFileIfChanged(Folder + name, bytes);
  }

  void WriteTextFile(const QString& name, const QStringList& lines) override {
    ReplaceTextFileIfChanged(Folder + name, lines);
    // Only text files are recorded here; images are recorded with their photograph through
    // RecordMade or RecordThumbnailMade.
    Tracker.RecordWritten(name);
  }

  void SaveAlbumCopy(TAlbum& album) override {
    album.SaveReplacingFileIfChanged();
    // Recorded by file name alone, as every recorded name is a file name within Folder.
    Tracker.RecordWritten(QFileInfo(album.FileName).fileName());
  }

  bool ImagesUnchanged(const TPhotograph& photograph) const override {
    return Tracker.ImagesUnchanged(photograph);
  }

  void StampSource(int i, const TPhotograph& photograph) override {
    Tracker.StampSource(i, photograph);
  }

  void RecordMade(int i, const TPhotograph& photograph, qint64 photoBytes, qint64 thumbnailBytes,
                  bool endsEarly) override {
    Tracker.RecordMade(i, photograph, photoBytes, thumbnailBytes, endsEarly);
  }

  void RecordThumbnailMade(const TPhotograph& photograph) override {
    // The photograph image stayed in place, so its earlier record is carried over while the
    // thumbnail is recorded as newly written.
    Tracker.KeepRecordOf(PhotoFileName(photograph.OutputName));
    Tracker.RecordWritten(ThumbnailFileName(photograph.OutputName));
  }

  bool RecordKept(const TPhotograph& photograph) override {
    // The unchanged record is kept, and its ends-early flag is what the caller gets back.
    return Tracker.RecordUnchanged(photograph).EndsEarly;
  }

  void RecordLeft(const TPhotograph& photograph) override { Tracker.RecordLeft(photograph); }

  TRemoval Prune(const TAlbum& album) override { return Tracker.Prune(album); }

  void Finish() override { Tracker.WriteManifest(); }

 private:
  TUpdateTracker Tracker;
};

}  // namespace

std::unique_ptr<TRunOutput> MakeReplacingOutput(QString folder, const TAlbum& album) {
  return std::make_unique<TReplacingOutput>(std::move(folder), album);
}

std::unique_ptr<TRunOutput> MakeUpdatingOutput(QString folder, TImageShaping shaping,
                                               const TAlbum& album) {
  return std::make_unique<TUpdatingOutput>(std::move(folder), std::move(shaping), album);
}
