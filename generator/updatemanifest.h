#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "album/photograph.h"

class TAlbumSettings;
class TGlobalSettings;

// What an updating run keeps in the output folder about what it wrote there and from what, so
// that the next run can leave alone what would come out the same and remove what it no longer
// makes. Nothing here decodes an image or writes anything but the manifest itself, and nothing
// removes a file unless it is still exactly as a run recorded writing it.
//
// The manifest is the file kUpdateManifestName in the output folder, a JSON object:
//   "manifest": "fotoloom-update", "form": 2  identify it;
//   "album": which album the run generated: "identity" (the album's Identity), "file" (the
//       absolute path of the album file it was opened from; empty for one never saved) and
//       "title";
//   "shaping": what shapes every image's bytes: "version" (the program's), "photoSize" (text
//       form), "photoBox" and "thumbnailBox" ([width, height]), "quality" ([photograph,
//       thumbnail]), "largePortraitResize" and "upsizeSmallImages" (booleans), "resampler" (the
//       form of the resampler's arithmetic, kResamplerForm; manifests of versions before it was
//       recorded lack it, and are read as form 1, the resampler of their time);
//   "files": one object per file the run wrote, or found as an earlier run wrote it and kept:
//       "name", "bytes" and "modified" (milliseconds since 1970 UTC), as the file stood then;
//   "images": one object per photograph whose images the run wrote or kept: "output" (the base
//       name: OUTPUT.jpg and OUTPUT_small.jpg), "source" (the source file's path), "sourceBytes",
//       "sourceModified" (milliseconds since 1970 UTC), "rotation" (text form), "photoBytes"
//       and "thumbnailBytes" (the sizes of the two files written); "endsEarly": true, only
//       when the source file ends before its picture does (TPhotoImages::EndsEarly), so that
//       an update that keeps the images can still say so.
// Anything else in the object is ignored; anything missing, of another type or out of range
// makes the whole manifest damaged, and a damaged or missing manifest, or one of another form,
// means a full run that removes nothing.

inline constexpr char16_t kUpdateManifestName[] = u".fotoloom-manifest.json";

// Everything besides the photograph itself that shapes the bytes of its two images.
struct TImageShaping {
  QString Version;
  TPhotoSize PhotoSize = TPhotoSize::Medium;
  int PhotoWidth = 0;
  int PhotoHeight = 0;
  int ThumbWidth = 0;
  int ThumbHeight = 0;
  int PhotoQuality = 0;
  int ThumbnailQuality = 0;
  bool LargePortraitResize = false;
  bool UpsizeSmallImages = false;
  int ResamplerForm = 0;
  bool operator==(const TImageShaping&) const = default;
};

// The shaping of a run with these settings and encoder qualities, at this program's version and
// with its resampler.
TImageShaping ImageShapingOf(const TAlbumSettings& settings, const TGlobalSettings& global,
                             int photoQuality, int thumbnailQuality);

// A source file as it stands: its path, size and modification time. Bytes is -1 when the file
// cannot be looked at (it then never matches a record).
struct TSourceStamp {
  QString Path;
  qint64 Bytes = -1;
  qint64 ModifiedMs = 0;
  bool operator==(const TSourceStamp&) const = default;
};
TSourceStamp StampSource(const QString& path);

// The images one run wrote (or kept) for one photograph.
struct TImageRecord {
  QString OutputName;
  TSourceStamp Source;
  TRotation Rotation = TRotation::None;
  qint64 PhotoBytes = 0;
  qint64 ThumbnailBytes = 0;
  bool EndsEarly = false;
  bool operator==(const TImageRecord&) const = default;
};

// A file as a run left it in the folder.
struct TFileRecord {
  QString Name;
  qint64 Bytes = 0;
  qint64 ModifiedMs = 0;
  bool operator==(const TFileRecord&) const = default;
};

// The file name in folder as it stands now, or nothing when no regular file stands there: a
// symbolic link is nobody's product. Never fails.
std::optional<TFileRecord> StampFile(const QString& folder, const QString& name);

// True when the file of the record still stands in folder as recorded: a regular file of that
// size and modification time. False after anything that rewrote, replaced or removed it.
bool FileAsRecorded(const QString& folder, const TFileRecord& record);

