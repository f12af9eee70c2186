#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "album/albumsettings.h"
#include "album/globalsettings.h"
#include "generator/updatemanifest.h"
#include "platform/files.h"
#include "platform/replaceifchanged.h"
#include "testsupport.h"

namespace {

const QDateTime kLongAgo = QDateTime::fromSecsSinceEpoch(1'000'000'000, Qt::UTC);

// Sets a file's modification time far back, so that any write shows.
void Age(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
}

QDateTime Modified(const QString& path) {
  return QFileInfo(path).lastModified().toUTC();
}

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
    Source = Dir.filePath(QStringLiteral("source.jpg"));
    WriteBytes(Source, MakeJpeg(32, 24));
    QDir().mkpath(Web());
  }

  QString Web() const { return Dir.filePath(QStringLiteral("web")); }
  QString InWeb(const QString& name) const { return JoinFolder(Web(), name); }

  // A run that wrote the images of "harbour" from Source, turned right, and two pages.
  TUpdateManifest Written() {
    WriteBytes(InWeb(QStringLiteral("harbour.jpg")), "photo bytes");
    WriteBytes(InWeb(QStringLiteral("harbour_small.jpg")), "thumb");
    TUpdateManifest manifest;
    manifest.Shaping = Shaping;
    manifest.RecordFile(QStringLiteral("main.css"));
    manifest.RecordImage({QStringLiteral("harbour"), StampSource(Source), TRotation::Right, 11, 5});
    manifest.RecordFile(QStringLiteral("harbour.html"));
    manifest.RecordFile(QStringLiteral("index.html"));
    return manifest;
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
  Age(path);
  const std::optional<TUpdateManifest> read = TUpdateManifest::Read(Web());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Shaping, Shaping);
  EXPECT_EQ(read->Files(), QStringList({"main.css", "harbour.jpg", "harbour_small.jpg",
                                        "harbour.html", "index.html"}));
  ASSERT_EQ(read->Images().size(), 1u);
  EXPECT_EQ(read->Images()[0], manifest.Images()[0]);
  EXPECT_EQ(read->ToBytes(), manifest.ToBytes());
  read->Write(Web());
  EXPECT_EQ(Modified(path), kLongAgo);
}

TEST_F(AnUpdateManifest, countsAnyDamageAsNoManifest) {
  EXPECT_FALSE(TUpdateManifest::Read(Web()).has_value()) << "none written yet";
  const QByteArray good = Written().ToBytes();
  const auto edited = [&](const char* from, const char* to) {
    EXPECT_TRUE(good.contains(from)) << from;
    return QByteArray(good).replace(from, to);
  };
  const struct {
    const char* Name;
    QByteArray Bytes;
  } rows[] = {
      {"empty", ""},
      {"cut short", good.left(good.size() / 2)},
      {"not an object", "[1, 2, 3]"},
      {"another file's mark", edited("fotoloom-update", "something-else")},
      {"a later form", edited("\"form\": 1", "\"form\": 2")},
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
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    WriteBytes(InWeb(QString::fromUtf16(kUpdateManifestName)), row.Bytes);
    EXPECT_FALSE(TUpdateManifest::Read(Web()).has_value()) << row.Bytes.toStdString();
  }
  WriteBytes(InWeb(QString::fromUtf16(kUpdateManifestName)), good);
  EXPECT_TRUE(TUpdateManifest::Read(Web()).has_value());
}

