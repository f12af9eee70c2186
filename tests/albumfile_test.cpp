/*
 * Tests how TAlbum saves to and loads from its album file: the XML that Save writes element by
 * element, what Load accepts, defaults or rejects, and the messages it reports. Each test gets a
 * fresh fixture with a temporary folder and one album. Load writes raw bytes to a file and loads
 * them. SaveText saves to a fixed name and returns the text with CR LF turned into LF. Many tests
 * later call Album.Load() with no argument, so they rely on FileName still naming the file that
 * was last written or saved.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "album/album.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

namespace {

// Dir is declared before Album, so the folder exists for the album's whole life and is removed
// only after the album is destroyed.
class AnAlbumFile : public ::testing::Test {
 protected:
  // filePath only joins the name to the temporary folder; it does not check whether the file
  // exists.
  QString Path(const QString& name) const { return Dir.filePath(name); }

  // Writes the document and loads it into Album; fails the test on an error.
  void Load(const QByteArray& document) {
    // Placeholders in the name catch messages that substitute into the path.
    Album.FileName = Path(QStringLiteral("album %1 %2.alb"));
    // The document is written as given, with no header added, so rows can hold raw bytes, a BOM or
    // an INI text.
    WriteBytes(Album.FileName, document);
    // Any failure leaves this method through the exception, so the album is left in whatever state
    // Load reached before it stopped.
    Album.Load();
  }

  // Loads the document and returns the error message, or "" when it loads.
  QString LoadError(const QByteArray& document) {
    // The lambda holds document by reference; this is fine because ErrorMessageOf runs it before
    // this call returns.
    return ErrorMessageOf([&] { Load(document); });
  }

  QByteArray SaveText() {
    // From here on, a bare Album.Load() in the calling test reads this saved file back.
    Album.FileName = Path(QStringLiteral("saved.alb"));
    Album.Save();
    QFile file(Album.FileName);
    // An EXPECT rather than an ASSERT, so a failed open lets the test go on with empty bytes, and
    // the checks that follow then fail.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Every line ends in CR LF; the literals below are written with LF alone.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The copy matters because replace changes the array in place. Once every CR LF pair is
    // removed, a stray LF would show that a line ended in LF alone.
    EXPECT_FALSE(QByteArray(bytes).replace("\r\n", "").contains('\n'));
    // The CR LF pairs are only turned into LF here, after the two checks above have looked at the
    // raw bytes.
    return bytes.replace("\r\n", "\n");
  }

  // Title and caption default to empty strings. The returned reference lets a caller set Rotation
  // on the photograph it just added.
  TPhotograph& AddPhoto(const QString& path, const QString& title = {},
                        const QString& caption = {}) {
    return AddPhotograph(Album, path, title, caption);
  }

  QTemporaryDir Dir;
  TAlbum Album;
};

QByteArray Document(const char* body, const char* version = "1.8.2") {
  return QByteArray("<?xml version=\"1.0\"?>\n<fotoloom version=\"") + version + "\">\n" + body +
         "\n</fotoloom>\n";
}

}  // namespace

// A new album has a title and a one-line description. Its photo and thumbnail sizes are medium, at
// 640 by 480 and 100 by 75. Its navigation settings are off.
TEST_F(AnAlbumFile, savesANewAlbumElementByElement) {
  // There is no homeurl element while the home URL is empty. An empty photo list is written as a
  // self-closing element. Only the saved declaration names UTF-8.
  EXPECT_EQ(SaveText(), R"(<?xml version="1.0" encoding="UTF-8"?>
<fotoloom version="1.8.2">
  <title>Untitled Album</title>
  <description>
    <line>Various photographs that I'd like to share on the Web.</line>
  </description>
  <settings>
    <photosize width="640" height="480">medium</photosize>
    <thumbsize width="100" height="75">medium</thumbsize>
    <outputdirectory></outputdirectory>
    <navigateinloop>False</navigateinloop>
  </settings>
  <layout>
    <colourscheme>Default</colourscheme>
    <pagecolor>16777215</pagecolor>
    <textcolor>0</textcolor>
    <linkcolor>16711680</linkcolor>
    <hotlinkcolor>255</hotlinkcolor>
    <thumbnailrows>5</thumbnailrows>
    <thumbnailcols>4</thumbnailcols>
    <navigationbelowphoto>False</navigationbelowphoto>
  </layout>
  <photographs/>
</fotoloom>
)");
}

TEST_F(AnAlbumFile, writesOptionalElementsOnlyWhenTheyHaveSomething) {
  // With the description cleared, no description element is written at all, not even an empty one.
  Album.Description.clear();
  Album.Settings().HomeURL = QStringLiteral("https://example.org/");
  Album.Settings().NavigateInLoop = true;
  // This photograph has only a path, so its element holds only a filename: no title, caption or
  // rotation.
  AddPhoto(QStringLiteral("/photos/a.jpg"));
  // The title needs escaping for & and angle brackets. The caption mixes CR, LF and CR LF breaks,
  // and the expected text splits it into three lines: the break at the end does not make an empty
  // fourth line.
  AddPhoto(QStringLiteral("/photos/b.jpg"), QStringLiteral("B & <b>"),
           QStringLiteral("one\rtwo\nthree\r\n"))
      .Rotation = TRotation::UpsideDown;
  const QByteArray text = SaveText();
  EXPECT_FALSE(text.contains("<description"));
  EXPECT_TRUE(
      text.contains("    <homeurl>https://example.org/</homeurl>\n"
                    "    <outputdirectory></outputdirectory>\n"
                    "    <navigateinloop>True</navigateinloop>\n"));
  // Streaming the whole text makes a failed match show what was actually saved.
  EXPECT_TRUE(text.contains(R"(  <photographs>
    <photo>
      <filename>/photos/a.jpg</filename>
    </photo>
    <photo>
      <title>B &amp; &lt;b&gt;</title>
      <caption>
        <line>one</line>
        <line>two</line>
        <line>three</line>
      </caption>
      <filename>/photos/b.jpg</filename>
      <rotation>upsidedown</rotation>
    </photo>
  </photographs>
)")) << text.constData();
}

// Pages fitted to phone screens came later: the setting is written only when it is on, so that
// every other album's file stays as it was and older files read as off.
TEST_F(AnAlbumFile, storesFittingPagesToPhoneScreensOnlyWhenItIsOn) {
  // The new element is expected last in the layout, just after navigationbelowphoto.
  Album.Settings().FitPhoneScreens = true;
  EXPECT_TRUE(
      SaveText().contains("    <navigationbelowphoto>False</navigationbelowphoto>\n"
                          "    <fitphonescreens>True</fitphonescreens>\n"
                          "  </layout>\n"));
  // It is switched off in memory before the load, so reading it back as true can only come from
  // the saved file.
  Album.Settings().FitPhoneScreens = false;
  Album.Load();
  EXPECT_TRUE(Album.Settings().FitPhoneScreens);

  struct Row {
    const char* name;
    const char* layout;
    bool expected;
  };
  // An empty element counts as absent. "tRUE" shows that the comparison ignores case, and "1"
  // shows that a nonzero integer reads as true.
  const Row rows[] = {
      {"absent", "<layout><thumbnailrows>2</thumbnailrows></layout>", false},
      {"empty counts as absent", "<layout><fitphonescreens/></layout>", false},
      {"false", "<layout><fitphonescreens>False</fitphonescreens></layout>", false},
      {"true in any case", "<layout><fitphonescreens>tRUE</fitphonescreens></layout>", true},
      {"a number", "<layout><fitphonescreens>1</fitphonescreens></layout>", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from the opposite value, so a pass proves that Load set the flag rather than
    // leaving it alone.
    Album.Settings().FitPhoneScreens = !row.expected;
    // This writes the row to the placeholder-named file; the SaveText below then replaces
    // saved.alb with the reloaded album.
    Load(Document(row.layout));
    EXPECT_EQ(Album.Settings().FitPhoneScreens, row.expected);
    // Saved again, an album that leaves it off has no such element.
    EXPECT_EQ(SaveText().contains("fitphonescreens"), row.expected);
  }
}

TEST_F(AnAlbumFile, readsBackWhatItSaved) {
  TAlbumSettings& settings = Album.Settings();
  Album.Title = QStringLiteral(u"Ferien · 2024");
  // The CR LF inside the description is expected back unchanged after the round trip.
  Album.Description = QStringLiteral("First line\r\nSecond line");
  // Only the width of the custom size is set; the test then expects PhotoHeight to read back as
  // 768.
  settings.SetPhotoSize(TPhotoSize::Custom);
  settings.PhotoWidth = 1100;
  settings.SetThumbSize(TPhotoSize::Large);
  settings.ThumbHeight = 99;
  settings.HomeURL = QStringLiteral("https://example.org/");
  // The directory is set without a trailing slash but reads back with one.
  settings.SetOutputDirectory(QStringLiteral("/srv/www/album"));
  settings.NavigateInLoop = true;
  settings.NavigationBelowPhoto = true;
  // The thumbnail bar is not stored, so the reset during Load puts it back to true.
  settings.ThumbNavigationBar = false;
  // A negative row count is saved and read back unchanged; neither step checks the range.
  settings.ThumbnailRows = -3;
  settings.ThumbnailCols = 12;
  settings.ColourScheme().Name = QStringLiteral("Night");
  // Only the page colour is set here. The border colour is never assigned, yet after the reload
  // the test expects 0x282828.
  settings.ColourScheme().SetPageColor(0x000000);
  settings.ColourScheme().TextColor = 0x00FFFF;
  settings.ColourScheme().LinkColor = 0x123456;
  // The colours are signed ints, so -1 is stored as is.
  settings.ColourScheme().HotLinkColor = -1;
  AddPhoto(QStringLiteral("/nowhere/a b.jpg"), QStringLiteral(" Beach "),
           QStringLiteral("line 1\r\nline 2"))
      .Rotation = TRotation::Left;
  // A CR inside a title survives; characters XML cannot hold are left out.
  AddPhoto(QStringLiteral("/nowhere/c.jpg"), QStringLiteral("a\rb\x01"
                                                            "c"));
  // The album is marked as modified so that the Saved() check after SaveText shows that Save
  // cleared the mark.
  Album.SetModified();

  // SaveText is called for its save and its format checks; the text it returns is not needed here.
  SaveText();
  EXPECT_TRUE(Album.Saved());
  // The album is marked again so that the Saved() check after Load shows that a load clears the
  // mark too.
  Album.SetModified();
  Album.Load();

  EXPECT_TRUE(Album.Saved());
  EXPECT_EQ(Album.Title, QStringLiteral(u"Ferien · 2024"));
  EXPECT_EQ(Album.Description, "First line\r\nSecond line");
  EXPECT_EQ(settings.PhotoSize(), TPhotoSize::Custom);
  EXPECT_EQ(settings.PhotoWidth, 1100);
  EXPECT_EQ(settings.PhotoHeight, 768);
  EXPECT_EQ(settings.ThumbSize(), TPhotoSize::Large);
  EXPECT_EQ(settings.ThumbWidth, 140);
  EXPECT_EQ(settings.ThumbHeight, 99);
  EXPECT_EQ(settings.HomeURL, "https://example.org/");
  EXPECT_EQ(settings.OutputDirectory(), "/srv/www/album/");
  EXPECT_TRUE(settings.NavigateInLoop);
  EXPECT_TRUE(settings.NavigationBelowPhoto);
  EXPECT_TRUE(settings.ThumbNavigationBar) << "the thumbnail bar is not stored";
  EXPECT_EQ(settings.ThumbnailRows, -3);
  EXPECT_EQ(settings.ThumbnailCols, 12);
  EXPECT_EQ(settings.ColourScheme().Name, "Night");
  EXPECT_EQ(settings.ColourScheme().PageColor(), 0x000000);
  EXPECT_EQ(settings.ColourScheme().BorderColor(), 0x282828);
  EXPECT_EQ(settings.ColourScheme().TextColor, 0x00FFFF);
  EXPECT_EQ(settings.ColourScheme().LinkColor, 0x123456);
  EXPECT_EQ(settings.ColourScheme().HotLinkColor, -1);
  ASSERT_EQ(Album.Photographs.Count(), 2);
  const TPhotograph& first = Album.Photographs[0];
  EXPECT_EQ(first.FileName(), "/nowhere/a b.jpg");
  // Nothing exists under /nowhere, so setting the path on load marks the photograph as missing.
  EXPECT_TRUE(first.Missing());
  // The leading and trailing blanks of the title survive; nothing trims them.
  EXPECT_EQ(first.Title, " Beach ");
  EXPECT_EQ(first.Caption, "line 1\r\nline 2");
  EXPECT_EQ(first.Rotation, TRotation::Left);
  // The CR survives but the \x01 control character is dropped, giving "a\rbc".
  EXPECT_EQ(Album.Photographs[1].Title, "a\rbc");
  EXPECT_EQ(Album.Photographs[1].Rotation, TRotation::None);
}

// The EXIF orientation chooses the rotation only when a photograph is added; what the user made of
// it afterwards is what the album file holds, and an old INI album stored no rotations at all.
TEST_F(AnAlbumFile, keepsStoredRotationsOverTheExifOrientation) {
  const QString turned = Path(QStringLiteral("turned.jpg"));
  const QString flipped = Path(QStringLiteral("flipped.jpg"));
  // Orientation 6 and orientation 8 are expected to give Right and Left in the asserts below.
  WriteFixtureJpeg(turned, {.ForceExif = true, .Orientation = 6});
  WriteFixtureJpeg(flipped, {.ForceExif = true, .Orientation = 8});
  ASSERT_EQ(Album.AddPhotograph(turned).Rotation, TRotation::Right);
  ASSERT_EQ(Album.AddPhotograph(flipped).Rotation, TRotation::Left);
  // Both rotations now differ from what the EXIF data gave, so the reload shows which source wins.
  Album.Photographs[0].Rotation = TRotation::None;
  Album.Photographs[1].Rotation = TRotation::UpsideDown;
  SaveText();
  // The photographs are built again from the file; if the EXIF orientation were read again, the
  // first one would come back as Right.
  Album.Load();
  ASSERT_EQ(Album.Photographs.Count(), 2);
  EXPECT_EQ(Album.Photographs[0].Rotation, TRotation::None);
  EXPECT_EQ(Album.Photographs[1].Rotation, TRotation::UpsideDown);

  // An INI-style album with a Count key and numbered Photo keys is also accepted by Load. Its
  // photograph gets no rotation even though the file carries orientation 6.
  Load("[Photographs]\r\nCount=1\r\nPhoto0=" + turned.toUtf8() + "\r\n");
  ASSERT_EQ(Album.Photographs.Count(), 1);
  EXPECT_EQ(Album.Photographs[0].Rotation, TRotation::None);
}

TEST_F(AnAlbumFile, dropsEmptyDescriptionLinesButKeepsEmptyCaptionLines) {
  const QString text = QStringLiteral("First paragraph.\r\n\r\nSecond paragraph.");
  Album.Description = text;
  AddPhoto(QStringLiteral("/nowhere/a.jpg"), {}, text);
  // The empty description line is still written. It is only dropped when the file is read back.
  EXPECT_TRUE(
      SaveText().contains("  <description>\n"
                          "    <line>First paragraph.</line>\n"
                          "    <line></line>\n"
                          "    <line>Second paragraph.</line>\n"
                          "  </description>\n"));
  Album.Load();
  EXPECT_EQ(Album.Description, "First paragraph.\r\nSecond paragraph.");
  EXPECT_EQ(Album.Photographs[0].Caption, text);
}

// There are four caption children: a line, a comment, an unknown element and an empty line. Each
// one that is not a line with text adds an empty line, and joining "a", "", "" and "" with CR LF
// gives "a\r\n\r\n\r\n".
TEST_F(AnAlbumFile, readsCaptionNodesThatAreNotLinesAsEmptyLines) {
  Load(Document(R"(<photographs><photo><filename>/x.jpg</filename>
    <caption><line>a</line><!-- note --><other>b</other><line/></caption>
  </photo></photographs>)"));
  EXPECT_EQ(Album.Photographs[0].Caption, "a\r\n\r\n\r\n");
}

TEST_F(AnAlbumFile, acceptsVersionsThatSortBytewiseUpToItsOwn) {
  struct Row {
    const char* version;
    bool accepted;
  };
  const Row rows[] = {{"1.8.2", true},  {"1.10", true}, {"1.8.1", true}, {"1.7", true},
                      {"", true},       {"1.9", false}, {"2", false},    {"1.8.2.1", false},
                      {"1.8.3", false}, {"10", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.version);
    const QString error = LoadError(Document("<title>T</title>", row.version));
    if (row.accepted) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(Album.Title, "T");
    } else {
      EXPECT_EQ(error, "Can't open this album. It may have been saved in a newer version.");
      // A refused row comes right after the empty-version row, which loaded "T". The empty title
      // therefore shows that the album was reset before the version was refused.
      EXPECT_EQ(Album.Title, "");
    }
  }
}

TEST_F(AnAlbumFile, readsPlainTextOfVersion18AndOnlyLinesOtherwise) {
  const char* body = R"(<description>Line one
Line two</description>
<photographs><photo><filename>/x.jpg</filename><caption>Cap one
Cap two</caption></photo></photographs>)";
  // With version 1.8, the element text is taken as plain text. The LF breaks stay as they are,
  // with no CR added.
  Load(Document(body, "1.8"));
  EXPECT_EQ(Album.Description, "Line one\nLine two");
  EXPECT_EQ(Album.Photographs[0].Caption, "Cap one\nCap two");

  Load(Document(body));
  // The text node gives the description one empty line, and empty description lines are dropped.
  EXPECT_EQ(Album.Description, "");
  // The text node is a child that is not a line: it yields one empty line.
  EXPECT_EQ(Album.Photographs[0].Caption, "");
}

TEST_F(AnAlbumFile, takesTheFirstElementOfANameAndTreatsEmptyOnesAsMissing) {
  Load(Document(R"(<title>First</title><title>Second</title>
<settings>
  <photosize width="1" height="2"></photosize>
  <thumbsize/>
  <homeurl/>
  <outputdirectory>  </outputdirectory>
  <navigateinloop>true</navigateinloop>
  <navigateinloop>nonsense</navigateinloop>
</settings>
<photographs>
  <note>not a photograph</note>
  <photo><filename/><title></title><rotation/></photo>
</photographs>)"));
  // The second title is ignored.
  EXPECT_EQ(Album.Title, "First");
  // The photosize element has width and height attributes but no text, so it counts as missing and
  // the 640 default stays.
  EXPECT_EQ(Album.Settings().PhotoWidth, 640);
  EXPECT_EQ(Album.Settings().ThumbWidth, 100);
  // A directory of blanks reads back as an empty directory.
  EXPECT_EQ(Album.Settings().OutputDirectory(), "");
  // The second navigateinloop holds text that would fail as a boolean, so the lack of an error
  // shows it was never parsed.
  EXPECT_TRUE(Album.Settings().NavigateInLoop);
  // The note element does not count as a photograph, but a photo element with an empty filename
  // does.
  ASSERT_EQ(Album.Photographs.Count(), 1);
  EXPECT_EQ(Album.Photographs[0].FileName(), "");
  EXPECT_FALSE(Album.Photographs[0].Missing()) << "SetFileName is not called for an empty path";
}

TEST_F(AnAlbumFile, readsBooleansInAnyCaseOrAsIntegers) {
  struct Row {
    const char* text;
    bool value;
  };
  // Any nonzero integer is true, the negative one included, and "+0" parses as zero.
  const Row rows[] = {{"True", true}, {"TRUE", true}, {"fAlSe", false}, {"1", true},
                      {"-7", true},   {"0", false},   {"+0", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The row is spliced into a layout body, and constData passes it on as the char pointer
    // Document takes.
    Load(Document(("<layout><navigationbelowphoto>" + QByteArray(row.text) +
                   "</navigationbelowphoto></layout>")
                      .constData()));
    EXPECT_EQ(Album.Settings().NavigationBelowPhoto, row.value);
  }
}

TEST_F(AnAlbumFile, keepsTheThumbnailDimensionsOfTheOriginalSize) {
  // For the original size, the stored width and height are kept as written, 120 by 90.
  Load(Document(R"(<settings><thumbsize width="120" height="90">original</thumbsize></settings>)"));
  EXPECT_EQ(Album.Settings().ThumbSize(), TPhotoSize::Original);
  EXPECT_EQ(Album.Settings().ThumbWidth, 120);
  EXPECT_EQ(Album.Settings().ThumbHeight, 90);
}

TEST_F(AnAlbumFile, stopsAtABadRotationKeepingThePhotographsBeforeIt) {
  const QString error = LoadError(Document(R"(<title>Trip</title>
<photographs>
  <photo><filename>/a.jpg</filename><rotation>left</rotation></photo>
  <photo><filename>/b.jpg</filename><rotation>sideways</rotation></photo>
  <photo><filename>/c.jpg</filename></photo>
</photographs>
<layout><thumbnailrows>9</thumbnailrows></layout>)"));
  // A conversion failure has no file name or line in its message, unlike the XML parse errors.
  EXPECT_EQ(error, "Can't convert to rotation");
  EXPECT_EQ(Album.Title, "Trip");
  EXPECT_EQ(Album.Settings().ThumbnailRows, 9) << "layout is read before the photographs";
  ASSERT_EQ(Album.Photographs.Count(), 1);
  // Only the photograph before the bad rotation was added; reading stops there, so /c.jpg never
  // appears.
  EXPECT_EQ(Album.Photographs[0].FileName(), "/a.jpg");
  EXPECT_EQ(Album.Photographs[0].Rotation, TRotation::Left);
}

TEST_F(AnAlbumFile, resetsTheAlbumBeforeReading) {
  Album.Settings().ThumbnailRows = 9;
  Album.Settings().ThumbNavigationBar = false;
  Album.Settings().ColourScheme().Name = QStringLiteral("Old");
  // The address is taken before the load so that the reset can be shown to reuse the same settings
  // object.
  TAlbumSettings* const settings = &Album.Settings();
  AddPhoto(QStringLiteral("/nowhere/a.jpg"));
  Album.Identity = QStringLiteral("0123abcd");
  Album.SetModified();
  // A bare root element with a single-quoted version, and no declaration, is enough for a valid
  // album.
  Load("<fotoloom version='1.8.2'/>");
  EXPECT_TRUE(Album.Saved());
  EXPECT_EQ(Album.Title, "");
  EXPECT_EQ(Album.Description, "");
  EXPECT_EQ(Album.Identity, "");
  EXPECT_TRUE(Album.Photographs.IsEmpty());
  EXPECT_EQ(&Album.Settings(), settings) << "references to the settings stay valid";
  // 5 is the same default thumbnail row count that a new album saves.
  EXPECT_EQ(Album.Settings().ThumbnailRows, 5);
  EXPECT_TRUE(Album.Settings().ThumbNavigationBar);
  EXPECT_EQ(Album.Settings().ColourScheme().Name, "Default");
}

// The identity goes with the album through every save, Save As included, as an attribute that
// readers which do not know it pass over; an album without one saves exactly as before.
TEST_F(AnAlbumFile, keepsTheAlbumsIdentityWhenItHasOne) {
  // The identity mixes a digit, a dash, an underscore and both cases, and all of these are
  // accepted back.
  Album.Identity = QStringLiteral("4f0c-9A_e");
  const QByteArray saved = SaveText();
  EXPECT_TRUE(saved.contains("<fotoloom version=\"1.8.2\" id=\"4f0c-9A_e\">\n  <title>"));
  Album.FileName = Path(QStringLiteral("saved as.alb"));
  // This is a save to a second name, with FileName changed first; the reload below reads this new
  // file.
  Album.Save();
  Album.Identity.clear();
  Album.Load();
  EXPECT_EQ(Album.Identity, "4f0c-9A_e");

  const struct {
    const char* Name;
    QByteArray Attribute;
    QString Identity;
  } rows[] = {
      {"none", "", {}},
      {"a token", " id='abc-DEF_09'", QStringLiteral("abc-DEF_09")},
      {"empty", " id=''", {}},
      {"with a blank", " id='a b'", {}},
      {"with markup", " id='&lt;b&gt;'", {}},
      {"with a slash", " id='../x'", {}},
      {"of 64 characters", " id='" + QByteArray(64, 'a') + "'", QString(64, u'a')},
      {"of 65 characters", " id='" + QByteArray(65, 'a') + "'", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Load("<fotoloom version='1.8.2'" + row.Attribute + "><title>T</title></fotoloom>");
    EXPECT_EQ(Album.Identity, row.Identity);
    EXPECT_EQ(Album.Title, "T");
  }
}

TEST_F(AnAlbumFile, readsFilesWithAndWithoutAByteOrderMark) {
  // Here the UTF-8 byte order mark is followed by a declaration that also names UTF-8.
  Load(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><fotoloom version=\"1.8.2\">"
      "<title>Caf\xC3\xA9</title></fotoloom>");
  EXPECT_EQ(Album.Title, QStringLiteral(u"Café"));
  // With neither a mark nor a declaration, the bytes are still read as UTF-8.
  Load("<fotoloom version=\"1.8.2\"><title>Caf\xC3\xA9</title></fotoloom>");
  EXPECT_EQ(Album.Title, QStringLiteral(u"Café"));
}

TEST_F(AnAlbumFile, savesAndReadsBackATitleWithTheDeleteCharacter) {
  // XML allows DEL, so an album holding one is text, not a binary file, and round-trips.
  Album.Title = QStringLiteral(
      "a\x7F"
      "b");
  // This is the same path that Path would build.
  Album.FileName = Dir.filePath(QStringLiteral("del.alb"));
  Album.Save();
  Album.Title.clear();
  Album.Load();
  EXPECT_EQ(Album.Title, QStringLiteral("a\x7F"
                                        "b"));
}

TEST_F(AnAlbumFile, reportsMalformedDocumentsWithTheirLine) {
  struct Row {
    const char* name;
    QByteArray document;
    const char* message;  // after "Cannot read album file "PATH". " where that is the frame
  };
  const QByteArray deep = "<fotoloom version='1.8.2'>\n" + QByteArray("<a>").repeated(100000);
  QByteArray crowded = "<fotoloom version='1.8.2'>\n<title ";
  for (int i = 0; i < 50000; ++i) crowded += "a" + QByteArray::number(i) + "='x' ";
  crowded += "/></fotoloom>";
  // The excerpt after "The line starts with" drops the line's leading blanks and is cut at 40
  // characters. "<title " and four "aN='x' " make 35, and "a4='x" brings it to 40. Binary input, a
  // missing version and a conversion failure all have no line prefix.
  const Row rows[] = {
      {"empty file", "", "Line 1: Premature end of document."},
      {"truncated", "<fotoloom version='1.8.2'>\n  <title>Trip</title>\n  <settings>",
       "Line 3: Premature end of document. The line starts with \"<settings>\"."},
      {"mismatched tag", "<fotoloom version='1.8.2'>\n  <title>Trip</titel>\n</fotoloom>",
       "Line 2: Opening and ending tag mismatch. The line starts with \"<title>Trip</titel>\"."},
      {"binary", QByteArray("\x00\x01\xFF\xFE garbage", 13),
       "The file is not an album file: it holds binary data, such as a picture's, not text."},
      {"a PNG picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
       "The file is not an album file: it holds binary data, such as a picture's, not text."},
      {"a JPEG photograph", MakeJpeg(8, 8),
       "The file is not an album file: it holds binary data, such as a picture's, not text."},
      {"text only", "just some words",
       "Line 1: Start tag expected. The line starts with "
       "\"just some words\"."},
      {"two roots", "<a version='1'/>\n<b/>", nullptr},
      {"document type", "<!DOCTYPE fotoloom [<!ENTITY x 'y'>]>\n<fotoloom version='1.8.2'/>",
       "Line 1: Document type declarations are not allowed. The line starts with \"<!DOCTYPE "
       "fotoloom [<!ENTITY x 'y'>]>\"."},
      {"deep nesting", deep,
       "Line 2: Elements are nested more than 64 deep. The line starts with "
       "\"<a><a><a><a><a><a><a><a><a><a><a><a><a><\"."},
      {"an earlier fault wins", "<fotoloom version='1.8.2'>\n<a></b>\n" + deep,
       "Line 2: Opening and ending tag mismatch. The line starts with \"<a></b>\"."},
      {"crowded element", crowded,
       "Line 2: An element has more than 64 attributes. The line starts with "
       "\"<title a0='x' a1='x' a2='x' a3='x' a4='x\"."},
      {"no version", "<fotoloom>\n<title>T</title>\n</fotoloom>",
       "Its root element \"fotoloom\" has no \"version\" attribute."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString error = LoadError(row.document);
    // arg substitutes only the frame's own %1. The %1 and %2 that come in with the file name stay
    // literal, so startsWith shows that the message kept the path unchanged.
    const QString frame = QStringLiteral("Cannot read album file \"%1\". ").arg(Album.FileName);
    ASSERT_TRUE(error.startsWith(frame)) << error.toStdString();
    // A null message, as in the two-roots row, means only the frame is checked.
    if (row.message != nullptr) {
      EXPECT_EQ(error.mid(frame.size()), row.message);
    }
  }
}

TEST_F(AnAlbumFile, reportsValuesItCannotConvert) {
  struct Row {
    const char* body;
    const char* message;
  };
  const Row rows[] = {
      {"<settings><photosize width='1' height='2'>huge</photosize></settings>",
       "Can't convert to photo size"},
      {"<settings><thumbsize width='1' height='2'>Medium</thumbsize></settings>",
       "Can't convert to photo size"},
      {"<settings>\n<photosize height='2'>small</photosize></settings>",
       "The attribute \"width\" is missing for \"photosize\" (line 4)"},
      {"<settings>\n<thumbsize width='1' height='x'>small</thumbsize></settings>",
       "'x' is not a valid integer value for \"thumbsize/@height\" (line 4)"},
      {"<layout><thumbnailrows>abc</thumbnailrows></layout>",
       "'abc' is not a valid integer value for \"thumbnailrows\" (line 3)"},
      {"<layout><pagecolor>2147483648</pagecolor></layout>",
       "'2147483648' is not a valid integer value for \"pagecolor\" (line 3)"},
      {"<layout><textcolor> 5</textcolor></layout>",
       "' 5' is not a valid integer value for \"textcolor\" (line 3)"},
      {"<layout><linkcolor>$FF</linkcolor></layout>",
       "'$FF' is not a valid integer value for \"linkcolor\" (line 3)"},
      {"<settings><navigateinloop>yes</navigateinloop></settings>",
       "'yes' is not a valid boolean value for \"navigateinloop\" (line 3)"},
      {"<layout><fitphonescreens>on</fitphonescreens></layout>",
       "'on' is not a valid boolean value for \"fitphonescreens\" (line 3)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    // These messages carry no "Cannot read album file" frame.
    EXPECT_EQ(LoadError(Document(row.body)), row.message);
  }
  // The extremes of the range are read.
  Load(
      Document("<layout><textcolor>-2147483648</textcolor><linkcolor>+2147483647</linkcolor>"
               "</layout>"));
  // A minus sign and an explicit plus sign are both accepted at the two ends of the int32 range.
  EXPECT_EQ(Album.Settings().ColourScheme().TextColor, INT32_MIN);
  EXPECT_EQ(Album.Settings().ColourScheme().LinkColor, INT32_MAX);
}

TEST_F(AnAlbumFile, namesTheFileItCannotOpen) {
  Album.FileName = Path(QStringLiteral("absent.alb"));
  // FailureOf gives an empty result when no error was raised, which the ASSERT below checks before
  // the result is dereferenced.
  const auto error = FailureOf([&] { Album.Load(); });
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(
      error->message(),
      QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(Album.FileName));
  EXPECT_TRUE(Album.Photographs.IsEmpty());
}

TEST_F(AnAlbumFile, takesTheTitleFromIptcOnlyWhenNoneIsStored) {
  const QString withHeadline = Path(QStringLiteral("headline.jpg"));
  WriteFixtureJpeg(withHeadline,
                   {.HasIptc = true, .Headline = "Harbour at dusk", .Caption = "From IPTC"});
  // Nothing is typed here, so the title and caption come from IPTC; they are then cleared so that
  // neither is stored in the album file.
  AddPhoto(withHeadline);  // takes the headline and caption from IPTC
  Album.Photographs[0].Title.clear();
  Album.Photographs[0].Caption.clear();
  AddPhoto(withHeadline, QStringLiteral("Typed title"), QStringLiteral("Typed caption"));
  const QByteArray text = SaveText();
  // The cleared photograph writes no title element, so only two remain.
  EXPECT_EQ(text.count("<title>"), 2) << "the album title and the second photograph's";

  // On reload, the first photograph has no stored title or caption, so both come from its file's
  // IPTC again. The second keeps its typed text over the same headline.
  Album.Load();
  ASSERT_EQ(Album.Photographs.Count(), 2);
  EXPECT_EQ(Album.Photographs[0].Title, "Harbour at dusk");
  EXPECT_EQ(Album.Photographs[0].Caption, "From IPTC");
  EXPECT_EQ(Album.Photographs[1].Title, "Typed title");
  EXPECT_EQ(Album.Photographs[1].Caption, "Typed caption");
}

TEST_F(AnAlbumFile, leavesThePreviousFileIntactWhenSavingFails) {
  SaveText();
  const QByteArray previous = ReadWholeFile(Album.FileName);
  // Fifty more photographs make the new file far larger than the 256-byte limit set below.
  for (int i = 0; i < 50; ++i) AddPhoto(QStringLiteral("/nowhere/%1.jpg").arg(i));

  // A file size limit makes writes fail the way a full disk does, even for root.
  rlimit limits{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limits), 0);
  // SIGXFSZ is ignored so that going over the limit makes the write fail with "File too large"
  // rather than ending the test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = limits;
  small.rlim_cur = 256;
  // Only the soft limit is lowered, which lets the original limits be restored afterwards.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const QString error = ErrorMessageOf([&] { Album.Save(); });
  // The limit and the signal handler are restored right after the save, before any of the checks
  // below.
  setrlimit(RLIMIT_FSIZE, &limits);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(Album.FileName)))
      << error.toStdString();
  EXPECT_TRUE(error.endsWith(QStringLiteral("File too large"))) << error.toStdString();
  // The earlier saved file is compared byte for byte, so even a partial overwrite would fail here.
  EXPECT_EQ(ReadWholeFile(Album.FileName), previous);
  // The listing includes hidden files, so a leftover whose name starts with a dot would show up
  // too.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"saved.alb"}))
      << "no temporary file is left behind";
}

TEST_F(AnAlbumFile, namesTheFileItCannotCreate) {
  const QString notAFolder = Path(QStringLiteral("plain-file"));
  WriteBytes(notAFolder, "x");
  // A regular file stands where a folder is needed, so the album file cannot be created under it.
  Album.FileName = notAFolder + QStringLiteral("/album.alb");
  const auto error = FailureOf([&] { Album.Save(); });
  ASSERT_TRUE(error) << "no error";
  EXPECT_TRUE(error->message().startsWith(
      QStringLiteral("Cannot create file \"%1\".").arg(Album.FileName)));
}

TEST_F(AnAlbumFile, reportsBytesThatAreNotUtf8OnTheLineThatHoldsThem) {
  struct Row {
    const char* name;
    QByteArray document;
    const char* message;  // after "Cannot read album file "PATH". "
  };
  const Row rows[] = {
      {"on line 3", "<fotoloom version='1.8.2'>\r\n<title>a</title>\r\n<title>caf\xE9</title>\r\n",
       "Line 3: Encountered incorrectly encoded content. The line starts with "
       "\"<title>caf\xEF\xBF\xBD</title>\"."},
      {"before a document type further down",
       "<fotoloom version='1.8.2'>\n<title>a</title>\n<t>\xE9</t>\n\n<!DOCTYPE x>\n</fotoloom>",
       "Line 3: Encountered incorrectly encoded content. The line starts with "
       "\"<t>\xEF\xBF\xBD</t>\"."},
      {"after a document type", "<fotoloom version='1.8.2'>\n<!DOCTYPE x>\n<t>\xE9</t>\n",
       "Line 2: Document type declarations are not allowed. The line starts with "
       "\"<!DOCTYPE x>\"."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString error = LoadError(row.document);
    const QString frame = QStringLiteral("Cannot read album file \"%1\". ").arg(Album.FileName);
    // The expected message holds UTF-8 bytes, so it is decoded with fromUtf8 before the
    // comparison.
    EXPECT_EQ(error, frame + QString::fromUtf8(row.message));
  }
  // A document that declares another encoding is read in it.
  Load(
      "<?xml version='1.0' encoding='ISO-8859-1'?>\n<fotoloom version='1.8.2'>\n"
      "<title>caf\xE9</title></fotoloom>");
  // Under the declared ISO-8859-1, the byte \xE9 is é.
  EXPECT_EQ(Album.Title, QStringLiteral(u"café"));
}
