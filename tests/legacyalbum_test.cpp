/*
 * Checks how TAlbum::Load reads an album stored in the older key-and-value form, with section
 * names in square brackets. A fixture writes the given bytes to a file in a temporary folder and
 * loads it into one TAlbum that each test reuses. Because of that reuse, every load must replace
 * whatever the previous one left. The tests cover default values, the parsing of each setting
 * including faulty numbers, the old photo size codes, and the photograph list with its gaps and
 * limits. They also cover stored titles replacing IPTC ones, the text encodings, and saving
 * turning the file into XML.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "album/album.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

namespace {

class ALegacyAlbumFile : public ::testing::Test {
 protected:
  void Load(const QByteArray& document) {
    // The name holds spaces and the characters %1 and %2, which the error message checked later
    // must carry unchanged.
    Album.FileName = Dir.filePath(QStringLiteral("old %1 %2.alb"));
    WriteBytes(Album.FileName, document);
    Album.Load();
  }

  QTemporaryDir Dir;
  TAlbum Album;
};

}  // namespace

TEST_F(ALegacyAlbumFile, takesDefaultsForEverythingAbsent) {
  // Set before loading, so the test shows that Load clears a field the file does not mention.
  Album.Description = QStringLiteral("stale");
  Load("[Settings]\r\n");
  const TAlbumSettings& settings = Album.Settings();
  EXPECT_EQ(Album.Title, "My Untitled Album");
  EXPECT_EQ(Album.Description, "");
  EXPECT_TRUE(Album.Photographs.IsEmpty());
  EXPECT_EQ(settings.ThumbSize(), TPhotoSize::Medium);
  EXPECT_EQ(settings.ThumbWidth, 100);
  EXPECT_EQ(settings.ThumbHeight, 75);
  EXPECT_EQ(settings.PhotoSize(), TPhotoSize::Medium);
  EXPECT_EQ(settings.PhotoWidth, 640);
  EXPECT_EQ(settings.PhotoHeight, 480);
  EXPECT_EQ(settings.ThumbnailRows, 5);
  EXPECT_EQ(settings.ThumbnailCols, 4);
  EXPECT_EQ(settings.ColourScheme().Name, "Default");
  EXPECT_EQ(settings.ColourScheme().PageColor(), 0xFFFFFF);
  EXPECT_EQ(settings.ColourScheme().TextColor, 0x000000);
  EXPECT_EQ(settings.ColourScheme().LinkColor, 0xFF0000);
  EXPECT_EQ(settings.ColourScheme().HotLinkColor, 0x0000FF);
  EXPECT_FALSE(settings.NavigateInLoop);
  EXPECT_FALSE(settings.NavigationBelowPhoto);
  EXPECT_TRUE(settings.ThumbNavigationBar);
  EXPECT_EQ(settings.OutputDirectory(), "");
  EXPECT_EQ(settings.HomeURL, "");
}

TEST_F(ALegacyAlbumFile, readsEverySettingAndConvertsToXmlWhenSaved) {
  // Section and key names in other letter cases, spaces around the equals sign, and several number
  // forms. $5A is read as hexadecimal 90, 0xFFFFFF as hexadecimal, and 65280 as decimal 0x00FF00.
  // A value that is no number leaves the default hot link colour.
  Load(R"([settings]
albumtitle = Summer, "2003"
ThumbWidth=120
ThumbHeight=$5A
OutputDirectory=/srv/www/summer
SchemeName=Night
PageColor=0
TextColor=0xFFFFFF
LinkColor=65280
HotLinkColor=bad number
NavBelowPhoto=1
ThumbNavigationBar=0
IndexRows=3
IndexCols=6
PhotoSize=2
HomeURL=https://example.org/
)");
  const TAlbumSettings& settings = Album.Settings();
  EXPECT_EQ(Album.Title, "Summer, \"2003\"");
  EXPECT_EQ(settings.ThumbSize(), TPhotoSize::Medium);
  EXPECT_EQ(settings.ThumbWidth, 120);
  EXPECT_EQ(settings.ThumbHeight, 90);
  // A trailing slash is added to the stored output directory.
  EXPECT_EQ(settings.OutputDirectory(), "/srv/www/summer/");
  EXPECT_EQ(settings.ColourScheme().Name, "Night");
  EXPECT_EQ(settings.ColourScheme().BorderColor(), 0x282828);
  EXPECT_EQ(settings.ColourScheme().TextColor, 0xFFFFFF);
  EXPECT_EQ(settings.ColourScheme().LinkColor, 0x00FF00);
  EXPECT_EQ(settings.ColourScheme().HotLinkColor, 0x0000FF);
  EXPECT_TRUE(settings.NavigationBelowPhoto);
  EXPECT_FALSE(settings.ThumbNavigationBar);
  EXPECT_EQ(settings.ThumbnailRows, 3);
  EXPECT_EQ(settings.ThumbnailCols, 6);
  EXPECT_EQ(settings.PhotoSize(), TPhotoSize::Large);
  EXPECT_EQ(settings.HomeURL, "https://example.org/");

  // Saving writes the XML form to the same file, and loading it back keeps the title and the sizes
  // read from the old form.
  Album.Save();
  QFile file(Album.FileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("<?xml"));
  Album.Load();
  EXPECT_EQ(Album.Title, "Summer, \"2003\"");
  EXPECT_EQ(Album.Settings().ThumbHeight, 90);
  EXPECT_TRUE(Album.Settings().ThumbNavigationBar) << "the XML form does not store it";
}

TEST_F(ALegacyAlbumFile, mapsTheOldPhotoSizeNumbers) {
  struct Row {
    const char* number;
    TPhotoSize size;
    int width, height;
  };
  // Codes 0 to 4 select a size; any other value, whether too large, negative or not a number,
  // falls back to Medium at 640 x 480. Custom and Original both take 1024 x 768.
  const Row rows[] = {{"0", TPhotoSize::Small, 320, 240},     {"1", TPhotoSize::Medium, 640, 480},
                      {"2", TPhotoSize::Large, 800, 600},     {"3", TPhotoSize::Custom, 1024, 768},
                      {"4", TPhotoSize::Original, 1024, 768}, {"9", TPhotoSize::Medium, 640, 480},
                      {"-1", TPhotoSize::Medium, 640, 480},   {"x", TPhotoSize::Medium, 640, 480}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    // Each row loads again into the same album, so no size may linger from the row before.
    Load("[Settings]\nPhotoSize=" + QByteArray(row.number));
    EXPECT_EQ(Album.Settings().PhotoSize(), row.size);
    EXPECT_EQ(Album.Settings().PhotoWidth, row.width);
    EXPECT_EQ(Album.Settings().PhotoHeight, row.height);
  }
}

TEST_F(ALegacyAlbumFile, makesAPhotographForEveryCountedIndex) {
  Load(R"([Photographs]
Count=3
Photo0=/nowhere/a.jpg
Photo2=/nowhere/c.jpg
[PhotoTitles]
Title0=Arrival
Title2=
[PhotoCaptions]
Caption0=First day
)");
  // Count decides how many photographs there are. Index 1 has no file key and still becomes an
  // entry, with an empty file name and marked missing, which makes the album report missing
  // photos.
  ASSERT_EQ(Album.Photographs.Count(), 3);
  EXPECT_EQ(Album.Photographs[0].FileName(), "/nowhere/a.jpg");
  EXPECT_EQ(Album.Photographs[0].Title, "Arrival");
  EXPECT_EQ(Album.Photographs[0].Caption, "First day");
  EXPECT_EQ(Album.Photographs[1].FileName(), "");
  EXPECT_TRUE(Album.Photographs[1].Missing());
  EXPECT_EQ(Album.Photographs[2].FileName(), "/nowhere/c.jpg");
  EXPECT_EQ(Album.Photographs[2].Rotation, TRotation::None);
  EXPECT_TRUE(Album.HasMissingPhotos());
}

TEST_F(ALegacyAlbumFile, refusesAnAbsurdPhotographCountAndIgnoresANegativeOne) {
  // A negative count yields an empty list and no error.
  Load("[Photographs]\nCount=-4\nPhoto0=/a.jpg");
  EXPECT_TRUE(Album.Photographs.IsEmpty());
  const auto error = FailureOf([&] { Load("[Photographs]\nCount=2000000000\nPhoto0=/a.jpg"); });
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(error->message(),
            QStringLiteral("Cannot read album file \"%1\". It claims 2000000000 photographs; an "
                           "album can hold at most 100000.")
                .arg(Album.FileName));
  // A count over the limit fails before any photograph is added.
  EXPECT_TRUE(Album.Photographs.IsEmpty());
}

TEST_F(ALegacyAlbumFile, replacesIptcTitlesAndCaptionsWithTheStoredOnes) {
  const QString jpeg = Dir.filePath(QStringLiteral("iptc.jpg"));
  WriteFixtureJpeg(
      jpeg, {.HasIptc = true, .Headline = "Headline from IPTC", .Caption = "Caption from IPTC"});
  // Loaded on its own, the fixture's photograph takes its title from the IPTC headline.
  TPhotograph alone;
  alone.SetFileName(jpeg);
  ASSERT_EQ(alone.Title, "Headline from IPTC") << "the fixture carries the headline";
  // Both entries point at the same JPEG; only the first has a stored title and neither has a
  // stored caption.
  Load(("[Photographs]\nCount=2\nPhoto0=" + jpeg + "\nPhoto1=" + jpeg +
        "\n[PhotoTitles]\nTitle0=Stored title\n")
           .toUtf8());
  ASSERT_EQ(Album.Photographs.Count(), 2);
  EXPECT_EQ(Album.Photographs[0].Title, "Stored title");
  EXPECT_EQ(Album.Photographs[0].Caption, "");
  EXPECT_EQ(Album.Photographs[1].Title, "") << "an absent key empties the IPTC title too";
  EXPECT_EQ(Album.Photographs[1].DisplayTitle(), "iptc");
}

TEST_F(ALegacyAlbumFile, readsWindows1252TextAndLooksPastAByteOrderMark) {
  // Without a byte order mark the bytes are read as Windows-1252, where 0xE9 is é and 0x80 is €;
  // with the UTF-8 mark the rest is read as UTF-8.
  Load("[Settings]\nAlbumTitle=Caf\xE9 \x80");
  EXPECT_EQ(Album.Title, QStringLiteral(u"Café €"));
  Load("\xEF\xBB\xBF[Settings]\nAlbumTitle=Caf\xC3\xA9");
  EXPECT_EQ(Album.Title, QStringLiteral(u"Café"));
}
