/*
 * Checks how photographs get output names and the file names built from them. DeriveOutputName
 * filters a title or file name down to lower-case letters, underscores and digits.
 * AssignOutputNames then adds the first free numeric suffix, ignoring case, so that no image,
 * thumbnail or page, and no index page, overwrites another. Two helpers build an album from file
 * paths and read back each OutputName in album order. Further tests pin the file-name rules, the
 * sequential photoN names, the rows-by-columns page arithmetic, album folder names and the
 * shortening of over-long names.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "album/album.h"
#include "album/outputnames.h"
#include "pagetestsupport.h"
#include "testsupport.h"

namespace {

QStringList OutputNames(const TAlbum& album) {
  QStringList names;
  for (const auto& photograph : album.Photographs) names << photograph->OutputName;
  return names;
}

// Rows and columns matter here because the album's index page count decides which indexN names are
// already taken; the default of 5 by 4 gives 20 photographs per page.
QStringList NamesFor(const QStringList& files, int rows = 5, int cols = 4) {
  TAlbum album;
  album.Settings().ThumbnailRows = rows;
  album.Settings().ThumbnailCols = cols;
  for (const QString& file : files) AddPhotograph(album, file);
  album.AssignOutputNames();
  return OutputNames(album);
}

}  // namespace

// Characters are kept only from the first letter or underscore onward. For example, "12 Trip to
// Rome!" loses "12", the spaces and "!" and becomes "triptorome". A title that is not empty is
// used even when nothing of it survives, as the blank title shows, and a result with nothing kept
// becomes "photo".
TEST(DeriveOutputName, keepsLettersUnderscoresAndDigitsAfterTheFirstKeptCharacter) {
  struct Row {
    const char* name;
    QString title;
    QString file;
    QString expected;
  };
  const Row rows[] = {
      {"file name without extension", {}, "/Pictures/IMG_42.JPG", "img_42"},
      {"leading digits dropped", "12 Trip to Rome!", "/any.jpg", "triptorome"},
      {"digits after letters kept", "Day 2", "/any.jpg", "day2"},
      {"non-ASCII dropped", QString::fromUtf16(u"\u00C9t\u00E9 \u00E0 Paris"), "/any.jpg",
       "tparis"},
      {"nothing kept gives photo", {}, "/612.jpg", "photo"},
      {"blank title still counts as a title", "   ", "/any.jpg", "photo"},
      {"only the last extension is cut", {}, "/holiday.photo.jpg", "holidayphoto"},
      {"a colon is an ordinary character", {}, "/x/a:b.jpg", "ab"},
      {"no extension", {}, "/x/Sunset", "sunset"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPhotograph photograph;
    photograph.SetFileName(row.file);
    photograph.Title = row.title;
    EXPECT_EQ(Str(photograph.DeriveOutputName()), Str(row.expected));
  }
}

// The suffix is appended directly, with no separator. In the third row, the second "dsc01" becomes
// "dsc012", so the file "dsc012.jpg", whose derived name is now taken, becomes "dsc0122".
TEST(AssignOutputNames, addsTheFirstFreeNumericSuffixInAlbumOrder) {
  struct Row {
    const char* name;
    QStringList files;
    QStringList expected;
  };
  const Row rows[] = {
      {"same name in different folders and cases",
       {"a/DSC01.jpg", "b/DSC01.jpg", "c/dsc01.jpg"},
       {"dsc01", "dsc012", "dsc013"}},
      {"a suffixed name taken earlier is skipped", {"x2.jpg", "x.jpg", "x.jpg"}, {"x2", "x", "x3"}},
      {"a derived name equal to a suffixed one gets its own suffix",
       {"dsc01.jpg", "dsc01.jpg", "dsc012.jpg"},
       {"dsc01", "dsc012", "dsc0122"}},
      {"the same file twice", {"/p/a.jpg", "/p/a.jpg"}, {"a", "a2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Str(NamesFor(row.files)), Str(row.expected));
  }
}

// Reserved names include every index page's name and each photograph's thumbnail name. With 2 by 2
// and five photographs there are two index pages, index and index2, so "Index" steps on to index3.
// A beach_small photograph would share its image file with beach's thumbnail in either order.
TEST(AssignOutputNames, neverLetsOneGeneratedFileOverwriteAnother) {
  struct Row {
    const char* name;
    QStringList files;
    int rows, cols;
    QStringList expected;
  };
  const Row rows[] = {
      {"a photograph named index yields to the first index page", {"index.jpg"}, 5, 4, {"index2"}},
      {"and to every further index page",
       {"a.jpg", "b.jpg", "c.jpg", "Index.jpg", "index2.jpg"},
       2,
       2,
       {"a", "b", "c", "index3", "index22"}},
      {"index pages beyond the album's count are free", {"index3.jpg"}, 5, 4, {"index3"}},
      {"a later x_small would overwrite x's thumbnail",
       {"beach.jpg", "beach_small.jpg"},
       5,
       4,
       {"beach", "beach_small2"}},
      {"a later x would write over x_small's image",
       {"beach_small.jpg", "beach.jpg"},
       5,
       4,
       {"beach_small", "beach2"}},
      {"letter case is ignored",
       {"Beach.JPG", "BEACH.jpg", "beach.jpeg"},
       5,
       4,
       {"beach", "beach2", "beach3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Str(NamesFor(row.files, row.rows, row.cols)), Str(row.expected));
  }
}

// With one photograph per page, the 10,000 photographs make 10,000 index pages, so index through
// index10000 are reserved. The dsc photographs take dsc, dsc2 to dsc5000. The index photographs
// start at index10001 and end at index15000.
TEST(AssignOutputNames, namesTenThousandLikePhotographsUniquely) {
  TAlbum album;
  // One photograph per page makes 10,000 index pages, all of which a photograph named "index"
  // must step over.
  album.Settings().ThumbnailRows = 1;
  album.Settings().ThumbnailCols = 1;
  for (int k = 0; k < 5000; ++k) AddPhotograph(album, QStringLiteral("/p/dsc.jpg"));
  for (int k = 0; k < 5000; ++k) AddPhotograph(album, QStringLiteral("/p/index.jpg"));
  album.AssignOutputNames();

  QSet<QString> files;
  // Across all photographs, each image, thumbnail and photo page file name must be distinct, and
  // none may equal an index page's file name.
  for (const auto& photograph : album.Photographs) {
    for (const QString& file :
         {PhotoFileName(photograph->OutputName), ThumbnailFileName(photograph->OutputName),
          PhotoPageFileName(photograph->OutputName)}) {
      EXPECT_FALSE(files.contains(file)) << Str(file);
      files.insert(file);
    }
  }
  for (int n = 1; n <= 10000; ++n) EXPECT_FALSE(files.contains(IndexPageFileName(n)));
  EXPECT_EQ(Str(album.Photographs[4999].OutputName), "dsc5000");
  EXPECT_EQ(Str(album.Photographs[5000].OutputName), "index10001");
  EXPECT_EQ(Str(album.Photographs[9999].OutputName), "index15000");
}

TEST(TheFileNameRules, nameEveryGeneratedFile) {
  EXPECT_EQ(Str(PhotoFileName("img_1")), "img_1.jpg");
  EXPECT_EQ(Str(ThumbnailFileName("img_1")), "img_1_small.jpg");
  EXPECT_EQ(Str(PhotoPageFileName("img_1")), "img_1.html");
  EXPECT_EQ(Str(IndexPageFileName(1)), "index.html");
  EXPECT_EQ(Str(IndexPageFileName(2)), "index2.html");
  EXPECT_EQ(Str(IndexPageFileName(10)), "index10.html");
}

// SequentialOutputName takes a zero-based position: 0 gives photo1.
TEST(TheSequentialConvention, numbersPhotographsFromOneWithoutLeadingZeros) {
  QStringList names;
  for (int i = 0; i < 12; ++i) names << SequentialOutputName(i);
  EXPECT_EQ(Str(names),
            Str(QStringList{"photo1", "photo2", "photo3", "photo4", "photo5", "photo6", "photo7",
                            "photo8", "photo9", "photo10", "photo11", "photo12"}));
}

// Rows or columns below one count as one, the product is computed in 64 bits, and columns are
// capped at kMaxThumbnailCols. For example, -5 rows and 3 columns give 1 × 3 = 3.
TEST(ThePageArithmetic, takesOddRowAndColumnCountsAsAtLeastOne) {
  struct Row {
    const char* name;
    qint64 rows, cols, perPage;
  };
  const Row rows[] = {
      {"defaults", 5, 4, 20},
      {"zero rows and columns", 0, 0, 1},
      {"negative rows", -5, 3, 3},
      {"product beyond 32 bits", INT32_MAX, 25, qint64{INT32_MAX} * 25},
      {"columns capped", 2, INT32_MAX, 2 * kMaxThumbnailCols},
      {"both at their most negative", INT32_MIN, INT32_MIN, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PhotosPerPage(row.rows, row.cols), row.perPage);
  }
  // IndexPageCount rounds up: 45 photographs at 20 per page need 3 pages. A per-page count of 0
  // counts as 1, so 3 photographs make 3 pages.
  EXPECT_EQ(IndexPageCount(0, 20), 0);
  EXPECT_EQ(IndexPageCount(45, 20), 3);
  EXPECT_EQ(IndexPageCount(40, 20), 2);
  EXPECT_EQ(IndexPageCount(3, 0), 3);
  EXPECT_EQ(IndexPageCount(INT32_MAX, 1), INT32_MAX);
}

// The folder name uses the same filter but keeps letter case. A title with nothing kept, such as
// "05", gives "MyAlbum". Saved() is checked before and after to show that asking for the name does
// not mark the album changed.
TEST(AlbumFolderName, filtersTheTitleKeepingLetterCaseAndLeavesTheAlbumSaved) {
  struct Row {
    QString title;
    QString expected;
  };
  const Row rows[] = {
      {"Untitled Album", "UntitledAlbum"},
      {"Summer 05", "Summer05"},
      {"05", "MyAlbum"},
      {"", "MyAlbum"},
      {QString::fromUtf16(u"\u00C9t\u00E9 2005"), "t2005"},
      {"Trip_to-Rome!", "Trip_toRome"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Str(row.title));
    TAlbum album;
    album.Title = row.title;
    ASSERT_TRUE(album.Saved());
    EXPECT_EQ(Str(album.AlbumFolderName()), Str(row.expected));
    EXPECT_TRUE(album.Saved());
  }
}

TEST(AssignOutputNames, shortensLongNamesSoEveryGeneratedFileNameFits) {
  // The thumbnail, NAME_small.jpg, is the longest file name made from an output name.
  TAlbum album;
  const QString title = QString(300, u'A');
  for (int k = 0; k < 12; ++k) AddPhotograph(album, QStringLiteral("/x/p.jpg"), title);
  album.AssignOutputNames();
  const QStringList names = OutputNames(album);
  // "_small.jpg" adds 10 bytes, so a name of 245 letters gives a 255-byte thumbnail name. A suffix
  // shortens the stem instead: 244 letters plus "2", or 243 plus "12", both 245 characters.
  EXPECT_EQ(Str(names[0]), Str(QString(245, u'a')));
  EXPECT_EQ(Str(names[1]), Str(QString(244, u'a') + "2"));
  EXPECT_EQ(Str(names[11]), Str(QString(243, u'a') + "12"));
  QSet<QString> lower;
  for (const QString& name : names) {
    EXPECT_LE(ThumbnailFileName(name).toUtf8().size(), 255);
    lower.insert(name.toLower());
  }
  EXPECT_EQ(lower.size(), names.size());

  album.Title = title;
  // The folder name is cut to 251 characters, so with ".alb" the album file name is also 255
  // characters.
  EXPECT_EQ(Str(album.AlbumFolderName() + ".alb"), Str(QString(251, u'A') + ".alb"));
}
