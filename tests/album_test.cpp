/*
 * Tests TAlbum, its photograph list, its settings and TColorScheme with gtest. The groups cover
 * defaults, list edits and the saved flag, failed saves, the three sorts and their order for ties,
 * EXIF orientation turned into a rotation, the border colour taken from the page colour, moving
 * selected runs, and moving missing photographs to a folder. Photographs are either paths that do
 * not exist or small JPEGs written into a QTemporaryDir with chosen EXIF or IPTC fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/photometadata.h"
#include "testsupport.h"

namespace {

// Photographs holds pointers, hence the arrow; the titles come out in list order.
QStringList Titles(const TAlbum& album) {
  QStringList titles;
  for (const auto& photograph : album.Photographs) titles << photograph->Title;
  return titles;
}

// File names in list order, used where titles are empty or equal.
QStringList FileNames(const TAlbum& album) {
  QStringList names;
  for (const auto& photograph : album.Photographs) names << photograph->FileName();
  return names;
}

}  // namespace

TEST(AnAlbum, startsWithItsDefaults) {
  TAlbum album;
  EXPECT_EQ(album.Title, "Untitled Album");
  EXPECT_EQ(album.Description, "Various photographs that I'd like to share on the Web.");
  EXPECT_TRUE(album.Saved());
  const TAlbumSettings& settings = album.Settings();
  EXPECT_EQ(settings.PhotoSize(), TPhotoSize::Medium);
  EXPECT_EQ(settings.PhotoWidth, 640);
  EXPECT_EQ(settings.ThumbWidth, 100);
  EXPECT_EQ(settings.ThumbHeight, 75);
  EXPECT_TRUE(settings.ThumbNavigationBar);
  EXPECT_TRUE(settings.OverwritePhotos);
  // The default scheme's border matches the white-page row of derivesItsBorderColour: 0xFFFFFF
  // gives 0xD7D7D7.
  EXPECT_EQ(settings.ColourScheme().Name, "Default");
  EXPECT_EQ(settings.ColourScheme().BorderColor(), 0xD7D7D7);
}

TEST(AnAlbum, keepsOrderThroughListOperations) {
  TAlbum album;
  // An empty path with a title: a photograph whose order is the only thing under test.
  for (const char* title : {"A", "B", "C", "D"}) AddPhotograph(album, {}, QString::fromUtf8(title));
  // Move takes the item at 0 and puts it at index 2: ABCD becomes BCAD.
  album.Photographs.Move(0, 2);
  EXPECT_EQ(Titles(album), QStringList({"B", "C", "A", "D"}));
  // Remove is given the photograph itself, not its index; &Photographs[1] is C here.
  album.Photographs.Remove(&album.Photographs[1]);
  EXPECT_EQ(Titles(album), QStringList({"B", "A", "D"}));
  // BAD reversed is DAB.
  album.ReverseOrder();
  EXPECT_EQ(Titles(album), QStringList({"D", "A", "B"}));
  EXPECT_TRUE(album.Saved());  // list operations and sorts leave the flag alone
  album.SetModified();
  EXPECT_FALSE(album.Saved());
}

TEST(AnAlbum, staysModifiedAndKeepsItsFileNameWhenSavingFails) {
  QTemporaryDir dir;
  TAlbum album;
  album.FileName = dir.filePath(QStringLiteral("kept.alb"));
  album.SetModified();
  const QString missing = dir.filePath(QStringLiteral("no/such/folder/x.alb"));

  // ErrorMessageOf gives the message of the failure the call raises. A failed SaveAs must leave
  // the old file name in place and the album modified.
  EXPECT_TRUE(ErrorMessageOf([&] { album.SaveAs(missing); }).startsWith("Cannot create file"));
  EXPECT_EQ(album.FileName, dir.filePath(QStringLiteral("kept.alb")));
  EXPECT_FALSE(album.Saved());
  // Save writes to FileName and fails the same way, with the flag still set.
  album.FileName = missing;
  EXPECT_FALSE(ErrorMessageOf([&] { album.Save(); }).isEmpty());
  EXPECT_FALSE(album.Saved());

  // A SaveAs that succeeds takes the new name and clears the modified flag.
  album.SaveAs(dir.filePath(QStringLiteral("new.alb")));
  EXPECT_EQ(album.FileName, dir.filePath(QStringLiteral("new.alb")));
  EXPECT_TRUE(album.Saved());
}

TEST(AnAlbum, reportsMissingPhotos) {
  TAlbum album;
  EXPECT_FALSE(album.HasMissingPhotos());
  // A path that does not exist counts as missing as soon as it is added.
  AddPhotograph(album, QStringLiteral("/nowhere/a.jpg"));
  EXPECT_TRUE(album.HasMissingPhotos());
}

TEST(AnAlbum, sortsByTitleIgnoringCaseAndFallingBackToFileNames) {
  TAlbum album;
  AddPhotograph(album, QStringLiteral("/nowhere/Cherry.jpg"));  // untitled: sorts by its file name
  AddPhotograph(album, QStringLiteral("/nowhere/b.jpg"), QStringLiteral("Banana"));
  AddPhotograph(album, QStringLiteral("/nowhere/a.jpg"), QStringLiteral("apple"));
  // The comparison ignores case, so apple < Banana < Cherry, although 'C' comes before 'a'
  // byte-wise.
  album.SortByTitle();
  EXPECT_EQ(FileNames(album),
            QStringList({"/nowhere/a.jpg", "/nowhere/b.jpg", "/nowhere/Cherry.jpg"}));
}

// Byte order with lower-case letters taken as capitals: "/a" before "/B" since 'A' < 'B'. "ab.jpg"
// comes before "ab.jpgx" because a prefix sorts first. "ab" comes before "a_b" since 'B' (0x42) <
// '_' (0x5F); a lower-case 'b' (0x62) would have sorted after it.
TEST(AnAlbum, sortsByFileNameByteWiseWithLettersAsCapitals) {
  TAlbum album;
  for (const char* path : {"/B/a.jpg", "/a/z.jpg", "/x/a_b.jpg", "/x/ab.jpg", "/x/ab.jpgx"})
    AddPhotograph(album, QString::fromUtf8(path));
  album.SortByFileName();
  EXPECT_EQ(FileNames(album),
            QStringList({"/a/z.jpg", "/B/a.jpg", "/x/ab.jpg", "/x/ab.jpgx", "/x/a_b.jpg"}));
}

TEST(AnAlbum, keepsTheQuicksortsOrderForEqualItems) {
  // Equal keys are not kept in their order: the pivot swap decides, and it must stay so.
  TAlbum album;
  AddPhotograph(album, QStringLiteral("/x/A.jpg"), QStringLiteral("1"));
  AddPhotograph(album, QStringLiteral("/x/a.jpg"), QStringLiteral("2"));
  AddPhotograph(album, QStringLiteral("/x/a.JPG"), QStringLiteral("3"));
  album.SortByFileName();
  // All three names are equal once upper-cased, and they come out reversed: 3, 2, 1.
  EXPECT_EQ(Titles(album), QStringList({"3", "2", "1"}));
}

TEST(AnAlbum, sortsByExifDateOrElseByFileTime) {
  QTemporaryDir dir;
  // Writes the fixture and then sets its modification time to secondsAgo before now. The file is
  // opened because setFileTime works on an open file.
  auto write = [&](const char* name, const FixtureMetadata& metadata, qint64 secondsAgo) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    WriteFixtureJpeg(path, metadata);
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                     QFileDevice::FileModificationTime);
    return path;
  };
  TAlbum album;
  // The file times point the other way from the EXIF dates (the 2004 file is the older file), so
  // the result shows that EXIF decides.
  AddPhotograph(album, write("new-exif.jpg", {.DateTimeOriginal = "2004:06:01 10:00:00"}, 5000),
                "2004");
  AddPhotograph(album, write("old-exif.jpg", {.DateTimeOriginal = "2003:12:24 18:30:00"}, 10),
                "2003");
  album.SortByDate();
  EXPECT_EQ(Titles(album), QStringList({"2003", "2004"}));

  // Without EXIF on one side the file times decide; a missing file is older than any.
  AddPhotograph(album, write("plain.jpg", {}, 1000), "plain");
  // A path that does not exist has no file time.
  AddPhotograph(album, QStringLiteral("/nowhere/gone.jpg"), "gone");
  album.SortByDate();
  // Only the first place is checked; where "plain" falls among the others is left open.
  EXPECT_EQ(Titles(album).first(), "gone");
}

// Each tag maps to the turn that puts the picture upright; the mirrored values 2, 4, 5 and 7 get
// only the turn, as the row names say.
TEST(AnAlbum, addsAPhotographTurnedAsItsExifOrientationAsks) {
  QTemporaryDir dir;
  const struct {
    const char* Name;
    int Orientation;  // 0: no tag
    TRotation Expected;
  } rows[] = {
      {"no tag", 0, TRotation::None},
      {"1 upright", 1, TRotation::None},
      {"2 mirrored", 2, TRotation::None},
      {"3 upside down", 3, TRotation::UpsideDown},
      {"4 mirrored upside down, turned back, stays mirrored", 4, TRotation::UpsideDown},
      {"5 mirrored and turned left, turn right, stays mirrored", 5, TRotation::Right},
      {"6 turned left, turn right", 6, TRotation::Right},
      {"7 mirrored and turned right, turn left, stays mirrored", 7, TRotation::Left},
      {"8 turned right, turn left", 8, TRotation::Left},
      {"9 undefined", 9, TRotation::None},
  };
  TAlbum album;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString path = dir.filePath(QStringLiteral("o%1.jpg").arg(row.Orientation));
    // Every file carries a DateTime, so the "no tag" row differs from the plain file below only by
    // the missing Orientation.
    WriteFixtureJpeg(path, {.DateTime = "2005:01:02 03:04:05", .Orientation = row.Orientation});
    EXPECT_EQ(album.AddPhotograph(path).Rotation, row.Expected);
  }
  // A file without EXIF and a missing file have nothing to say.
  const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
  // MakeJpeg writes a JPEG with no metadata at all.
  WriteBytes(plain, MakeJpeg(8, 8));
  EXPECT_EQ(album.AddPhotograph(plain).Rotation, TRotation::None);
  // A path that does not exist is still added, and it has no rotation.
  EXPECT_EQ(album.AddPhotograph(dir.filePath(QStringLiteral("gone.jpg"))).Rotation,
            TRotation::None);
}

// Real camera files: what their Orientation tags say, checked with a second reader.
TEST(TheOrientationCorpus, turnsTheCameraPhotographsUpright) {
  // dir is the corpus folder that the file names below are joined to.
  FOTOLOOM_REQUIRE_CORPUS(dir, "photos");
  const struct {
    const char* File;
    int Orientation;
    TRotation Expected;
  } rows[] = {
      {"es_canon_hdr_NO.jpg", 6, TRotation::Right},
      {"es_landscape_6.jpg", 6, TRotation::Right},
      {"es_portrait_3.jpg", 3, TRotation::UpsideDown},
      {"es_landscape_1.jpg", 1, TRotation::None},
      {"es_Reconyx_HC500_Hyperfire.jpg", 0, TRotation::None},  // EXIF without the tag
  };
  TAlbum album;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.File);
    const TPhotograph& photograph = album.AddPhotograph(dir + u'/' + QLatin1String(row.File));
    // The camera file whose EXIF lacks the tag reads as orientation 0, just like the fixture
    // without it.
    EXPECT_EQ(photograph.Metadata().ExifOrientation(), row.Orientation);
    EXPECT_EQ(photograph.Rotation, row.Expected);
  }
}

// None of the sorts or reversals may fail on zero or one photograph.
TEST(AnAlbum, leavesEmptyAndSingleListsAlone) {
  TAlbum album;
  album.SortByTitle();
  album.SortByDate();
  album.ReverseOrder();
  AddPhotograph(album, {}, QStringLiteral("only"));
  album.SortByFileName();
  album.ReverseOrder();
  EXPECT_EQ(Titles(album), QStringList({"only"}));
}

TEST(AlbumSettings, setSizesAndTheOutputFolder) {
  TAlbumSettings settings;
  settings.SetThumbSize(TPhotoSize::Large);
  settings.SetThumbSize(TPhotoSize::Original);
  // After Large, Original leaves the thumbnail at 140 by 105.
  EXPECT_EQ(settings.ThumbWidth, 140);
  EXPECT_EQ(settings.ThumbHeight, 105);
  settings.SetThumbSize(TPhotoSize::Custom);
  // Custom sets the thumbnail width to 200.
  EXPECT_EQ(settings.ThumbWidth, 200);
  settings.SetPhotoSize(TPhotoSize::Original);
  // For photographs, Original gives 1024 by 768.
  EXPECT_EQ(settings.PhotoWidth, 1024);
  EXPECT_EQ(settings.PhotoHeight, 768);
  settings.SetPhotoSize(TPhotoSize::Small);
  EXPECT_EQ(settings.PhotoWidth, 320);

  // OutputDirectory appends one slash, adds none to a path that already ends in one, and leaves an
  // empty path empty.
  settings.SetOutputDirectory(QStringLiteral("/home/me/Web"));
  EXPECT_EQ(settings.OutputDirectory(), "/home/me/Web/");
  settings.SetOutputDirectory(QStringLiteral("/home/me/Web/"));
  EXPECT_EQ(settings.OutputDirectory(), "/home/me/Web/");
  settings.SetOutputDirectory(QString());
  EXPECT_EQ(settings.OutputDirectory(), "");
}

TEST(AColourScheme, derivesItsBorderColour) {
  struct Row {
    TColor page;
    TColor border;
  };
  // In every row each channel moves by 0x28 the same way, lighter or darker, and stops at 0xFF.
  // For greys, 0x808080 turns lighter and 0x818181 darker.
  const Row rows[] = {
      {0xFFFFFF, 0xD7D7D7},
      {0x000000, 0x282828},
      {0x808080, 0xA8A8A8},
      {0x818181, 0x595959},
      {0xFF0000, 0xFF2828},
      {0xD7D7D7, 0xAFAFAF},
      {0xE1FF23, 0xFFFF4B},  // lightness exactly 128.5
                             // rounds to 128
      {0xFAC814, 0xFFF03C},
  };
  for (const Row& row : rows) {
    TColorScheme scheme;
    scheme.SetPageColor(row.page);
    EXPECT_EQ(scheme.BorderColor(), row.border) << std::hex << row.page;
  }
}

// Assign copies the border the source derived from its page colour: black gives 0x282828.
TEST(AColourScheme, assignsEveryColourAndTheBorderAsItIs) {
  TColorScheme source;
  source.Name = QStringLiteral("Night");
  source.SetPageColor(0x000000);
  source.TextColor = 0x00FF00;
  TColorScheme copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Name, "Night");
  EXPECT_EQ(copy.PageColor(), 0x000000);
  EXPECT_EQ(copy.BorderColor(), 0x282828);
  EXPECT_EQ(copy.TextColor, 0x00FF00);
}

namespace {

// A list of photographs titled "A", "B", ... in that order, and the marks of a selection:
// "x" for a selected position, "." for one that is not.
std::vector<bool> Selection(const std::string& marks) {
  // Positions past the end of the marks get no flag, which the list must read as not selected.
  std::vector<bool> selected;
  for (const char mark : marks) selected.push_back(mark == 'x');
  return selected;
}

// The reverse of Selection, used to compare the flags that MoveSelected returns.
std::string Marks(const std::vector<bool>& selected) {
  std::string marks;
  for (const bool flag : selected) marks += flag ? 'x' : '.';
  return marks;
}

// One letter per photograph, so the order reads as a string such as "ABCDE".
QString Letters(const TAlbum& album) {
  return Titles(album).join(QString());
}

// Titles count up from 'A', so a title also tells the photograph's first position.
void AddLettered(TAlbum& album, int count) {
  for (int k = 0; k < count; ++k) AddPhotograph(album, {}, QString(QChar(u'A' + k)));
}

}  // namespace

TEST(APhotographList, movesTheSelectedPhotographsOnePlaceAsTheListShowsThem) {
  struct Row {
    const char* Name;
    std::string Selected;
    int Step;
    const char* Order;
    std::string SelectedAfter;
  };
  // Example: "x.x.x" moved up keeps A at the top, C passes B and E passes D, giving ACBED with the
  // flags "xx.x.".
  const Row rows[] = {
      {"up: one passes the one above", ".x...", -1, "BACDE", "x...."},
      {"down: one passes the one below", ".x...", +1, "ACBDE", "..x.."},
      {"up: a run moves as a whole", "..xx.", -1, "ACDBE", ".xx.."},
      {"down: a run moves as a whole", ".xx..", +1, "ADBCE", "..xx."},
      {"up: a run at the top stays", "xx...", -1, "ABCDE", "xx..."},
      {"down: a run at the bottom stays", "...xx", +1, "ABCDE", "...xx"},
      {"up: the top one stays, the others move", "x.x.x", -1, "ACBED", "xx.x."},
      {"down: the bottom one stays, the others move", "x.x.x", +1, "BADCE", ".x.xx"},
      {"up: nothing selected", ".....", -1, "ABCDE", "....."},
      {"down: everything selected", "xxxxx", +1, "ABCDE", "xxxxx"},
      {"missing flags count as not selected", ".x", -1, "BACDE", "x...."},
      {"flags past the last photograph are ignored", "....xx", -1, "ABCED", "...x."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TAlbum album;
    AddLettered(album, 5);
    // Asked with the same selection before the move; it must be true exactly when the move changes
    // the order.
    const bool movable = album.Photographs.CanMoveSelected(Selection(row.Selected), row.Step);
    // MoveSelected returns one flag per photograph at the photographs' new places, five here even
    // when the marks are shorter or longer.
    EXPECT_EQ(Marks(album.Photographs.MoveSelected(Selection(row.Selected), row.Step)),
              row.SelectedAfter);
    EXPECT_EQ(Letters(album), QString::fromLatin1(row.Order));
    EXPECT_EQ(movable, Letters(album) != QStringLiteral("ABCDE"));
  }
}

// Every selection of lists of up to six photographs, both ways.
TEST(APhotographList, canMoveExactlyWhenAMoveChangesTheOrderAndKeepsTheRunsInOrder) {
  for (int count = 0; count <= 6; ++count) {
    // Bit k of bits selects position k, so every subset of count positions is tried, including the
    // empty one.
    for (unsigned bits = 0; bits < (1u << count); ++bits) {
      for (const int step : {-1, +1}) {
        std::vector<bool> selected;
        for (int k = 0; k < count; ++k) selected.push_back((bits >> k & 1u) != 0);
        SCOPED_TRACE(Marks(selected) + (step < 0 ? " up" : " down"));
        TAlbum album;
        AddLettered(album, count);
        const QString before = Letters(album);
        const bool movable = album.Photographs.CanMoveSelected(selected, step);
        const std::vector<bool> after = album.Photographs.MoveSelected(selected, step);
        const QString moved = Letters(album);
        EXPECT_EQ(movable, moved != before);

        QString selectedBefore, othersBefore, selectedAfter, othersAfter;
        for (int k = 0; k < count; ++k) {
          (selected[k] ? selectedBefore : othersBefore) += before[k];
          (after[k] ? selectedAfter : othersAfter) += moved[k];
          // A selected photograph moves at most one place, and only the way it was asked to.
          if (!after[k]) continue;
          // The letters are unique, so indexOf finds the old position; the shift is the new index
          // minus the old one.
          const int shift = k - static_cast<int>(before.indexOf(moved[k]));
          EXPECT_TRUE(shift == 0 || shift == step) << moved[k].toLatin1();
        }
        // Neither the selected photographs nor the others change their order among themselves.
        EXPECT_EQ(selectedAfter, selectedBefore);
        EXPECT_EQ(othersAfter, othersBefore);
      }
    }
  }
}

TEST(AnAlbum, givesItsMissingPhotographsTheFilesOfTheirNamesInAFolder) {
  QTemporaryDir dir;
  const QString found = dir.filePath(QStringLiteral("found"));
  const QString empty = dir.filePath(QStringLiteral("empty"));
  QDir().mkpath(found);
  QDir().mkpath(empty);
  FixtureMetadata headline;
  headline.HasIptc = true;
  headline.Headline = "Found";
  // The found folder holds b.jpg and a second present.jpg, both with the headline "Found"; the
  // present.jpg outside it has none.
  WriteFixtureJpeg(found + QStringLiteral("/b.jpg"), headline);
  WriteFixtureJpeg(found + QStringLiteral("/present.jpg"), headline);
  const QString present = dir.filePath(QStringLiteral("present.jpg"));
  WriteFixtureJpeg(present, {});

  struct Row {
    const char* Name;
    QString Folder;
    QStringList FileNames;
    QStringList Titles;
    QString Missing;  // "x" for a missing photograph, "." for one that is not
  };
  // Every missing photograph gets the folder's path for its name, even when the file is not there,
  // as c.jpg shows. The photograph that is present keeps its own file, though the folder holds one
  // of the same name.
  const Row rows[] = {
      {"a folder holding one of them",
       found,
       {present, found + "/b.jpg", found + "/c.jpg"},
       {"Present", "Found", "C"},
       "..x"},
      {"the same folder with a final slash",
       found + u'/',
       {present, found + "/b.jpg", found + "/c.jpg"},
       {"Present", "Found", "C"},
       "..x"},
      {"a folder holding none of them",
       empty,
       {present, empty + "/b.jpg", empty + "/c.jpg"},
       {"Present", "B", "C"},
       ".xx"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TAlbum album;
    AddPhotograph(album, present, QStringLiteral("Present"));
    AddPhotograph(album, QStringLiteral("/nowhere/b.jpg"), QStringLiteral("B"));
    AddPhotograph(album, QStringLiteral("/nowhere/c.jpg"), QStringLiteral("C"));

    // A file found in the folder brings its IPTC headline as the title: B becomes "Found".
    const std::vector<TAlbum::TRelocation> relocated = album.FindMissing(row.Folder);

    EXPECT_EQ(FileNames(album), row.FileNames);
    EXPECT_EQ(Titles(album), row.Titles);
    QString missing;
    for (const auto& photograph : album.Photographs) missing += photograph->Missing() ? u'x' : u'.';
    EXPECT_EQ(missing, row.Missing);
    // The photographs that were missing, in album order, with what they had before.
    ASSERT_EQ(relocated.size(), 2u);
    EXPECT_EQ(relocated[0].Photograph, &album.Photographs[1]);
    EXPECT_EQ(relocated[1].Photograph, &album.Photographs[2]);
    EXPECT_EQ(relocated[0].Before.FileName, QStringLiteral("/nowhere/b.jpg"));
    EXPECT_EQ(relocated[1].Before.Title, QStringLiteral("C"));
    EXPECT_TRUE(relocated[0].Before.Missing && relocated[1].Before.Missing);
  }

  // With nothing missing, FindMissing returns nothing and renames nothing, though
  // found/present.jpg exists.
  TAlbum whole;
  AddPhotograph(whole, present, QStringLiteral("Present"));
  EXPECT_TRUE(whole.FindMissing(found).empty());
  EXPECT_EQ(FileNames(whole), QStringList{present});
}