// Which album a run generated (see "album" above).
struct TAlbumRecord {
  QString Identity;
  QString File;
  QString Title;
  bool operator==(const TAlbumRecord&) const = default;
};

// Records in the order recorded, found by their key; a record of a key already there takes its
// place. Indexed, so that recording and looking up stay quick for albums of thousands.
template <typename T, QString T::*Key>
class TRecordList {
 public:
  const std::vector<T>& All() const { return Records; }
  void Record(const T& record) {
    const auto found = Index.constFind(record.*Key);
    if (found != Index.cend()) {
      Records[found.value()] = record;
    } else {
      Index.insert(record.*Key, Records.size());
      Records.push_back(record);
    }
  }
  const T* Find(const QString& key) const {
    const auto found = Index.constFind(key);
    return found == Index.cend() ? nullptr : &Records[found.value()];
  }

 private:
  std::vector<T> Records;
  QHash<QString, std::size_t> Index;
};

class TUpdateManifest {
 public:
  TAlbumRecord Album;
  TImageShaping Shaping;

  // Every file the run produced or kept, in the order recorded, and the image records in theirs.
  const std::vector<TFileRecord>& Files() const { return Files_.All(); }
  const std::vector<TImageRecord>& Images() const { return Images_.All(); }

  // The manifest of folder, or nothing when there is none, it is damaged (see above) or of
  // another form. A name in "files" or "output" that is not a plain file name of the folder
  // (empty, ".", "..", a "/", a control character, the manifest's own name), or a name given
  // twice, counts as damage, so a manifest can never lead a run to remove anything outside the
  // folder. Never fails.
  static std::optional<TUpdateManifest> Read(const QString& folder);

  // Adds the record, replacing one of the same name.
  void RecordFile(const TFileRecord& record) { Files_.Record(record); }
  const TFileRecord* FindFile(const QString& name) const { return Files_.Find(name); }
  // Adds the image record, replacing one of the same output name. Its two files are recorded
  // with RecordFile, as they stand.
  void RecordImage(const TImageRecord& record) { Images_.Record(record); }
  const TImageRecord* FindImage(const QString& outputName) const {
    return Images_.Find(outputName);
  }

  // The manifest's bytes; the same manifest always gives the same bytes.
  QByteArray ToBytes() const;
  // Writes the manifest into folder atomically, and only when its bytes differ from what is
  // there. Fails with the FotoloomError of ReplaceFileAtomically.
  void Write(const QString& folder) const;

 private:
  TRecordList<TFileRecord, &TFileRecord::Name> Files_;
  TRecordList<TImageRecord, &TImageRecord::OutputName> Images_;
};

// True when the images of outputName in folder can stay as they are: the previous manifest was
// made with the same shaping, records outputName from the same source (path, size, modification
// time) and rotation, and records both image files, of the sizes the image record gives, which
// still stand as recorded (FileAsRecorded). Otherwise the photograph is decoded again.
bool ImagesUnchanged(const TUpdateManifest& previous, const TImageShaping& shaping,
                     const QString& outputName, const TSourceStamp& source, TRotation rotation,
                     const QString& folder);

// The records of the files the previous run produced that the current one did not (a
// photograph removed or renamed, fewer index pages), in the previous manifest's order.
std::vector<TFileRecord> FilesNoLongerProduced(const TUpdateManifest& previous,
                                               const TUpdateManifest& current);

// What removing an earlier run's files came to.
struct TRemoval {
  QStringList Removed;
  // Files that stand as recorded but could not be removed: still the run's, to be tried again.
  std::vector<TFileRecord> Failed;
  // One sentence for each file kept: "kept NAME: changed since Fotoloom wrote it", "cannot
  // remove NAME: REASON; the next run tries again".
  QStringList Warnings;
};

// Removes from folder each file of records that still stands as recorded (FileAsRecorded); one
// that changed is kept, one already gone is passed over. Only ever a plain name of the folder,
// whatever the records say. Never fails: what cannot be removed is in the result.
TRemoval RemoveRecordedFiles(const QString& folder, const std::vector<TFileRecord>& records);

// Removes the manifest from folder, if there is one (a link: the link). A run that writes into
// the folder without recording what it wrote makes the manifest untrue, and the next updating
// run must then make everything again rather than trust it. Never fails.
void RemoveUpdateManifest(const QString& folder);
