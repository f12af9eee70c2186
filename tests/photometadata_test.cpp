/*
 * Tests how TPhotoMetadata reads EXIF dates and descriptions, IPTC text and XMP fields from image
 * files, and how it judges whether a caption is only camera boilerplate. The fixture writes
 * synthetic JPEGs into a temporary directory with WriteFixtureJpeg. The corpus tests read real and
 * malformed files and, through TPhotograph::SetFileName, check which titles and captions reach a
 * photograph. One TPhotoMetadata is often reused across ReadFile calls, so the tests also pin down
 * that each read replaces what the previous one found.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "album/photograph.h"
#include "album/photometadata.h"
#include "testsupport.h"

namespace {

// Gives each test its own temporary directory, removed along with the fixture, so file names may
// repeat between tests.
class AMetadataHolder : public ::testing::Test {
 protected:
  // Writes a synthetic JPEG carrying the given metadata under name in the temporary directory and
  // returns its full path for ReadFile.
  QString Write(const char* name, const FixtureMetadata& metadata) {
    const QString path = Dir.filePath(QString::fromUtf8(name));
    WriteFixtureJpeg(path, metadata);
    return path;
  }
  QTemporaryDir Dir;
};

}  // namespace

// DateTimeOriginal wins when both tags exist; DateTime is used only when the original is absent.
TEST_F(AMetadataHolder, prefersDateTimeOriginalAndFallsBackToDateTime) {
  TPhotoMetadata metadata;
  metadata.ReadFile(Write(
      "both.jpg", {.DateTime = "2005:01:02 03:04:05", .DateTimeOriginal = "2004:12:31 23:59:59"}));
  EXPECT_TRUE(metadata.HasExif());
  EXPECT_EQ(metadata.ExifDateTime(), "2004:12:31 23:59:59");

  metadata.ReadFile(Write("only.jpg", {.DateTime = "2005:01:02 03:04:05"}));
  EXPECT_EQ(metadata.ExifDateTime(), "2005:01:02 03:04:05");

  // A file forced to have EXIF but no date still reports HasExif, and the date comes back as an
  // empty string.
  metadata.ReadFile(Write("none.jpg", {.ForceExif = true}));
  EXPECT_TRUE(metadata.HasExif());
  EXPECT_EQ(metadata.ExifDateTime(), "");

  // The date is cut to 20 characters: the 19 of the timestamp plus the space after it, so the
  // trailing words go but that space stays.
  metadata.ReadFile(Write("long.jpg", {.DateTime = "2004:12:31 23:59:59 and more"}));
  EXPECT_EQ(metadata.ExifDateTime(), "2004:12:31 23:59:59 ");
}

// The same bytes are read under photo.JPG but ignored under photo.jpg.bak, so the reader is picked
// by the last extension with letter case ignored. The lowercase tag name shows that IptcTag finds
// names regardless of case.
TEST_F(AMetadataHolder, choosesTheReaderByExtensionIgnoringCase) {
  const QString path =
      Write("photo.JPG", {.DateTime = "2005:01:02 03:04:05", .HasIptc = true, .Headline = "Hello"});
  TPhotoMetadata metadata;
  metadata.ReadFile(path);
  EXPECT_TRUE(metadata.HasExif());
  EXPECT_TRUE(metadata.HasIptc());
  EXPECT_EQ(metadata.IptcTag(QStringLiteral("imageheadline")), "Hello");

  const QString renamed = Dir.filePath(QStringLiteral("photo.jpg.bak"));
  ASSERT_TRUE(QFile::copy(path, renamed));
  metadata.ReadFile(renamed);
  EXPECT_FALSE(metadata.HasExif());
  EXPECT_FALSE(metadata.HasIptc());
}

// Undeclared text is decoded as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise, as the
// euro-sign row shows. A declared UTF-8 character set is honoured.
TEST_F(AMetadataHolder, decodesIptcTextAsUtf8OrElseWindows1252) {
  struct Row {
    const char* name;
    QByteArray bytes;
    bool declaredUtf8;
    QString expected;
  };
  const Row rows[] = {
      {"valid UTF-8 without declaration", "Caf\xC3\xA9", false, QStringLiteral(u"Café")},
      {"Latin-1 bytes",
       "Stra\xDF"
       "e in M\xFCnchen",
       false, QStringLiteral(u"Straße in München")},
      {"Windows-1252 euro sign", "\x80 5", false, QStringLiteral(u"€ 5")},
      {"declared UTF-8", "\xE2\x80\x93 \xE6\x97\xA5", true, QStringLiteral(u"– 日")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh reader per row, and the same file name rewritten each time, so no row can see
    // another row's headline.
    TPhotoMetadata metadata;
    metadata.ReadFile(
        Write("iptc.jpg",
              {.HasIptc = true, .Headline = row.bytes, .Utf8CharacterSet = row.declaredUtf8}));
    EXPECT_EQ(metadata.IptcTag(QStringLiteral("ImageHeadline")), row.expected);
  }
}

TEST_F(AMetadataHolder, readsXmpTitleAndDescriptionAndTheExifDescription) {
  TPhotoMetadata metadata;
  // The EXIF description carries leading blanks and a trailing tab and blank, to show that they
  // are trimmed.
  metadata.ReadFile(Write("all.jpg", {.ImageDescription = "  Pier at dusk\t ",
                                      .XmpTitle = " Harbour ",
                                      .XmpDescription = "Line 1\nLine 2"}));
  EXPECT_TRUE(metadata.HasExif());
  EXPECT_FALSE(metadata.HasIptc());
  // Camera padding goes; XMP is as written.
  EXPECT_EQ(metadata.ExifImageDescription(), "Pier at dusk");
  EXPECT_EQ(metadata.XmpTitle(), " Harbour ");
  EXPECT_EQ(metadata.XmpDescription(), "Line 1\nLine 2");

  // Reading another file forgets them.
  metadata.ReadFile(Write("none.jpg", {.ForceExif = true}));
  EXPECT_EQ(metadata.ExifImageDescription(), "");
  EXPECT_EQ(metadata.XmpTitle(), "");
  EXPECT_EQ(metadata.XmpDescription(), "");
}

// camera has an EXIF make and model and plain has neither. The generic rows must give the same
// answer for both, while the rows naming the camera match only for camera.
TEST_F(AMetadataHolder, tellsCameraBoilerplateFromACaption) {
  TPhotoMetadata camera;
  // The make is padded with blanks, so matching against it has to trim.
  camera.ReadFile(Write("camera.jpg", {.CameraMake = "WWL     ", .CameraModel = "ION230"}));
  TPhotoMetadata plain;
  plain.ReadFile(Write("plain.jpg", {}));
  struct Row {
    const char* name;
    QString text;
    bool boilerplate;
  };
  // Only whole-text matches count. Blank or NUL-only text is boilerplate, and known camera strings
  // match with case and trailing padding ignored, but any extra word turns the text into a
  // caption.
  const Row rows[] = {
      {"empty", QString(), true},
      {"blanks and NULs", QStringLiteral("   \t").append(QChar(0)), true},
      {"Olympus, padded", QStringLiteral("OLYMPUS DIGITAL CAMERA         "), true},
      {"letter case ignored", QStringLiteral("olympus digital camera"), true},
      {"Sony", QStringLiteral("SONY DSC"), true},
      {"Android", QStringLiteral("Exif_JPEG_PICTURE"), true},
      {"a model name that is not the camera's", QStringLiteral("SONY DSC-RX100"), false},
      {"a caption naming a camera", QStringLiteral("My new digital camera"), false},
      {"a caption starting like boilerplate", QStringLiteral("SONY DSC at the lake"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(camera.IsCameraBoilerplate(row.text), row.boilerplate);
    EXPECT_EQ(plain.IsCameraBoilerplate(row.text), row.boilerplate);
  }
  // The camera naming itself says nothing either; another camera's name may be a caption.
  const Row own[] = {
      {"its make", QStringLiteral("WWL"), true},
      {"its model", QStringLiteral(" ion230 "), true},
      {"both", QStringLiteral("WWL ION230"), true},
      {"more than its name", QStringLiteral("WWL on the beach"), false},
  };
  for (const Row& row : own) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(camera.IsCameraBoilerplate(row.text), row.boilerplate);
    // Without a make or model in the file, the camera's own name is an ordinary caption.
    EXPECT_FALSE(plain.IsCameraBoilerplate(row.text));
  }
}

// A text file named .jpg and a file that does not exist both leave the reader with nothing rather
// than failing.
TEST_F(AMetadataHolder, readsNothingFromFilesThatAreNotWhatTheyClaim) {
  TPhotoMetadata metadata;
  const QString text = Dir.filePath(QStringLiteral("text.jpg"));
  WriteBytes(text, "This is not a photograph at all.");
  metadata.ReadFile(text);
  EXPECT_FALSE(metadata.HasExif());
  metadata.ReadFile(Dir.filePath(QStringLiteral("absent.tif")));
  EXPECT_FALSE(metadata.HasExif());
  EXPECT_FALSE(metadata.HasIptc());
}

namespace {

// Reads expected.json as an array. An unreadable file, or text that is not a JSON array, yields an
// empty array, which the caller's ASSERT_FALSE turns into a failure.
QJsonArray ExpectedMetadata(const QString& dir) {
  QFile file(dir + QStringLiteral("/expected.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).array();
}

}  // namespace

// Real files from several cameras and editors, with values read by two independent tools.
TEST(TheMetadataCorpus, givesTheKnownDatesTitlesAndCaptions) {
  FOTOLOOM_REQUIRE_CORPUS(dir, "metadata");
  const QJsonArray expected = ExpectedMetadata(dir);
  ASSERT_FALSE(expected.isEmpty());
  for (const QJsonValue& value : expected) {
    const QJsonObject row = value.toObject();
    const QString name = row[QStringLiteral("file")].toString();
    SCOPED_TRACE(name.toStdString());
    TPhotograph photograph;
    // The preset title shows whether reading the file replaced it; a file without IPTC must leave
    // it as typed.
    photograph.Title = QStringLiteral("typed");
    // SetFileName reads the file's metadata, which Metadata() then exposes and which fills Title
    // and Caption.
    photograph.SetFileName(dir + u'/' + name);
    const TPhotoMetadata& metadata = photograph.Metadata();
    EXPECT_EQ(metadata.HasExif(), row[QStringLiteral("has_exif")].toBool());
    EXPECT_EQ(metadata.HasIptc(), row[QStringLiteral("has_iptc")].toBool());
    if (metadata.HasExif()) {
      EXPECT_EQ(metadata.ExifDateTime(), row[QStringLiteral("exif_datetime_expected")].toString());
    }
    if (!row[QStringLiteral("has_iptc")].toBool()) {
      EXPECT_EQ(photograph.Title, "typed");
      continue;
    }
    // Expected texts are stored as hex so the JSON keeps the raw bytes, whatever their encoding.
    const QByteArray titleHex = row[QStringLiteral("title_expected_hex")].toString().toLatin1();
    const QByteArray captionHex = row[QStringLiteral("caption_expected_hex")].toString().toLatin1();
    // Latin-1 samples are compared after our Windows-1252 fallback.
    auto decode = [](const QByteArray& hex) {
      // Decodes as UTF-8 and, on any decoding error, falls back to Latin-1 with only U+0080
      // remapped to the euro sign, matching the reader's Windows-1252 fallback for that byte.
      const QByteArray bytes = QByteArray::fromHex(hex);
      QStringDecoder utf8(QStringDecoder::Utf8);
      const QString text = utf8.decode(bytes);
      return utf8.hasError() ? QString::fromLatin1(bytes).replace(QChar(0x80), QChar(0x20AC))
                             : text;
    };
    EXPECT_EQ(photograph.Title, decode(titleHex));
    EXPECT_EQ(photograph.Caption, decode(captionHex));
  }
}

// Real files whose titles and captions stand in XMP or EXIF, or whose EXIF description is a
// camera's boilerplate.
TEST(TheCorpus, givesCaptionsFromXmpAndExifButNotFromCameraBoilerplate) {
  // CorpusFolder gives an empty path for an absent folder, and then the whole test is skipped.
  const QString photos = CorpusFolder("photos");
  const QString metadata = CorpusFolder("metadata");
  if (photos.isEmpty() || metadata.isEmpty()) GTEST_SKIP() << "the test corpus is not present";
  struct Row {
    QString file;
    QString title;    // "typed" when the file gives none
    QString caption;  // likewise
  };
  const Row rows[] = {
      {photos + "/es_42_IndexError.jpg", "typed", "typed"},          // "OLYMPUS DIGITAL CAMERA"
      {photos + "/es_WWL_(Polaroid)_ION230.jpg", "typed", "typed"},  // its make, "WWL"
      {photos + "/es_DSCN0010.jpg", "typed", "typed"},               // blanks
      {photos + "/es_33-type_error.jpg", "typed", "El cielo sobre Berlin (Heaven above Berlin)"},
      {metadata + "/exiv2-smiley1.jpg", "GreeenDude", "yelimS green faced dude (iptc caption)"},
      {metadata + "/et-GE.jpg", "typed", "typed"},  // "GE DIGITAL CAMERA"
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file.toStdString());
    TPhotograph photograph;
    // Both fields start as typed, so each row can show which fields the file left untouched.
    photograph.Title = QStringLiteral("typed");
    photograph.Caption = QStringLiteral("typed");
    photograph.SetFileName(row.file);
    EXPECT_EQ(photograph.Title, row.title);
    EXPECT_EQ(photograph.Caption, row.caption);
  }
}

TEST(TheMalformedCorpus, neverCrashesOrThrowsTheReader) {
  FOTOLOOM_REQUIRE_CORPUS(dir, "malformed");
  const QStringList files = QDir(dir).entryList(QDir::Files, QDir::Name);
  // More than 50 files are required, so an emptied corpus fails instead of passing with nothing
  // read.
  ASSERT_GT(files.size(), 50);
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    TPhotoMetadata metadata;
    // No read may throw, and any date that is kept stays within the 20-character cut.
    EXPECT_NO_THROW(metadata.ReadFile(dir + u'/' + name));
    if (metadata.HasExif()) {
      EXPECT_LE(metadata.ExifDateTime().size(), 20);
    }
  }
}

// Malformed files whose outcome is decided: what the reader keeps, and the places where Exiv2's
// reading stays short of the "keep what was read before the fault" rule.
TEST(TheMalformedCorpus, givesTheDecidedReadings) {
  FOTOLOOM_REQUIRE_CORPUS(dir, "malformed");
  struct Row {
    const char* file;
    bool hasExif;
    const char* date;
    bool hasIptc;
    const char* headline;
  };
  // Each row fixes a kept result. An over-long date is cut to 20 characters, an oversized count
  // still leaves the date readable, and of two APP13 segments the first headline is the one read.
  const Row rows[] = {
      {"syn-exif-dto-64-chars.jpg", true, "2004:12:31 23:59:59 ", false, ""},
      {"syn-exif-dto-count-0xffffffff.jpg", true, "2005:01:02 03:04:05", false, ""},
      {"syn-two-exif-app1-different-dto.jpg", true, "2001:01:01 11:11:11", false, ""},
      {"syn-two-app13-different-headlines.jpg", false, "", true, "First APP13 headline"},
      // Exiv2 looks only at the first Photoshop segment, which holds no IPTC here.
      {"exiv2-iptc-psAPP13-noIPTC-psAPP13-wIPTC.jpg", true, "2009:06:03 17:02:22", false, ""},
      // Exiv2 drops the whole IPTC block, the good Object Name before the fault included.
      {"syn-iptc-headline-length-overflows-block.jpg", false, "", false, ""},
      // Not a JPEG at all, so nothing is read although another reader would find EXIF in it.
      {"exiv2-crash-23eba73b-exv-not-jpeg.jpg", false, "", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    TPhotoMetadata metadata;
    metadata.ReadFile(dir + u'/' + QString::fromUtf8(row.file));
    EXPECT_EQ(metadata.HasExif(), row.hasExif);
    if (row.hasExif) {
      EXPECT_EQ(metadata.ExifDateTime(), QString::fromUtf8(row.date));
    }
    EXPECT_EQ(metadata.HasIptc(), row.hasIptc);
    // IptcTag gives an empty string when there is no IPTC, so the headline is checked in every
    // row.
    EXPECT_EQ(metadata.IptcTag(QStringLiteral("ImageHeadline")), QString::fromUtf8(row.headline));
  }
}