TEST_F(AnUpdateManifest, keepsImagesOnlyWhileEveryInputAndBothFilesAreAsRecorded) {
  const TUpdateManifest previous = Written();
  const QString harbour = QStringLiteral("harbour");
  EXPECT_TRUE(
      ImagesUnchanged(previous, Shaping, harbour, StampSource(Source), TRotation::Right, Web()));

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

  EXPECT_FALSE(
      ImagesUnchanged(previous, Shaping, harbour, StampSource(Source), TRotation::Left, Web()));
  EXPECT_FALSE(ImagesUnchanged(previous, Shaping, QStringLiteral("pier"), StampSource(Source),
                               TRotation::Right, Web()));
  TSourceStamp other = StampSource(Source);
  other.Path = Dir.filePath(QStringLiteral("other.jpg"));
  EXPECT_FALSE(ImagesUnchanged(previous, Shaping, harbour, other, TRotation::Right, Web()));
  EXPECT_FALSE(ImagesUnchanged(previous, Shaping, harbour, StampSource(Dir.filePath("gone.jpg")),
                               TRotation::Right, Web()));

  // The source touched, then rewritten with other bytes.
  Age(Source);
  EXPECT_FALSE(
      ImagesUnchanged(previous, Shaping, harbour, StampSource(Source), TRotation::Right, Web()));
  const TUpdateManifest touched = Written();
  WriteBytes(Source, MakeJpeg(40, 24));
  EXPECT_FALSE(
      ImagesUnchanged(touched, Shaping, harbour, StampSource(Source), TRotation::Right, Web()));

  // The files in the folder: changed, gone, or a link where the file was.
  const TUpdateManifest current = Written();
  const auto filesKept = [&] {
    return ImagesUnchanged(current, Shaping, harbour, StampSource(Source), TRotation::Right, Web());
  };
  EXPECT_TRUE(filesKept());
  WriteBytes(InWeb(QStringLiteral("harbour_small.jpg")), "thumbnail edited");
  EXPECT_FALSE(filesKept());
  WriteBytes(InWeb(QStringLiteral("harbour_small.jpg")), "thumb");
  QFile::remove(InWeb(QStringLiteral("harbour.jpg")));
  EXPECT_FALSE(filesKept());
  WriteBytes(Dir.filePath(QStringLiteral("elsewhere.jpg")), "photo bytes");
  ASSERT_TRUE(QFile::link(Dir.filePath(QStringLiteral("elsewhere.jpg")),
                          InWeb(QStringLiteral("harbour.jpg"))));
  EXPECT_FALSE(filesKept());
}

TEST_F(AnUpdateManifest, removesOnlyWhatAnEarlierRunMadeAndThisOneDoesNot) {
  const TUpdateManifest previous = Written();
  for (const char* name : {"main.css", "harbour.html", "index.html", "mine.txt"})
    WriteBytes(InWeb(QString::fromUtf8(name)), "x");
  TUpdateManifest current;
  current.RecordFile(QStringLiteral("main.css"));
  current.RecordFile(QStringLiteral("index.html"));
  const QStringList gone = FilesNoLongerProduced(previous, current);
  EXPECT_EQ(gone, QStringList({"harbour.jpg", "harbour_small.jpg", "harbour.html"}));

  // A folder where a file was, and a name from elsewhere, are left alone.
  QFile::remove(InWeb(QStringLiteral("harbour.html")));
  QDir().mkpath(InWeb(QStringLiteral("harbour.html")));
  WriteBytes(Dir.filePath(QStringLiteral("outside.txt")), "x");
  EXPECT_EQ(RemoveFiles(Web(), gone + QStringList{"../outside.txt", ".."}),
            QStringList({"harbour.jpg", "harbour_small.jpg"}));
  EXPECT_TRUE(QFileInfo(Dir.filePath(QStringLiteral("outside.txt"))).exists());
  EXPECT_TRUE(QFileInfo(InWeb(QStringLiteral("harbour.html"))).isDir());
  EXPECT_EQ(QDir(Web()).entryList(QDir::Files, QDir::Name),
            QStringList({"index.html", "main.css", "mine.txt"}));
}

TEST_F(AnUpdateManifest, takesItsShapingFromTheSettings) {
  TAlbumSettings settings;
  settings.SetPhotoSize(TPhotoSize::Large);
  TGlobalSettings global;
  global.UpsizeSmallImages = true;
  const TImageShaping shaping = ImageShapingOf(settings, global, 85, 65);
  EXPECT_EQ(shaping.Version, "1.8.2");
  EXPECT_EQ(shaping.PhotoSize, TPhotoSize::Large);
  EXPECT_EQ(shaping.PhotoWidth, 800);
  EXPECT_EQ(shaping.ThumbWidth, settings.ThumbWidth);
  EXPECT_EQ(shaping.ThumbnailQuality, 65);
  EXPECT_TRUE(shaping.UpsizeSmallImages);
  EXPECT_FALSE(shaping.LargePortraitResize);
}

TEST(AFileWrite, leavesAFileThatHoldsTheBytesAndItsTimeAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("index.html"));
  EXPECT_TRUE(ReplaceFileIfChanged(path, "page"));
  Age(path);
  EXPECT_FALSE(ReplaceFileIfChanged(path, "page"));
  EXPECT_EQ(Modified(path), kLongAgo);
  EXPECT_TRUE(ReplaceFileIfChanged(path, "page 2"));
  EXPECT_EQ(ReadWholeFile(path), "page 2");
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
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadWholeFile(target), "page");
}
