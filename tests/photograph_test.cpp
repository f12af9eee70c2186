/*
 * Tests the photograph model with GoogleTest. It covers the text forms of the rotation and
 * photo-size enumerations, how rotations combine, and the title a photograph displays. It also
 * covers how SetFileName fills Title and Caption from a file's IPTC, XMP and EXIF metadata, what
 * happens when the file is missing, and how Relocate refuses a name. JPEGs with chosen metadata
 * are written into a QTemporaryDir by helpers from testsupport.h. Each test builds its own
 * TPhotograph, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "album/photograph.h"
#include "album/photometadata.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

TEST(TheEnumerations, convertToAndFromTheirTextForms) {
  EXPECT_EQ(RotationToText(TRotation::UpsideDown), "upsidedown");
  // A value outside the enumeration converts to "unknown" instead of failing, so writing out a
  // corrupt value cannot throw.
  EXPECT_EQ(RotationToText(static_cast<TRotation>(7)), "unknown");
  EXPECT_EQ(PhotoSizeToText(TPhotoSize::Custom), "custom");
  EXPECT_EQ(PhotoSizeToText(static_cast<TPhotoSize>(9)), "unknown");
  EXPECT_EQ(TextToPhotoSize(QStringLiteral("custom")), TPhotoSize::Custom);
  EXPECT_EQ(TextToRotation(QStringLiteral("left")), TRotation::Left);
  // Every one of the four rotation values, 0 to 3, survives a round trip through its text. This
  // shows each has a distinct text that TextToRotation accepts.
  for (int value = 0; value < 4; ++value)
    EXPECT_EQ(TextToRotation(RotationToText(static_cast<TRotation>(value))),
              static_cast<TRotation>(value));
}

TEST(TheEnumerations, refuseOtherTextsWithTheirMessages) {
  // ErrorMessageOf gives the message of the error the call raises. "Left" is refused although
  // "left" converts, so matching is case-sensitive.
  EXPECT_EQ(ErrorMessageOf([] { TextToRotation(QStringLiteral("Left")); }),
            "Can't convert to rotation");
  EXPECT_EQ(ErrorMessageOf([] { TextToRotation(QStringLiteral("sideways")); }),
            "Can't convert to rotation");
  EXPECT_EQ(ErrorMessageOf([] { TextToPhotoSize(QStringLiteral("Medium")); }),
            "Can't convert to photo size");
  // A null QString is refused like any unknown text.
  EXPECT_EQ(ErrorMessageOf([] { TextToPhotoSize(QString()); }), "Can't convert to photo size");
}

TEST(APhotograph, combinesRotationsAsQuarterTurns) {
  using R = TRotation;
  // The order of all[] is the order of the rows and columns of expected. For example, row Left,
  // column Left gives UpsideDown, and Left then Right gives None, so turns add as quarter turns
  // modulo four with None as zero.
  const R all[] = {R::None, R::Left, R::Right, R::UpsideDown};
  // Rows: current rotation; columns: the further turn.
  const R expected[4][4] = {
      {R::None, R::Left, R::Right, R::UpsideDown},
      {R::Left, R::UpsideDown, R::None, R::Right},
      {R::Right, R::None, R::UpsideDown, R::Left},
      {R::UpsideDown, R::Right, R::Left, R::None},
  };
  for (int current = 0; current < 4; ++current)
    for (int amount = 0; amount < 4; ++amount) {
      // A fresh photograph for each pair keeps earlier turns from adding up.
      TPhotograph photograph;
      photograph.Rotation = all[current];
      photograph.Rotate(all[amount]);
      EXPECT_EQ(photograph.Rotation, expected[current][amount]) << current << " + " << amount;
    }
}

TEST(APhotograph, showsItsDisplayTitle) {
  QTemporaryDir dir;
  const QString existing = dir.filePath(QStringLiteral("my.holiday.jpg"));
  // The file must exist, or the untitled rows would be shown as missing. Its name has two dots, so
  // the expected "my.holiday" shows that only the last extension is dropped.
  WriteBytes(existing, MakeJpeg(8, 8));
  struct Row {
    const char* name;
    QString title;
    QString fileName;
    QString expected;
  };
  // A title of only spaces counts as blank and falls back to the file name. A real title is kept
  // untrimmed. A file that does not exist gets the "[?] " prefix whether the title comes from the
  // photograph or from the file name.
  const Row rows[] = {
      {"blank title falls back to the file name", QStringLiteral("   "), existing,
       QStringLiteral("my.holiday")},
      {"a title keeps its spaces", QStringLiteral(" Beach "), existing, QStringLiteral(" Beach ")},
      {"missing and titled", QStringLiteral("Beach"), QStringLiteral("/nowhere/x.jpg"),
       QStringLiteral("[?] Beach")},
      {"missing and untitled", QString(), QStringLiteral("/Photos/IMG_0001.JPG"),
       QStringLiteral("[?] IMG_0001")},
      {"file name without extension", QString(), QStringLiteral("/nowhere/README"),
       QStringLiteral("[?] README")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPhotograph photograph;
    photograph.SetFileName(row.fileName);
    // Title is assigned after SetFileName so that DisplayTitle sees the row's title rather than
    // anything read from the file.
    photograph.Title = row.title;
    EXPECT_EQ(photograph.DisplayTitle(), row.expected);
  }
}

TEST(APhotograph, takesTitleAndCaptionFromIptcOnlyWhenThereIsIptc) {
  QTemporaryDir dir;
  const QString withIptc = dir.filePath(QStringLiteral("harbour.jpg"));
  WriteFixtureJpeg(withIptc,
                   {.HasIptc = true, .ObjectName = "Harbour", .HeadlinePresentButEmpty = true});
  const QString withoutIptc = dir.filePath(QStringLiteral("plain.jpg"));
  WriteFixtureJpeg(withoutIptc, {.DateTime = "2005:01:02 03:04:05"});

  TPhotograph photograph;
  photograph.Title = QStringLiteral("Typed");
  photograph.Caption = QStringLiteral("Typed caption");
  // A file without IPTC leaves the typed title and caption alone.
  photograph.SetFileName(withoutIptc);
  EXPECT_FALSE(photograph.Missing());
  EXPECT_EQ(photograph.Title, "Typed");
  EXPECT_EQ(photograph.Caption, "Typed caption");

  // A file with IPTC replaces both fields: the title comes from the object name, and the caption
  // is emptied even though a caption was typed, because the segment exists.
  photograph.SetFileName(withIptc);
  EXPECT_EQ(photograph.Title, "Harbour");
  EXPECT_EQ(photograph.Caption, "");
}

// Phones, raw converters and photo managers write XMP and EXIF, often with no IPTC at all.
TEST(APhotograph, takesWhatIptcLeavesEmptyFromXmpAndThenFromExif) {
  QTemporaryDir dir;
  struct Row {
    const char* name;
    FixtureMetadata metadata;
    QString title;
    QString caption;
  };
  // Taken together, the rows show the order of precedence. Title comes from IPTC headline or
  // object name, then the XMP title. Caption comes from IPTC, then the XMP description, then the
  // EXIF description, and EXIF never sets the title. Camera boilerplate, or a description that is
  // just make and model, is skipped. A non-UTF-8 EXIF description is read as Windows-1252. An
  // expected "Typed" or "Typed caption" means the field was left unchanged.
  const Row rows[] = {
      {"XMP title and description",
       {.XmpTitle = "Harbour at dawn", .XmpDescription = "Boats & nets"},
       QStringLiteral("Harbour at dawn"),
       QStringLiteral("Boats & nets")},
      {"an EXIF description alone sets the caption only",
       {.ImageDescription = "Fishing boats"},
       QStringLiteral("Typed"),
       QStringLiteral("Fishing boats")},
      {"the XMP description comes before the EXIF one",
       {.ImageDescription = "From EXIF", .XmpDescription = "From XMP"},
       QStringLiteral("Typed"),
       QStringLiteral("From XMP")},
      {"camera boilerplate is no caption",
       {.ImageDescription = "OLYMPUS DIGITAL CAMERA         "},
       QStringLiteral("Typed"),
       QStringLiteral("Typed caption")},
      {"a camera naming itself is no caption",
       {.CameraMake = "NIKON", .CameraModel = "E950", .ImageDescription = "NIKON E950"},
       QStringLiteral("Typed"),
       QStringLiteral("Typed caption")},
      {"boilerplate in XMP gives way to EXIF",
       {.ImageDescription = "Pier at low tide", .XmpDescription = "SONY DSC"},
       QStringLiteral("Typed"),
       QStringLiteral("Pier at low tide")},
      {"a blank XMP title is no title",
       {.XmpTitle = "   ", .XmpDescription = "Gulls"},
       QStringLiteral("Typed"),
       QStringLiteral("Gulls")},
      {"IPTC wins where it has a text",
       {.HasIptc = true,
        .Headline = "IPTC headline",
        .Caption = "IPTC caption",
        .ImageDescription = "EXIF",
        .XmpTitle = "XMP title",
        .XmpDescription = "XMP"},
       QStringLiteral("IPTC headline"),
       QStringLiteral("IPTC caption")},
      {"IPTC without a title takes the XMP title",
       {.HasIptc = true, .Caption = "IPTC caption", .XmpTitle = "XMP title"},
       QStringLiteral("XMP title"),
       QStringLiteral("IPTC caption")},
      {"an IPTC object name still comes before XMP",
       {.HasIptc = true, .ObjectName = "Object", .XmpTitle = "XMP title"},
       QStringLiteral("Object"),
       QStringLiteral("")},
      {"an empty IPTC segment empties what nothing else gives",
       {.HasIptc = true, .ImageDescription = "Pier"},
       QStringLiteral(""),
       QStringLiteral("Pier")},
      {"a title in another language only",
       {.XmpTitle = "Hafen", .XmpLanguage = "de-DE"},
       QStringLiteral("Hafen"),
       QStringLiteral("Typed caption")},
      {"a plain text XMP property",
       {.XmpTitle = "Plain", .XmpLanguage = ""},
       QStringLiteral("Plain"),
       QStringLiteral("Typed caption")},
      {"UTF-8 in XMP and EXIF",
       {.ImageDescription = "Stra\xC3\x9F"
                            "e",
        .XmpTitle = "Caf\xC3\xA9 \xE2\x80\x93 \xE6\x97\xA5"},
       QStringLiteral(u"Café – 日"),
       QStringLiteral(u"Straße")},
      {"a Windows-1252 EXIF description",
       {.ImageDescription = "M\xFC"
                            "nchen"},
       QStringLiteral("Typed"),
       QStringLiteral(u"München")},
  };
  int number = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own numbered file, so no row reads another row's metadata.
    const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(++number));
    WriteFixtureJpeg(path, row.metadata);
    TPhotograph photograph;
    // Typed values are set before SetFileName, so the expectations show which fields the metadata
    // replaced.
    photograph.Title = QStringLiteral("Typed");
    photograph.Caption = QStringLiteral("Typed caption");
    photograph.SetFileName(path);
    EXPECT_EQ(photograph.Title, row.title);
    EXPECT_EQ(photograph.Caption, row.caption);
  }
}

TEST(APhotograph, isMissingWhenItsFileDoesNotExistAndKeepsTheEarlierMetadata) {
  QTemporaryDir dir;
  const QString withIptc = dir.filePath(QStringLiteral("a.jpg"));
  WriteFixtureJpeg(withIptc, {.HasIptc = true, .Headline = "Sunset", .Caption = "Red sky"});
  TPhotograph photograph;
  photograph.SetFileName(withIptc);
  // The edit is made after the IPTC file was loaded. The next SetFileName to a missing file still
  // brings back "Sunset", because the IPTC held from the earlier file is applied again.
  photograph.Title = QStringLiteral("Edited");
  photograph.SetFileName(dir.filePath(QStringLiteral("gone.jpg")));
  EXPECT_TRUE(photograph.Missing());
  // The holder keeps the earlier file's IPTC, which is applied again.
  EXPECT_EQ(photograph.Title, "Sunset");

  TPhotograph fresh;
  fresh.Title = QStringLiteral("Kept");
  // With no metadata held, a null file name counts as missing and leaves the typed title alone.
  fresh.SetFileName(QString());
  EXPECT_TRUE(fresh.Missing());
  EXPECT_EQ(fresh.Title, "Kept");
}

TEST(APhotograph, takesAnotherFileOnlyWhenAnAlbumCanHoldItsName) {
  QTemporaryDir dir;
  const QString kept = dir.filePath(QStringLiteral("kept.jpg"));
  WriteFixtureJpeg(kept, FixtureMetadata{});
  TPhotograph photograph;
  photograph.SetFileName(kept);
  // U+0001 is a control character, which the expected message says an album cannot hold in a file
  // name.
  const QString bad = dir.filePath(QString::fromUtf8("sun\x01set.jpg"));
  // The message quotes the full path with the control character written as \x01 rather than raw.
  EXPECT_EQ(ErrorMessageOf([&] { photograph.Relocate(bad); }),
            QStringLiteral("Cannot use \"%1/sun\\x01set.jpg\" for this photograph. The file name "
                           "contains a control character (U+0001).")
                .arg(dir.path()));
  // A refused Relocate leaves the old file name in place.
  EXPECT_EQ(photograph.FileName(), kept);

  const QString other = dir.filePath(QStringLiteral("other.jpg"));
  // Relocate accepts a file that does not exist; the photograph then reports itself missing.
  photograph.Relocate(other);
  EXPECT_EQ(photograph.FileName(), other);
  EXPECT_TRUE(photograph.Missing());
}
