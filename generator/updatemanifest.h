#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "album/photograph.h"

class TAlbumSettings;
class TGlobalSettings;

// What an updating run keeps in the output folder about what it wrote there and from what, so
// that the next run can leave alone what would come out the same and remove what it no longer
// makes. Nothing here decodes an image or writes anything but the manifest itself.
//
// The manifest is the file kUpdateManifestName in the output folder, a JSON object:
//   "manifest": "fotoloom-update", "form": 1  identify it;
//   "shaping": what shapes every image's bytes: "version" (the program's), "photoSize" (text
//       form), "photoBox" and "thumbnailBox" ([width, height]), "quality" ([photograph,
//       thumbnail]), "largePortraitResize" and "upsizeSmallImages" (booleans);
//   "files": the names of every file the run produced in the folder, in the order recorded;
//   "images": one object per photograph whose images the run wrote or kept: "output" (the base
//       name: OUTPUT.jpg and OUTPUT_small.jpg), "source" (the source file's path), "sourceBytes",
//       "sourceModified" (milliseconds since 1970 UTC), "rotation" (text form), "photoBytes"
//       and "thumbnailBytes" (the sizes of the two files written).
// Anything else in the object is ignored; anything missing, of another type or out of range
// makes the whole manifest damaged, and a damaged or missing manifest means a full run.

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
  bool operator==(const TImageShaping&) const = default;
};

// The shaping of a run with these settings and encoder qualities, at this program's version.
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
  bool operator==(const TImageRecord&) const = default;
};

class TUpdateManifest {
 public:
  TImageShaping Shaping;

  // Every file the run produced, in the order recorded, and the image records in theirs.
  const QStringList& Files() const { return Files_; }
  const std::vector<TImageRecord>& Images() const { return Images_; }

  // The manifest of folder, or nothing when there is none or it is damaged (see above). A name
  // in "files" or "output" that is not a plain file name of the folder (empty, ".", "..", a "/",
  // a control character, the manifest's own name) counts as damage, so a manifest can never
  // lead a run to remove anything outside the folder. Never fails.
  static std::optional<TUpdateManifest> Read(const QString& folder);

  // Adds a file name to Files unless it is there already.
  void RecordFile(const QString& name);
  // Adds the record (replacing one of the same output name) and both image file names
  // (PhotoFileName and ThumbnailFileName of album/outputnames.h).
  void RecordImage(const TImageRecord& record);
  const TImageRecord* FindImage(const QString& outputName) const;

  // The manifest's bytes; the same manifest always gives the same bytes.
  QByteArray ToBytes() const;
  // Writes the manifest into folder atomically, and only when its bytes differ from what is
  // there. Fails with the FotoloomError of ReplaceFileAtomically.
  void Write(const QString& folder) const;

 private:
  // Indexed, so that recording and looking up stay quick for albums of thousands.
  QStringList Files_;
  QSet<QString> FileSet_;
  std::vector<TImageRecord> Images_;
  QHash<QString, std::size_t> ImageIndex_;
};

// True when the images of outputName in folder can stay as they are: the previous manifest was
// made with the same shaping, records outputName from the same source (path, size, modification
// time) and rotation, and both image files are still there as regular files of the recorded
// sizes. Otherwise the photograph is decoded again.
bool ImagesUnchanged(const TUpdateManifest& previous, const TImageShaping& shaping,
                     const QString& outputName, const TSourceStamp& source, TRotation rotation,
                     const QString& folder);

// The files the previous run produced that the current one did not (a photograph removed or
// renamed, fewer index pages), in the previous manifest's order.
QStringList FilesNoLongerProduced(const TUpdateManifest& previous, const TUpdateManifest& current);

// Removes those names from folder: regular files and symbolic links (the link, never its
// target); a folder, anything else or a name already gone is left. Returns the names removed.
QStringList RemoveFiles(const QString& folder, const QStringList& names);

// Removes the manifest from folder, if there is one (a link: the link). A run that writes into
// the folder without recording what it wrote makes the manifest untrue, and the next updating
// run must then make everything again rather than trust it. Never fails.
void RemoveUpdateManifest(const QString& folder);
