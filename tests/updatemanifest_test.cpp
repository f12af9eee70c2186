/*
 * Tests the record that an updating run keeps in its output folder, and the helpers built on it.
 * These helpers write and read the record, reject it whole when any part is damaged, decide
 * whether a photograph's images may be kept, list and remove files an earlier run made, and write
 * a file only when its bytes changed. Each test gets a fresh temporary folder holding source.jpg
 * and an empty web folder. Written() puts real files into web and records them as they stand, so
 * each check compares a record against the folder. Files are aged to kLongAgo so that a later
 * write, or the lack of one, shows in the modification time.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "album/albumsettings.h"
#include "album/globalsettings.h"
#include "generator/resampler.h"
#include "generator/updatemanifest.h"
#include "platform/files.h"
#include "platform/replaceifchanged.h"
#include "testsupport.h"

namespace {

// A whole-second time that tests age files to; comparing a modification time with it exactly tells
// whether anything wrote the file since.
const QDateTime kLongAgo = QDateTime::fromSecsSinceEpoch(1'000'000'000, Qt::UTC);

// Sets a file's modification time far back, so that any write shows.
void Age(const QString& path) {
  // Opened ReadWrite because setFileTime works on an open file; a failed ASSERT here only returns
  // from Age, so the test is marked failed but its caller carries on.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
}

// In UTC like kLongAgo, so a failed comparison prints both times alike.
QDateTime Modified(const QString& path) {
  return QFileInfo(path).lastModified().toUTC();
}

// Shaping gets fixed values that Written records and the keep test then varies one field at a
// time.
class AnUpdateManifest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shaping.Version = QStringLiteral("1.8.2");
    Shaping.PhotoWidth = 640;
    Shaping.PhotoHeight = 480;
    Shaping.ThumbWidth = 100;
    Shaping.ThumbHeight = 75;
    Shaping.PhotoQuality = 85;
    Shaping.ThumbnailQuality = 65;
    // The current form; the earlier-version test asserts that bytes written from this shaping hold
    // "resampler": 2.
    Shaping.ResamplerForm = kResamplerForm;
    Source = Dir.filePath(QStringLiteral("source.jpg"));
    WriteBytes(Source, MakeJpeg(32, 24));
    // Web must exist before WriteAndRecord writes into it; with no manifest there, Read finds
    // none.
    QDir().mkpath(Web());
  }

  QString Web() const { return Dir.filePath(QStringLiteral("web")); }
  QString InWeb(const QString& name) const { return JoinFolder(Web(), name); }

  // Writes a file into web and records it as it stands.
  void WriteAndRecord(TUpdateManifest& manifest, const char* name, const QByteArray& bytes) {
    // Stamped after the write, so the record holds the bytes and time the file has now; if
    // StampFile gives nothing, the ASSERT leaves the file unrecorded and fails the test.
    WriteBytes(InWeb(QString::fromUtf8(name)), bytes);
    const std::optional<TFileRecord> stamp = StampFile(Web(), QString::fromUtf8(name));
    ASSERT_TRUE(stamp.has_value()) << name;
    manifest.RecordFile(*stamp);
  }

  // A run that wrote the stylesheet, the images of "harbour" from Source, turned right, and two
  // pages.
  TUpdateManifest Written() {
    // Each call rewrites the four files in web and stamps them again, so a fresh call always
    // matches the folder as it stands; the keep tests use this to reset between cases.
    TUpdateManifest manifest;
    manifest.Album = {QStringLiteral("0a1b2c"), QStringLiteral("/albums/harbour.alb"),
                      QStringLiteral("Harbour")};
    manifest.Shaping = Shaping;
    WriteAndRecord(manifest, "main.css", "css");
    // 11 and 5 are the byte counts of "photo bytes" and "thumb", which are written below as
    // harbour.jpg and harbour_small.jpg; the damage rows edit these numbers as photoBytes and
    // thumbnailBytes.
    manifest.RecordImage({QStringLiteral("harbour"), StampSource(Source), TRotation::Right, 11, 5});
    WriteAndRecord(manifest, "harbour.jpg", "photo bytes");
    WriteAndRecord(manifest, "harbour_small.jpg", "thumb");
    WriteAndRecord(manifest, "harbour.html", "page");
    WriteAndRecord(manifest, "index.html", "index");
    return manifest;
  }

  // Names stay in record order, so a comparison also checks the order the manifest keeps.
  static QStringList Names(const std::vector<TFileRecord>& files) {
    QStringList names;
    for (const TFileRecord& file : files) names << file.Name;
    return names;
  }

  QTemporaryDir Dir;
  TImageShaping Shaping;
  QString Source;
};

}  // namespace

TEST_F(AnUpdateManifest, readsBackWhatItWroteAndRewritesNothingUnchanged) {
  const TUpdateManifest manifest = Written();
  manifest.Write(Web());
  const QString path = InWeb(QString::fromUtf16(kUpdateManifestName));
  // Aged after the write, so the unchanged time after the second Write below shows that writing
  // equal bytes replaced nothing.
  Age(path);
  const std::optional<TUpdateManifest> read = TUpdateManifest::Read(Web());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Album, manifest.Album);
  EXPECT_EQ(read->Shaping, Shaping);
  EXPECT_EQ(Names(read->Files()), QStringList({"main.css", "harbour.jpg", "harbour_small.jpg",
                                               "harbour.html", "index.html"}));
  // Whole records are compared, not just names, so sizes and times survive the round trip.
  EXPECT_TRUE(read->Files() == manifest.Files());
  ASSERT_EQ(read->Images().size(), 1u);
  EXPECT_EQ(read->Images()[0], manifest.Images()[0]);
  // Equal bytes are what lets the second Write find nothing to replace.
  EXPECT_EQ(read->ToBytes(), manifest.ToBytes());
  read->Write(Web());
  EXPECT_EQ(Modified(path), kLongAgo);
}

TEST_F(AnUpdateManifest, countsAnyDamageAsNoManifest) {
  EXPECT_FALSE(TUpdateManifest::Read(Web()).has_value()) << "none written yet";
  const QByteArray good = Written().ToBytes();
  // Checks that the text to replace is in the good bytes, so a row whose edit no longer fits the
  // layout fails instead of testing an undamaged manifest; replace changes every occurrence.
  const auto edited = [&](const char* from, const char* to) {
    EXPECT_TRUE(good.contains(from)) << from;
    return QByteArray(good).replace(from, to);
  };
  // Each row damages one thing and leaves every other field as Written made it; rows such as the
  // name-alone one depend on the exact indentation ToBytes produces, which edited guards.
  const struct {
    const char* Name;
    QByteArray Bytes;
  } rows[] = {
      {"empty", ""},
      {"cut short", good.left(good.size() / 2)},
      {"not an object", "[1, 2, 3]"},
      {"another file's mark", edited("fotoloom-update", "something-else")},
      {"a later form", edited("\"form\": 2", "\"form\": 3")},
      // Form 1 listed bare names, some of files no run had written.
      {"the earlier form", edited("\"form\": 2", "\"form\": 1")},
      {"no album", edited("\"album\"", "\"albums\"")},
      {"an album identity that is no token",
       edited("\"identity\": \"0a1b2c\"", "\"identity\": \"a b\"")},
      {"an album without identity", edited("\"identity\": \"0a1b2c\"", "\"identity\": \"\"")},
      {"a file without its time", edited("\"modified\"", "\"changed\"")},
      {"a file listed twice", edited("\"name\": \"index.html\"", "\"name\": \"main.css\"")},
      {"a file given by its name alone",
       edited("{\n            \"bytes\"", "\"main.css\", {\"bytes\"")},
      {"a file name with a folder", edited("\"index.html\"", "\"../index.html\"")},
      {"a file name that is the folder's parent", edited("\"index.html\"", "\"..\"")},
      {"an absolute output name", edited("\"output\": \"harbour\"", "\"output\": \"/harbour\"")},
      {"the manifest listed as a product", edited("\"index.html\"", "\".fotoloom-manifest.json\"")},
      {"a size as text", edited("\"photoBytes\": 11", "\"photoBytes\": \"11\"")},
      {"a negative size", edited("\"photoBytes\": 11", "\"photoBytes\": -11")},
      {"a fractional size", edited("\"thumbnailBytes\": 5", "\"thumbnailBytes\": 5.5")},
      {"an unknown rotation", edited("\"right\"", "\"sideways\"")},
      {"a missing field", edited("\"upsizeSmallImages\": false", "\"upsize\": false")},
      {"a box of three", edited("\"quality\": [\n            85,", "\"quality\": [ 1, 85,")},
      {"a resampler form as text", edited("\"resampler\": 2", "\"resampler\": \"2\"")},
  };
  // Every row overwrites the same manifest file; the damaged bytes are printed on failure to show
  // what Read accepted.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    WriteBytes(InWeb(QString::fromUtf16(kUpdateManifestName)), row.Bytes);
    EXPECT_FALSE(TUpdateManifest::Read(Web()).has_value()) << row.Bytes.toStdString();
  }
  // The good bytes must still read after the rows, so the refusals came from the edits and not
  // from the folder or the path.
  WriteBytes(InWeb(QString::fromUtf16(kUpdateManifestName)), good);
  EXPECT_TRUE(TUpdateManifest::Read(Web()).has_value());
  // A file touched to a date before 1970 has a negative time; that is no damage.
  WriteBytes(InWeb(QString::fromUtf16(kUpdateManifestName)),
             QByteArray(good).replace("\"modified\": ", "\"modified\": -"));
  // Every "modified" value gets a minus sign at once, turning all recorded times negative.
  EXPECT_TRUE(TUpdateManifest::Read(Web()).has_value());
}

// The images of a file that ends early are marked so, and only they: the records of whole
// photographs stay as earlier versions wrote them.
TEST_F(AnUpdateManifest, marksOnlyTheImagesOfAFileThatEndsEarly) {
  TUpdateManifest manifest = Written();
  // The key itself is absent, not written as false, when no image ends early.
  EXPECT_FALSE(manifest.ToBytes().contains("endsEarly"));
  // The sixth field is the mark; 7 and 3 stand where harbour had its photo and thumbnail byte
  // counts, and no files of "cut" exist in web, yet Read accepts the record.
  manifest.RecordImage({QStringLiteral("cut"), StampSource(Source), TRotation::None, 7, 3, true});
  manifest.Write(Web());
  const QString path = InWeb(QString::fromUtf16(kUpdateManifestName));
  const QByteArray bytes = ReadWholeFile(path);
  // Exactly one record, cut's, carries the mark in the written text.
  EXPECT_EQ(bytes.count("\"endsEarly\": true"), 1);
  const std::optional<TUpdateManifest> read = TUpdateManifest::Read(Web());
  ASSERT_TRUE(read.has_value());
  EXPECT_FALSE(read->FindImage(QStringLiteral("harbour"))->EndsEarly);
  EXPECT_TRUE(read->FindImage(QStringLiteral("cut"))->EndsEarly);
  // Reading and writing again gives the same bytes, the mark included.
  EXPECT_EQ(read->ToBytes(), bytes);

  WriteBytes(path, QByteArray(bytes).replace("\"endsEarly\": true", "\"endsEarly\": \"yes\""));
  EXPECT_FALSE(TUpdateManifest::Read(Web()).has_value()) << "a mark that is no boolean";
}

TEST_F(AnUpdateManifest, keepsImagesOnlyWhileEveryInputAndBothFilesAreAsRecorded) {
  const TUpdateManifest previous = Written();
  const QString harbour = QStringLiteral("harbour");
  // The baseline: the recorded shaping, name, source stamp and rotation, with web as Written left
  // it, keep the images.
  EXPECT_TRUE(
      ImagesUnchanged(previous, Shaping, harbour, StampSource(Source), TRotation::Right, Web()));

  // Copies the fixture shaping and applies one change, so each line below tests that a single
  // field alone refuses the images.
  const auto differentShaping = [&](auto change) {
    TImageShaping shaping = Shaping;
    change(shaping);
    return ImagesUnchanged(previous, shaping, harbour, StampSource(Source), TRotation::Right,
                           Web());
  };
  EXPECT_FALSE(differentShaping([](TImageShaping& s) { s.Version = QStringLiteral("1.9"); }));
  EXPECT_FALSE(differentShaping([](TImageShaping& s) { s.PhotoWidth = 800; }));
  EXPECT_FALSE(differentShaping([](TImageShaping& s) { s.ThumbHeight = 60; }));
  EXPECT_FALSE(differentShaping([](TImageShaping& s) { s.PhotoQuality = 90; }));
  EXPECT_FALSE(differentShaping([](TImageShaping& s) { s.PhotoSize = TPhotoSize::Original; }));
  EXPECT_FALSE(differentShaping([](TImageShaping& s) { s.LargePortraitResize = true; }));
  EXPECT_FALSE(differentShaping([](TImageShaping& s) { s.UpsizeSmallImages = true; }));
  // Incrementing gives a form the record never held, whatever the current form is.
  EXPECT_FALSE(differentShaping([](TImageShaping& s) { ++s.ResamplerForm; }));

  // Left against the recorded Right.
  EXPECT_FALSE(
      ImagesUnchanged(previous, Shaping, harbour, StampSource(Source), TRotation::Left, Web()));
  EXPECT_FALSE(ImagesUnchanged(previous, Shaping, QStringLiteral("pier"), StampSource(Source),
                               TRotation::Right, Web()));
  // Everything StampSource gave except the path, so the path alone is what differs.
  TSourceStamp other = StampSource(Source);
  other.Path = Dir.filePath(QStringLiteral("other.jpg"));
  EXPECT_FALSE(ImagesUnchanged(previous, Shaping, harbour, other, TRotation::Right, Web()));
  // A source that does not exist still yields a stamp, and it matches no record.
  EXPECT_FALSE(ImagesUnchanged(previous, Shaping, harbour, StampSource(Dir.filePath("gone.jpg")),
                               TRotation::Right, Web()));

  // The source touched, then rewritten with other bytes.
  Age(Source);
  // After Age, only the source's time differs from the stamp Written took; its bytes are
  // unchanged, and that alone refuses the images.
  EXPECT_FALSE(
      ImagesUnchanged(previous, Shaping, harbour, StampSource(Source), TRotation::Right, Web()));
  // A new record of the aged source, so the rewrite below is judged against a stamp that matched
  // until then.
  const TUpdateManifest touched = Written();
  WriteBytes(Source, MakeJpeg(40, 24));
  EXPECT_FALSE(
      ImagesUnchanged(touched, Shaping, harbour, StampSource(Source), TRotation::Right, Web()));

  // The files in the folder: changed, touched, gone, or a link where the file was; each against
  // a record of the files as they stood just before.
  const auto keptBy = [&](const TUpdateManifest& record) {
    // Only the record varies; the inputs are the fixture's, so any refusal comes from the files in
    // web.
    return ImagesUnchanged(record, Shaping, harbour, StampSource(Source), TRotation::Right, Web());
  };
  // Each case starts from a fresh Written, which rewrites and restamps the files and so undoes the
  // previous case.
  TUpdateManifest record = Written();
  EXPECT_TRUE(keptBy(record));
  // 16 bytes where 5 were recorded.
  WriteBytes(InWeb(QStringLiteral("harbour_small.jpg")), "thumbnail edited");
  EXPECT_FALSE(keptBy(record));
  record = Written();
  // Bytes untouched; only the time goes back.
  Age(InWeb(QStringLiteral("harbour_small.jpg")));
  EXPECT_FALSE(keptBy(record));
  record = Written();
  QFile::remove(InWeb(QStringLiteral("harbour.jpg")));
  EXPECT_FALSE(keptBy(record));
  record = Written();
  // The same bytes harbour.jpg held, so only its being a link can tell the difference.
  WriteBytes(Dir.filePath(QStringLiteral("elsewhere.jpg")), "photo bytes");
  QFile::remove(InWeb(QStringLiteral("harbour.jpg")));
  ASSERT_TRUE(QFile::link(Dir.filePath(QStringLiteral("elsewhere.jpg")),
                          InWeb(QStringLiteral("harbour.jpg"))));
  EXPECT_FALSE(keptBy(record));
}

// Versions before the resampler's form was recorded wrote no "resampler"; their images came
// from form 1, and a run of today's form makes them again rather than keep them.
TEST_F(AnUpdateManifest, readsAnEarlierVersionsManifestAsMadeByTheFirstResampler) {
  const QByteArray bytes = Written().ToBytes();
  // The edit below removes this text with its comma, leaving valid JSON without the key; the
  // assert stops that edit from silently doing nothing.
  ASSERT_TRUE(bytes.contains("\"resampler\": 2,"));
  WriteBytes(InWeb(QString::fromUtf16(kUpdateManifestName)),
             QByteArray(bytes).replace("\"resampler\": 2,", ""));
  const std::optional<TUpdateManifest> read = TUpdateManifest::Read(Web());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Shaping.ResamplerForm, 1);
  const QString harbour = QStringLiteral("harbour");
  // The current shaping carries kResamplerForm, not the form 1 that was read.
  EXPECT_FALSE(
      ImagesUnchanged(*read, Shaping, harbour, StampSource(Source), TRotation::Right, Web()));
  TImageShaping firstForm = Shaping;
  firstForm.ResamplerForm = 1;
  EXPECT_TRUE(
      ImagesUnchanged(*read, firstForm, harbour, StampSource(Source), TRotation::Right, Web()));
}

TEST_F(AnUpdateManifest, removesOnlyWhatAnEarlierRunMadeAndThisOneDoesNot) {
  const TUpdateManifest previous = Written();
  TUpdateManifest current;
  current.RecordFile(*previous.FindFile(QStringLiteral("main.css")));
  current.RecordFile(*previous.FindFile(QStringLiteral("index.html")));
  // Files that are only in previous, in previous's order; main.css and index.html are in both and
  // stay off the list.
  EXPECT_EQ(Names(FilesNoLongerProduced(previous, current)),
            QStringList({"harbour.jpg", "harbour_small.jpg", "harbour.html"}));
}

// Whatever the record says, a file goes only while it stands exactly as written; anything the
// user did to it since makes it theirs, and they are told once.
TEST_F(AnUpdateManifest, removesARecordedFileOnlyWhileItStandsAsWritten) {
  // Change leaves the written file in one state a user might produce; Removed and Warning are what
  // RemoveRecordedFiles must then report.
  struct TCase {
    const char* Name;
    void (*Change)(const QString& path);
    bool Removed;
    QString Warning;
  };
  const TCase cases[] = {
      {"as written", [](const QString&) {}, true, {}},
      {"gone already", [](const QString& path) { QFile::remove(path); }, false, {}},
      {"rewritten", [](const QString& path) { WriteBytes(path, "the user's own page"); }, false,
       QStringLiteral("kept page.html: changed since Fotoloom wrote it")},
      {"touched", [](const QString& path) { Age(path); }, false,
       QStringLiteral("kept page.html: changed since Fotoloom wrote it")},
      {"replaced by a link",
       [](const QString& path) {
         const QString target = path + QStringLiteral(".target");
         ASSERT_TRUE(QFile::rename(path, target));
         ASSERT_TRUE(QFile::link(target, path));
       },
       false, QStringLiteral("kept page.html: changed since Fotoloom wrote it")},
      {"replaced by a folder",
       [](const QString& path) {
         QFile::remove(path);
         QDir().mkpath(path);
       },
       false, QStringLiteral("kept page.html: changed since Fotoloom wrote it")},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // Each case starts from an empty web folder, since the link and folder cases leave entries
    // behind.
    QDir(Web()).removeRecursively();
    QDir().mkpath(Web());
    const QString path = InWeb(QStringLiteral("page.html"));
    WriteBytes(path, "page");
    // Stamped before the change, as a manifest written by the run would hold it.
    const TFileRecord record = *StampFile(Web(), QStringLiteral("page.html"));
    row.Change(path);
    const QFileInfo before(path);
    const TRemoval removal = RemoveRecordedFiles(Web(), {record});
    EXPECT_EQ(removal.Removed, row.Removed ? QStringList{"page.html"} : QStringList{});
    EXPECT_EQ(removal.Warnings, row.Warning.isEmpty() ? QStringList{} : QStringList{row.Warning});
    // Keeping a changed file counts as a warning, never as a failed removal.
    EXPECT_TRUE(removal.Failed.empty());
    // A removed file leaves no entry; a kept one leaves what the change made, and isSymLink counts
    // a link whatever its target.
    EXPECT_EQ(QFileInfo::exists(path) || QFileInfo(path).isSymLink(),
              !row.Removed && before.exists());
  }

  // Names from elsewhere are passed over, recorded as they may be.
  WriteBytes(Dir.filePath(QStringLiteral("outside.txt")), "x");
  // Stamped where it really lies, then named from web's side, so the name alone keeps it from
  // being removed.
  TFileRecord outside = *StampFile(Dir.path(), QStringLiteral("outside.txt"));
  outside.Name = QStringLiteral("../outside.txt");
  EXPECT_EQ(RemoveRecordedFiles(Web(), {outside, {QStringLiteral(".."), 0, 0}}).Removed,
            QStringList());
  EXPECT_TRUE(QFileInfo::exists(Dir.filePath(QStringLiteral("outside.txt"))));
}

TEST_F(AnUpdateManifest, reportsAFileItCannotRemoveAndKeepsItsRecord) {
  const QString path = InWeb(QStringLiteral("index2.html"));
  WriteBytes(path, "page");
  const TFileRecord record = *StampFile(Web(), QStringLiteral("index2.html"));
  // Kept alive across the removal below; where the file system cannot mark the file, the test is
  // skipped rather than failed.
  const TImmutableFile immutable(path);
  if (!immutable.IsImmutable()) GTEST_SKIP() << "files cannot be made immutable here";
  const TRemoval removal = RemoveRecordedFiles(Web(), {record});
  EXPECT_EQ(removal.Removed, QStringList());
  ASSERT_EQ(removal.Failed.size(), 1U);
  // The record comes back whole in Failed, so it can be recorded again for the next run.
  EXPECT_EQ(removal.Failed[0], record);
  // The warning carries the system's reason for the refusal.
  EXPECT_EQ(removal.Warnings,
            QStringList{QStringLiteral("cannot remove index2.html: Operation not permitted; the "
                                       "next run tries again")});
}

TEST_F(AnUpdateManifest, takesItsShapingFromTheSettings) {
  TAlbumSettings settings;
  settings.SetPhotoSize(TPhotoSize::Large);
  TGlobalSettings global;
  global.UpsizeSmallImages = true;
  // The last argument comes back as ThumbnailQuality.
  const TImageShaping shaping = ImageShapingOf(settings, global, 85, 65);
  EXPECT_EQ(shaping.Version, "1.8.2");
  EXPECT_EQ(shaping.PhotoSize, TPhotoSize::Large);
  // The Large photo size gives a width of 800.
  EXPECT_EQ(shaping.PhotoWidth, 800);
  EXPECT_EQ(shaping.ThumbWidth, settings.ThumbWidth);
  EXPECT_EQ(shaping.ThumbnailQuality, 65);
  EXPECT_TRUE(shaping.UpsizeSmallImages);
  // Set in neither settings object, so it stays false.
  EXPECT_FALSE(shaping.LargePortraitResize);
  EXPECT_EQ(shaping.ResamplerForm, kResamplerForm);
}

TEST(AFileWrite, leavesAFileThatHoldsTheBytesAndItsTimeAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("index.html"));
  // ReplaceFileIfChanged returns whether it wrote.
  EXPECT_TRUE(ReplaceFileIfChanged(path, "page"));
  Age(path);
  // Aged, then given the same bytes: nothing is written and the old time stays.
  EXPECT_FALSE(ReplaceFileIfChanged(path, "page"));
  EXPECT_EQ(Modified(path), kLongAgo);
  EXPECT_TRUE(ReplaceFileIfChanged(path, "page 2"));
  EXPECT_EQ(ReadWholeFile(path), "page 2");
  // Lines are written with CRLF endings, so {"a"} becomes the three bytes checked below.
  EXPECT_TRUE(ReplaceTextFileIfChanged(path, {QStringLiteral("a")}));
  Age(path);
  EXPECT_FALSE(ReplaceTextFileIfChanged(path, {QStringLiteral("a")}));
  EXPECT_EQ(ReadWholeFile(path), "a\r\n");

  // A link holding the same bytes is still replaced, and what it pointed to stays.
  const QString target = dir.filePath(QStringLiteral("target.html"));
  WriteBytes(target, "page");
  const QString link = dir.filePath(QStringLiteral("link.html"));
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_TRUE(ReplaceFileIfChanged(link, "page"));
  // The link itself is replaced by a regular file rather than written through.
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadWholeFile(target), "page");
}
