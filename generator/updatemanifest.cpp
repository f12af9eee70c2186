/*
 * Keeps the update manifest: what an updating run wrote into the output folder, turned into JSON
 * and read back under strict checks. Read walks the JSON through small field readers that throw
 * TDamage on any missing, mistyped or out-of-range value, and Read itself turns that into "no
 * manifest". ToBytes and Write do the reverse with writers that put out exactly the keys the
 * readers expect. StampFile and FileAsRecorded compare a file's lstat size and millisecond
 * modification time with a record; ImagesUnchanged uses them to decide whether a photograph's
 * images can be kept. FilesNoLongerProduced and RemoveRecordedFiles use them to delete only files
 * a run left untouched.
 */
#include "updatemanifest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "album/album.h"
#include "album/albumsettings.h"
#include "album/globalsettings.h"
#include "album/outputnames.h"
#include "generator/resampler.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/productinfo.h"
#include "platform/replaceifchanged.h"

namespace {

// Read compares the "manifest" field with this mark and ToBytes writes it, so a JSON file of any
// other kind is never taken for a manifest.
constexpr char16_t kManifestMark[] = u"fotoloom-update";
// Form 1 recorded bare file names, some of them files no run had written; nothing of it is
// trusted.
constexpr int kManifestForm = 2;
// Two thousand photographs take about a megabyte; anything near this is not a manifest.
constexpr qint64 kMaxManifestBytes = qint64{64} * 1024 * 1024;

// The manifest's own name, which IsPlainFileName refuses, so a manifest can never list itself for
// removal.
QString ManifestName() {
  return QString::fromUtf16(kUpdateManifestName);
}

// A name that stands for a file directly in the folder and nothing else.
bool IsPlainFileName(const QString& name) {
  // Only the exact names "." and ".." are refused, so "..x" passes; a "/" anywhere, control
  // characters below 0x20 and DEL all fail.
  if (name.isEmpty() || name == u"." || name == u".." || name == ManifestName()) return false;
  for (const QChar c : name) {
    if (c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

// Thrown inside Read only, for any damage; Read turns it into "no manifest".
struct TDamage {};

// Undefined means the key is absent; a present null passes here, and the typed readers below then
// reject it.
QJsonValue Field(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined()) throw TDamage{};
  return value;
}

QString TextField(const QJsonObject& object, const char* key) {
  const QJsonValue value = Field(object, key);
  if (!value.isString()) throw TDamage{};
  return value.toString();
}

bool BoolField(const QJsonObject& object, const char* key) {
  const QJsonValue value = Field(object, key);
  if (!value.isBool()) throw TDamage{};
  return value.toBool();
}

// Manifests written before the resampler's form was recorded were made by its form 1.
constexpr int kUnrecordedResamplerForm = 1;

// A key that is written only when true; absent, it is false.
bool OptionalBoolField(const QJsonObject& object, const char* key) {
  // The && short-circuits, so an absent key gives false without reading; a present key that is not
  // a boolean still throws through BoolField.
  return object.contains(QLatin1String(key)) && BoolField(object, key);
}

// A whole number from 0 up to 2^53, the range a JSON number holds exactly.
qint64 Whole(const QJsonValue& value) {
  // A non-number, such as the string "5", is damage even when its text is a whole number.
  if (!value.isDouble()) throw TDamage{};
  const double number = value.toDouble();
  // The negated form also rejects NaN, because every comparison with NaN is false. Examples: -1
  // and 3.5 fail, and 2^53 passes.
  if (!(number >= 0 && number <= 9007199254740992.0) || std::floor(number) != number)
    throw TDamage{};
  return static_cast<qint64>(number);
}

qint64 WholeField(const QJsonObject& object, const char* key) {
  return Whole(Field(object, key));
}

// A time in milliseconds since 1970, which a file touched to an older date has negative.
qint64 TimeField(const QJsonObject& object, const char* key) {
  const QJsonValue value = Field(object, key);
  if (!value.isDouble()) throw TDamage{};
  const double number = value.toDouble();
  // The range is symmetric so that times before 1970 stay valid; NaN fails here as in Whole.
  if (!(std::fabs(number) <= 9007199254740992.0) || std::floor(number) != number) throw TDamage{};
  return static_cast<qint64>(number);
}

int IntOf(qint64 value) {
  // Only the upper bound is checked because Whole never returns a negative number; 3000000000, for
  // example, is damage.
  if (value > std::numeric_limits<int>::max()) throw TDamage{};
  return static_cast<int>(value);
}

// [a, b] of whole numbers.
std::pair<int, int> PairField(const QJsonObject& object, const char* key) {
  const QJsonValue value = Field(object, key);
  // Exactly two elements are required; [a] or [a, b, c] is damage.
  if (!value.isArray() || value.toArray().size() != 2) throw TDamage{};
  return {IntOf(Whole(value.toArray()[0])), IntOf(Whole(value.toArray()[1]))};
}

QString PlainNameField(const QJsonObject& object, const char* key) {
  const QString name = TextField(object, key);
  if (!IsPlainFileName(name)) throw TDamage{};
  return name;
}

QJsonArray Pair(int a, int b) {
  return QJsonArray{a, b};
}

TImageShaping ReadShaping(const QJsonObject& object) {
  TImageShaping shaping;
  shaping.Version = TextField(object, "version");
  try {
    // An unknown size text becomes damage like any other bad field.
    shaping.PhotoSize = TextToPhotoSize(TextField(object, "photoSize"));
  } catch (const FotoloomError&) {
    throw TDamage{};
  }
  std::tie(shaping.PhotoWidth, shaping.PhotoHeight) = PairField(object, "photoBox");
  std::tie(shaping.ThumbWidth, shaping.ThumbHeight) = PairField(object, "thumbnailBox");
  std::tie(shaping.PhotoQuality, shaping.ThumbnailQuality) = PairField(object, "quality");
  shaping.LargePortraitResize = BoolField(object, "largePortraitResize");
  shaping.UpsizeSmallImages = BoolField(object, "upsizeSmallImages");
  // With no "resampler" key the value is form 1, so the manifest matches a current shaping only if
  // kResamplerForm is 1; otherwise every image is made again.
  shaping.ResamplerForm = object.contains(QLatin1String("resampler"))
                              ? IntOf(WholeField(object, "resampler"))
                              : kUnrecordedResamplerForm;
  return shaping;
}

QJsonObject WriteShaping(const TImageShaping& shaping) {
  // Writes every key that ReadShaping reads, so a manifest that is written and read back gives an
  // equal TImageShaping.
  return {
      {QStringLiteral("version"), shaping.Version},
      {QStringLiteral("photoSize"), PhotoSizeToText(shaping.PhotoSize)},
      {QStringLiteral("photoBox"), Pair(shaping.PhotoWidth, shaping.PhotoHeight)},
      {QStringLiteral("thumbnailBox"), Pair(shaping.ThumbWidth, shaping.ThumbHeight)},
      {QStringLiteral("quality"), Pair(shaping.PhotoQuality, shaping.ThumbnailQuality)},
      {QStringLiteral("largePortraitResize"), shaping.LargePortraitResize},
      {QStringLiteral("upsizeSmallImages"), shaping.UpsizeSmallImages},
      {QStringLiteral("resampler"), shaping.ResamplerForm},
  };
}

TImageRecord ReadImage(const QJsonObject& object) {
  TImageRecord record;
  record.OutputName = PlainNameField(object, "output");
  // The image file names must be plain names too.
  if (!IsPlainFileName(ThumbnailFileName(record.OutputName))) throw TDamage{};
  record.Source.Path = TextField(object, "source");
  record.Source.Bytes = WholeField(object, "sourceBytes");
  record.Source.ModifiedMs = TimeField(object, "sourceModified");
  try {
    record.Rotation = TextToRotation(TextField(object, "rotation"));
  } catch (const FotoloomError&) {
    throw TDamage{};
  }
  record.PhotoBytes = WholeField(object, "photoBytes");
  record.ThumbnailBytes = WholeField(object, "thumbnailBytes");
  record.EndsEarly = OptionalBoolField(object, "endsEarly");
  return record;
}

QJsonObject WriteImage(const TImageRecord& record) {
  QJsonObject object{
      {QStringLiteral("output"), record.OutputName},
      {QStringLiteral("source"), record.Source.Path},
      {QStringLiteral("sourceBytes"), static_cast<double>(record.Source.Bytes)},
      {QStringLiteral("sourceModified"), static_cast<double>(record.Source.ModifiedMs)},
      {QStringLiteral("rotation"), RotationToText(record.Rotation)},
      {QStringLiteral("photoBytes"), static_cast<double>(record.PhotoBytes)},
      {QStringLiteral("thumbnailBytes"), static_cast<double>(record.ThumbnailBytes)},
  };
  // Only then, so that the records of whole photographs stay as earlier versions wrote them.
  if (record.EndsEarly) object.insert(QStringLiteral("endsEarly"), true);
  return object;
}

TFileRecord ReadFileRecord(const QJsonObject& object) {
  // Initializes Name, Bytes and ModifiedMs in member order.
  return {PlainNameField(object, "name"), WholeField(object, "bytes"),
          TimeField(object, "modified")};
}

QJsonObject WriteFileRecord(const TFileRecord& record) {
  return {
      {QStringLiteral("name"), record.Name},
      {QStringLiteral("bytes"), static_cast<double>(record.Bytes)},
      {QStringLiteral("modified"), static_cast<double>(record.ModifiedMs)},
  };
}

TAlbumRecord ReadAlbum(const QJsonObject& object) {
  TAlbumRecord album{TextField(object, "identity"), TextField(object, "file"),
                     TextField(object, "title")};
  // An identity that IsAlbumIdentity rejects makes the whole manifest damaged, not just this album
  // record.
  if (!IsAlbumIdentity(album.Identity)) throw TDamage{};
  return album;
}

QJsonObject WriteAlbum(const TAlbumRecord& album) {
  return {
      {QStringLiteral("identity"), album.Identity},
      {QStringLiteral("file"), album.File},
      {QStringLiteral("title"), album.Title},
  };
}

// The file's record, when it still stands as recorded with the given size.
bool FileAsRecordedOfSize(const TUpdateManifest& manifest, const QString& folder,
                          const QString& name, qint64 bytes) {
  const TFileRecord* record = manifest.FindFile(name);
  // The file record has to exist, its size has to agree with the size the image record gives, and
  // the file has to still stand on disk as recorded.
  return record != nullptr && record->Bytes == bytes && FileAsRecorded(folder, *record);
}

QString RemovalFailure(const QString& name, int code) {
  // This text goes into TRemoval::Warnings, and the record goes into Failed so that the next run
  // tries again.
  return QStringLiteral("cannot remove %1: %2; the next run tries again")
      .arg(name, qt_error_string(code));
}

}  // namespace

TImageShaping ImageShapingOf(const TAlbumSettings& settings, const TGlobalSettings& global,
                             int photoQuality, int thumbnailQuality) {
  TImageShaping shaping;
  // Version is part of the shaping's equality, so a run by any other program version makes every
  // image again.
  shaping.Version = QString::fromUtf16(kProductVersion);
  shaping.PhotoSize = settings.PhotoSize();
  shaping.PhotoWidth = settings.PhotoWidth;
  shaping.PhotoHeight = settings.PhotoHeight;
  shaping.ThumbWidth = settings.ThumbWidth;
  shaping.ThumbHeight = settings.ThumbHeight;
  shaping.PhotoQuality = photoQuality;
  shaping.ThumbnailQuality = thumbnailQuality;
  shaping.LargePortraitResize = global.LargePortraitResize;
  shaping.UpsizeSmallImages = global.UpsizeSmallImages;
  shaping.ResamplerForm = kResamplerForm;
  return shaping;
}

TSourceStamp StampSource(const QString& path) {
  TSourceStamp stamp;
  stamp.Path = path;
  const QFileInfo info(path);
  // A missing path or a non-file leaves Bytes at -1, which ImagesUnchanged refuses before it
  // compares anything.
  if (!info.isFile()) return stamp;
  stamp.Bytes = info.size();
  stamp.ModifiedMs = info.lastModified().toMSecsSinceEpoch();
  return stamp;
}

std::optional<TFileRecord> StampFile(const QString& folder, const QString& name) {
  struct stat status {};
  // lstat does not follow links, so a symbolic link gives nothing even when it points at a regular
  // file.
  if (::lstat(QFile::encodeName(JoinFolder(folder, name)).constData(), &status) != 0 ||
      !S_ISREG(status.st_mode))
    return std::nullopt;
  return TFileRecord{name, static_cast<qint64>(status.st_size),
                     qint64{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1000000};
}

bool FileAsRecorded(const QString& folder, const TFileRecord& record) {
  // A nullopt never equals a record, so a file that is gone, or that is now a link or a directory,
  // counts as changed.
  return StampFile(folder, record.Name) == record;
}

std::optional<TUpdateManifest> TUpdateManifest::Read(const QString& folder) {
  const QString path = JoinFolder(folder, ManifestName());
  // A path that is missing, too large or not a regular file gives no manifest before anything is
  // read.
  if (!RegularFileProblem(path, kMaxManifestBytes, QStringLiteral("manifest")).isEmpty())
    return std::nullopt;
  try {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        ReadRegularFile(path, kMaxManifestBytes, QStringLiteral("manifest")), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    // Mark and form are checked before any other field, so a form-1 manifest is dropped even if
    // the rest of it would parse.
    if (TextField(root, "manifest") != QStringView(kManifestMark) ||
        Whole(Field(root, "form")) != kManifestForm)
      return std::nullopt;
    TUpdateManifest manifest;
    const QJsonValue album = Field(root, "album");
    const QJsonValue shaping = Field(root, "shaping");
    // Both "album" and "shaping" must be present as objects before either one is read.
    if (!album.isObject() || !shaping.isObject()) return std::nullopt;
    manifest.Album = ReadAlbum(album.toObject());
    manifest.Shaping = ReadShaping(shaping.toObject());
    const QJsonValue files = Field(root, "files");
    const QJsonValue images = Field(root, "images");
    if (!files.isArray() || !images.isArray()) return std::nullopt;
    for (const QJsonValue& file : files.toArray()) {
      if (!file.isObject()) return std::nullopt;
      const TFileRecord record = ReadFileRecord(file.toObject());
      // A second record with the same name would quietly replace the first one in RecordFile, so
      // it is refused here as damage.
      if (manifest.FindFile(record.Name) != nullptr) return std::nullopt;
      manifest.RecordFile(record);
    }
    for (const QJsonValue& image : images.toArray()) {
      if (!image.isObject()) return std::nullopt;
      const TImageRecord record = ReadImage(image.toObject());
      // Two records of one output name cannot come from one run.
      if (manifest.FindImage(record.OutputName) != nullptr) return std::nullopt;
      manifest.RecordImage(record);
    }
    // Each record has passed the plain-name check, so nothing the manifest returns can name a file
    // outside the folder.
    return manifest;
  } catch (const TDamage&) {
    return std::nullopt;
  } catch (const FotoloomError&) {
    // Unreadable, or swapped for something else since it was looked at.
    return std::nullopt;
  }
}

QByteArray TUpdateManifest::ToBytes() const {
  QJsonArray files;
  // Records are written in the order they were recorded, and QJsonObject keeps its keys sorted;
  // together these make the bytes depend only on the contents.
  for (const TFileRecord& file : Files()) files.append(WriteFileRecord(file));
  QJsonArray images;
  for (const TImageRecord& image : Images()) images.append(WriteImage(image));
  const QJsonObject root{
      {QStringLiteral("manifest"), QString::fromUtf16(kManifestMark)},
      {QStringLiteral("form"), kManifestForm},
      {QStringLiteral("album"), WriteAlbum(Album)},
      {QStringLiteral("shaping"), WriteShaping(Shaping)},
      {QStringLiteral("files"), files},
      {QStringLiteral("images"), images},
  };
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void TUpdateManifest::Write(const QString& folder) const {
  ReplaceFileIfChanged(JoinFolder(folder, ManifestName()), ToBytes());
}

bool ImagesUnchanged(const TUpdateManifest& previous, const TImageShaping& shaping,
                     const QString& outputName, const TSourceStamp& source, TRotation rotation,
                     const QString& folder) {
  // Shaping is compared first because it is cheap and applies to every photograph; a source that
  // could not be stamped never matches.
  if (previous.Shaping != shaping || source.Bytes < 0) return false;
  const TImageRecord* record = previous.FindImage(outputName);
  // The source stamp includes the path, so a moved or renamed source file is decoded again even
  // when its size and time are the same.
  if (record == nullptr || record->Source != source || record->Rotation != rotation) return false;
  // Both image files must pass; if either one was rewritten or removed, both images are made
  // again.
  return FileAsRecordedOfSize(previous, folder, PhotoFileName(outputName), record->PhotoBytes) &&
         FileAsRecordedOfSize(previous, folder, ThumbnailFileName(outputName),
                              record->ThumbnailBytes);
}

std::vector<TFileRecord> FilesNoLongerProduced(const TUpdateManifest& previous,
                                               const TUpdateManifest& current) {
  std::vector<TFileRecord> gone;
  for (const TFileRecord& file : previous.Files()) {
    // The previous manifest's order is kept, so the removals and warnings follow it.
    if (current.FindFile(file.Name) == nullptr) gone.push_back(file);
  }
  return gone;
}

TRemoval RemoveRecordedFiles(const QString& folder, const std::vector<TFileRecord>& records) {
  TRemoval removal;
  for (const TFileRecord& record : records) {
    // Only ever a plain name: whatever list is passed, nothing outside the folder is touched.
    if (!IsPlainFileName(record.Name)) continue;
    const QByteArray path = QFile::encodeName(JoinFolder(folder, record.Name));
    struct stat status {};
    // A file that is already gone is passed over quietly: it is neither removed, failed nor warned
    // about.
    if (::lstat(path.constData(), &status) != 0) continue;
    // The user's now, whatever it was: rewritten, replaced, or a link put in its place.
    if (!FileAsRecorded(folder, record)) {
      removal.Warnings.append(
          QStringLiteral("kept %1: changed since Fotoloom wrote it").arg(record.Name));
      continue;
    }
    // FileAsRecorded has just confirmed a regular file, so unlink deletes that file and not a
    // link's target.
    if (::unlink(path.constData()) != 0) {
      removal.Warnings.append(RemovalFailure(record.Name, errno));
      // Failed keeps the whole record, so a caller can record the file again and the next run
      // still treats it as its own.
      removal.Failed.push_back(record);
      continue;
    }
    removal.Removed.append(record.Name);
  }
  return removal;
}

void RemoveUpdateManifest(const QString& folder) {
  const QByteArray path = QFile::encodeName(JoinFolder(folder, ManifestName()));
  struct stat status {};
  // Only a regular file or a link is unlinked; a directory of that name is left alone, and the
  // unlink result is ignored.
  if (::lstat(path.constData(), &status) == 0 &&
      (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
    ::unlink(path.constData());
}
