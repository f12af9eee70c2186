/*
 * Tests the command-line program end to end: each test runs it as a separate process through
 * RunCli and checks its exit code, its standard output and error text, and the files it leaves
 * behind. Before each TheCli test, the fixture writes three small JPEGs into a fresh temporary
 * photos folder: two with IPTC headlines and EXIF dates, and IMG_2.JPG with default metadata. Its
 * helpers build the create, generate and info command lines over that folder and the harbour album
 * file. Most tests create the album, generate into the web folder, then compare file lists, page
 * bytes or info --json output. The TheCliCommandLine tests need no fixture and cover help, version
 * and usage errors.
 */
#include <gtest/gtest.h>

#include <map>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "generator/jpegcodec.h"
#include "pagetestsupport.h"
#include "platform/files.h"
#include "testsupport.h"

namespace {

// The file names of a folder in name order, one blank between them.
std::string FilesIn(const QString& folder) {
  // QDir::Name without IgnoreCase sorts case-sensitively, so HarbourDays.alb comes before the
  // lower-case names in the expected lists. Joining the names into one string makes a failing
  // check print the whole listing.
  return QDir(folder).entryList(QDir::Files, QDir::Name).join(u' ').toStdString();
}

// Every line ends in CR LF, there is no lone CR or LF and no byte-order mark.
bool IsCrLfText(const QByteArray& bytes) {
  // A UTF-8 byte-order mark, or a last line without CR LF, fails at once. An empty array also
  // fails here, because it cannot end in CR LF.
  if (bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n")) return false;
  for (qsizetype k = 0; k < bytes.size(); ++k) {
    // A CR that is the last byte, or that is followed by anything but LF, is a lone CR.
    if (bytes[k] == '\r' && (k + 1 == bytes.size() || bytes[k + 1] != '\n')) return false;
    // An LF at index 0, or after anything but CR, is a lone LF. For example, "a\nb\r\n" fails at
    // index 1.
    if (bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r')) return false;
  }
  return true;
}

class TheCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creates the photos folder first so the fixture files can be written into it.
    QDir().mkpath(Photos());
    FixtureMetadata first;
    first.DateTimeOriginal = "2004:06:01 10:00:00";
    first.HasIptc = true;
    first.Headline = "Harbour at dawn";
    first.Caption = "Boats coming in.";
    WriteFixtureJpeg(Photo("img_1.jpg"), first, 35, 39);
    // With no headline and no date, this photograph is later titled IMG_2 from its file name, and
    // its generated files are named img_2.* in lower case.
    WriteFixtureJpeg(Photo("IMG_2.JPG"), FixtureMetadata{}, 41, 35);
    FixtureMetadata third;
    third.DateTimeOriginal = "2003:12:24 18:30:00";
    third.HasIptc = true;
    third.Headline = "Boats & nets";
    // The empty line inside this caption makes the generator write it as two caption paragraphs,
    // as the first generate test checks.
    third.Caption = "Nets drying.\r\n\r\nOn the quay.";
    WriteFixtureJpeg(Photo("img_3.jpg"), third, 16, 16);
  }

  // Every path a test uses lies inside Dir, so nothing outlives the test.
  QString Path(const QString& name) const { return Dir.filePath(name); }
  QString Photos() const { return Path(QStringLiteral("photos")); }
  QString Photo(const QString& name) const { return Photos() + u'/' + name; }
  QString AlbumFile() const { return Path(QStringLiteral("harbour.alb")); }
  // Ends in a slash so file names can be appended directly, as in Web() + "index.html".
  QString Web() const { return Path(QStringLiteral("web")) + u'/'; }

  // The harbour album made from the photo folder.
  void CreateAlbum(const QStringList& extra = {}) {
    // The extra options come after the photo folder. A failed ASSERT here ends only this helper,
    // not the calling test.
    const TProcessResult result =
        RunCli(QStringList{QStringLiteral("create"), AlbumFile(), QStringLiteral("--title"),
                           QStringLiteral("Harbour Days"), Photos()} +
               extra);
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  }
  TProcessResult Generate(const QStringList& extra = {}) {
    // Returns the result unchecked, because several tests expect generation to fail or to warn.
    return RunCli(
        QStringList{QStringLiteral("generate"), AlbumFile(), QStringLiteral("--output"), Web()} +
        extra);
  }
  QJsonObject Info() {
    // On failure this records a test failure, and the unparsable output then yields an empty
    // object.
    const TProcessResult result =
        RunCli({QStringLiteral("info"), AlbumFile(), QStringLiteral("--json")});
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    return QJsonDocument::fromJson(result.Out.toUtf8()).object();
  }
  QStringList PhotoField(const QString& field) {
    QStringList values;
    // Photographs are returned in album order. toVariant().toString() turns strings, booleans and
    // numbers alike into text, and a field that is absent gives an empty string.
    for (const QJsonValue& photo : Info()[QStringLiteral("Photographs")].toArray()) {
      values << photo[field].toVariant().toString();
    }
    return values;
  }

  QTemporaryDir Dir;
};

}  // namespace

TEST_F(TheCli, generatesExactlyTheAlbumFilesWithPagesAsSpecifiedBytes) {
  CreateAlbum();
  // With --quiet, standard output is only the path of the index page.
  const TProcessResult result = Generate({QStringLiteral("--quiet")});
  ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  EXPECT_EQ(result.Out, Web() + QStringLiteral("index.html\n"));
  EXPECT_EQ(result.Err, QString());

  // Page and image names come from titles, lower-cased with spaces and "&" dropped: "Harbour at
  // dawn" becomes harbouratdawn and "Boats & nets" becomes boatsnets. The untitled photograph
  // keeps its file name, and the album copy is named from the title "Harbour Days".
  EXPECT_EQ(FilesIn(Web()),
            "HarbourDays.alb boatsnets.html boatsnets.jpg boatsnets_small.jpg harbouratdawn.html "
            "harbouratdawn.jpg harbouratdawn_small.jpg img_2.html img_2.jpg img_2_small.jpg "
            "index.html main.css");
  // The expected second page links back to harbouratdawn and on to boatsnets. Comparing as
  // std::string makes gtest print both texts on failure.
  EXPECT_EQ(
      ReadWholeFile(Web() + "img_2.html").toStdString(),
      Str(HarbourSecondPhotoPage(QStringLiteral("harbouratdawn"), QStringLiteral("boatsnets"))));

  for (const char* name : {"main.css", "index.html", "harbouratdawn.html", "boatsnets.html"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsCrLfText(ReadWholeFile(Web() + name)));
  }
  for (const char* name :
       {"harbouratdawn.jpg", "harbouratdawn_small.jpg", "boatsnets.jpg", "boatsnets_small.jpg"}) {
    // FF D8 FF begins every JPEG file, so each image is at least a real JPEG.
    EXPECT_TRUE(ReadWholeFile(Web() + name).startsWith("\xFF\xD8\xFF")) << name;
  }
  const QString css = QString::fromUtf8(ReadWholeFile(Web() + "main.css"));
  // These are the default border and background colours, which info also reports.
  EXPECT_TRUE(css.contains(QStringLiteral("\tborder-color: #D7D7D7;\r\n")));
  EXPECT_TRUE(css.contains(QStringLiteral("\tbackground-color: #FFFFFF;\r\n")));
  const QString last = QString::fromUtf8(ReadWholeFile(Web() + "boatsnets.html"));
  EXPECT_TRUE(last.contains(QStringLiteral("\r\n   \r\n")));  // nothing to prefetch
  // The caption's empty line split it into two caption paragraphs.
  EXPECT_TRUE(last.contains(QStringLiteral(
      "\r\n<p class=\"caption\">Nets drying.</p>\r\n<p class=\"caption\">On the quay.</p>\r\n")));
  const QString index = QString::fromUtf8(ReadWholeFile(Web() + "index.html"));
  // The thumbnail's title escapes "&" as &amp;, and its alt text is the thumbnail's file name.
  EXPECT_TRUE(index.contains(QStringLiteral(
      "\t\t<td class=\"thumbcell\"><a href=\"boatsnets.html\"><img src=\"boatsnets_small.jpg\" "
      "title=\"Boats &amp; nets\" alt=\"boatsnets_small.jpg\" /></a></td>\r\n")));
  // Three photographs fit on one index page, so no page navigation is written.
  EXPECT_FALSE(index.contains(QStringLiteral("Page:")));

  // The album copy in the folder now names itself and loads.
  const TProcessResult copy = RunCli({QStringLiteral("info"), Web() + "HarbourDays.alb"});
  EXPECT_EQ(copy.ExitCode, 0) << copy.Err.toStdString();
  // The copy reports the album's title, so it loads as an album.
  EXPECT_TRUE(copy.Out.contains(QStringLiteral("Title: Harbour Days\n")));
}

TEST_F(TheCli, fitsThePagesToPhoneScreensWhenAskedAndKeepsThatInTheAlbumCopy) {
  CreateAlbum();
  ASSERT_EQ(Generate({QStringLiteral("--quiet")}).ExitCode, 0);
  const QByteArray plainCss = ReadWholeFile(Web() + "main.css");
  // Without --fit-phones the stylesheet has no media rules at all, which is the baseline for the
  // comparison below.
  EXPECT_FALSE(plainCss.contains("@media"));

  const TProcessResult result =
      Generate({QStringLiteral("--quiet"), QStringLiteral("--fit-phones")});
  ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  // The same page with the viewport tag after the Content-Type meta tag.
  QByteArray expected =
      HarbourSecondPhotoPage(QStringLiteral("harbouratdawn"), QStringLiteral("boatsnets"));
  const QByteArray contentType =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n";
  // The viewport line goes directly after the Content-Type line; everything else on the page is
  // unchanged.
  expected.insert(
      expected.indexOf(contentType) + contentType.size(),
      "   <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\r\n");
  EXPECT_EQ(ReadWholeFile(Web() + "img_2.html").toStdString(), Str(expected));
  EXPECT_TRUE(ReadWholeFile(Web() + "index.html").contains("<meta name=\"viewport\""));
  // The stylesheet is the same up to the added small-screen rules.
  QFile rules(QStringLiteral(":/templates/smallscreens.css"));
  ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
  // Expects the plain stylesheet, then CR LF, then the rules verbatim.
  EXPECT_EQ(ReadWholeFile(Web() + "main.css").toStdString(),
            (plainCss + "\r\n" + rules.readAll()).toStdString());

  // The album copy keeps the setting; the album file named stays as it was.
  const TProcessResult copy =
      RunCli({QStringLiteral("info"), Web() + "HarbourDays.alb", QStringLiteral("--json")});
  ASSERT_EQ(copy.ExitCode, 0) << copy.Err.toStdString();
  const auto fitted = [](const QJsonObject& info) {
    // A missing key gives false, so an album without the setting reads as not fitted.
    return info[QStringLiteral("Settings")][QStringLiteral("FitPhoneScreens")].toBool();
  };
  EXPECT_TRUE(fitted(QJsonDocument::fromJson(copy.Out.toUtf8()).object()));
  // Info() reads the album file named on the command line, which --fit-phones did not change.
  EXPECT_FALSE(fitted(Info()));
  EXPECT_FALSE(ReadWholeFile(AlbumFile()).contains("fitphonescreens"));
}

TEST_F(TheCli, keepsExistingPhotographsOnlyWhenAsked) {
  struct Row {
    const char* Name;
    QStringList Options;
    bool Kept;
  };
  const Row rows[] = {
      {"kept", {QStringLiteral("--keep-existing-photos")}, true},
      {"overwritten", {}, false},
  };
  CreateAlbum();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // A full generate on each pass gives both rows the same starting files.
    ASSERT_EQ(Generate({QStringLiteral("--quiet")}).ExitCode, 0);
    // Fake bytes replace the outputs, so any rewrite of them shows.
    WriteBytes(Web() + "img_2.jpg", "old photograph");
    WriteBytes(Web() + "img_2_small.jpg", "old thumbnail");
    WriteBytes(Web() + "img_2.html", "old page");
    // A thumbnail without its photograph does not count as an existing photograph.
    QFile::remove(Web() + "harbouratdawn.jpg");
    WriteBytes(Web() + "harbouratdawn_small.jpg", "old thumbnail");

    const TProcessResult result = Generate(row.Options);
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // Only with --keep-existing-photos do both images of img_2 survive the run.
    EXPECT_EQ(ReadWholeFile(Web() + "img_2.jpg") == "old photograph", row.Kept);
    EXPECT_EQ(ReadWholeFile(Web() + "img_2_small.jpg") == "old thumbnail", row.Kept);
    // The page is rewritten in both rows, whatever happens to the images.
    EXPECT_EQ(
        ReadWholeFile(Web() + "img_2.html").toStdString(),
        Str(HarbourSecondPhotoPage(QStringLiteral("harbouratdawn"), QStringLiteral("boatsnets"))));
    // Because its photograph was removed, harbouratdawn gets new images in both rows, even though
    // its old thumbnail was still present.
    EXPECT_TRUE(ReadWholeFile(Web() + "harbouratdawn.jpg").startsWith("\xFF\xD8"));
    EXPECT_TRUE(ReadWholeFile(Web() + "harbouratdawn_small.jpg").startsWith("\xFF\xD8"));
  }
}

TEST_F(TheCli, givesAMissingPhotographItsPageButNoImages) {
  CreateAlbum();
  // The source disappears after the album was made, so the album still lists it.
  QFile::remove(Photo("img_3.jpg"));
  const TProcessResult result = Generate({QStringLiteral("--quiet")});
  ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  // boatsnets.html is still written, but boatsnets.jpg and its thumbnail are not.
  EXPECT_EQ(FilesIn(Web()),
            "HarbourDays.alb boatsnets.html harbouratdawn.html harbouratdawn.jpg "
            "harbouratdawn_small.jpg img_2.html img_2.jpg img_2_small.jpg index.html main.css");
  EXPECT_TRUE(QString::fromUtf8(ReadWholeFile(Web() + "boatsnets.html"))
                  .contains(QStringLiteral("<title>[?] Boats &amp; nets</title>")));
  EXPECT_TRUE(QString::fromUtf8(ReadWholeFile(Web() + "index.html"))
                  .contains(QStringLiteral("title=\"[?] Boats &amp; nets\"")));
  // A script sees the exit code only; the run says what it could not show.
  EXPECT_EQ(result.Err, QStringLiteral("Warning: 1 photograph is missing; its page has no image:\n"
                                       "  %1\n")
                            .arg(Photo("img_3.jpg")));
}

TEST_F(TheCli, namesEveryMissingPhotographAfterTheRun) {
  CreateAlbum();
  QFile::remove(Photo("img_1.jpg"));
  QFile::remove(Photo("img_3.jpg"));
  const TProcessResult result = Generate({QStringLiteral("--quiet")});
  ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  EXPECT_EQ(result.Out, Web() + QStringLiteral("index.html\n"));
  // With two missing photographs the wording turns plural, and their paths follow one per line,
  // indented two spaces, in album order.
  EXPECT_EQ(result.Err,
            QStringLiteral("Warning: 2 photographs are missing; their pages have no image:\n"
                           "  %1\n  %2\n")
                .arg(Photo("img_1.jpg"), Photo("img_3.jpg")));
}

TEST_F(TheCli, stopsAtAnUnreadableSourceAndKeepsWhatItWrote) {
  CreateAlbum();
  WriteBytes(Photo("IMG_2.JPG"), "this is not a photograph");
  const TProcessResult result = Generate({QStringLiteral("--quiet")});
  // Without --keep-going, the first source that cannot be decoded ends the run with exit code 1
  // and no index path on standard output.
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Out, QString());
  EXPECT_FALSE(result.Err.trimmed().isEmpty());
  // Files written before the failure stay: the album copy, the stylesheet and the images of img_1,
  // which comes first in the album. No page was written yet.
  EXPECT_EQ(FilesIn(Web()), "HarbourDays.alb harbouratdawn.jpg harbouratdawn_small.jpg main.css");
}

TEST_F(TheCli, keepsGoingPastAnUnreadableSourceAndSaysSoAtOnceAndAtTheEnd) {
  CreateAlbum();
  WriteBytes(Photo("IMG_2.JPG"), "this is not a photograph");
  const TProcessResult result =
      Generate({QStringLiteral("--quiet"), QStringLiteral("--keep-going")});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Out, Web() + QStringLiteral("index.html\n"));
  // Takes the first error line without its "Error: " prefix, so the checks below depend only on
  // how the reason begins.
  const QString reason = result.Err.section(u'\n', 0, 0).mid(QStringLiteral("Error: ").size());
  EXPECT_TRUE(
      reason.startsWith(QStringLiteral("Cannot decode file \"%1\".").arg(Photo("IMG_2.JPG"))))
      << result.Err.toStdString();
  // The same reason appears once when it happens and again in the summary at the end.
  EXPECT_EQ(result.Err, QStringLiteral("Error: %1\nError: 1 photograph could not be made; its page "
                                       "has no image:\n  %1\n")
                            .arg(reason));
  // img_2.html exists without img_2.jpg or its thumbnail, and the photographs after it are still
  // made.
  EXPECT_EQ(FilesIn(Web()),
            "HarbourDays.alb boatsnets.html boatsnets.jpg boatsnets_small.jpg harbouratdawn.html "
            "harbouratdawn.jpg harbouratdawn_small.jpg img_2.html index.html main.css");
}

TEST_F(TheCli, warnsAboutAPhotographWhoseFileEndsEarlyInEveryRun) {
  CreateAlbum();
  const QByteArray whole = MakeJpeg(300, 200);
  // FF DA is the JPEG start-of-scan marker, where the image data begins.
  const qsizetype scan = whole.indexOf(QByteArray("\xFF\xDA", 2));
  // Keeps everything up to halfway through the image data. For example, with the scan at byte 600
  // of 2000, the first 1300 bytes stay, so the headers are whole and the picture is cut short.
  WriteBytes(Photo("IMG_2.JPG"), whole.left((scan + whole.size()) / 2));
  const QString warning =
      QStringLiteral(
          "Warning: The file \"%1\" ends early, so part of its picture is missing; "
          "copying the photograph again from where it came from may help.\n")
          .arg(Photo("IMG_2.JPG"));
  // The update after the first keeps the images it made, and still says what they show.
  for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--update")},
                                     QStringList{QStringLiteral("--update")}}) {
    SCOPED_TRACE(options.join(u' ').toStdString());
    const TProcessResult result = Generate(QStringList{QStringLiteral("--quiet")} + options);
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Err, warning);
    // The cut-short file still yields a JPEG image.
    EXPECT_TRUE(ReadWholeFile(Web() + "img_2.jpg").startsWith("\xFF\xD8"));
  }
}

TEST_F(TheCli, updatesAnAlbumAndNamesTheFilesItRemoved) {
  CreateAlbum();
  // The first run uses --update on an empty folder, so there is nothing to remove yet.
  ASSERT_EQ(Generate({QStringLiteral("--update")}).ExitCode, 0);
  QDir().rename(Photo("img_3.jpg"), Path("img_3.jpg"));
  // img_3.jpg now sits outside the photos folder, so the recreated album has only two photographs.
  CreateAlbum({QStringLiteral("--force")});
  const TProcessResult result = Generate({QStringLiteral("--update")});
  ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  // The update deletes the boatsnets files made earlier and names them in this order: both images,
  // then the page.
  EXPECT_EQ(result.Err, QStringLiteral("Removed 3 files an earlier run made that the album no "
                                       "longer has:\n  boatsnets.jpg\n  boatsnets_small.jpg\n"
                                       "  boatsnets.html\n"));
  EXPECT_EQ(FilesIn(Web()),
            "HarbourDays.alb harbouratdawn.html harbouratdawn.jpg harbouratdawn_small.jpg "
            "img_2.html img_2.jpg img_2_small.jpg index.html main.css");
}

TEST_F(TheCli, reportsAnOutputFolderThatCannotBeCreated) {
  CreateAlbum();
  // A file sits where the output folder's parent is needed.
  WriteBytes(Path("blocker"), "a file where a folder should be");
  const TProcessResult result = RunCli(
      {QStringLiteral("generate"), AlbumFile(), QStringLiteral("--output"), Path("blocker/web")});
  EXPECT_EQ(result.ExitCode, 1);
  // The message names the folder it tried to create, with a trailing slash, and the file that is
  // in the way.
  EXPECT_EQ(result.Err,
            QStringLiteral("Could not create directory \"%1/\". \"%2\" is a file, not a folder.\n")
                .arg(Path("blocker/web"), Path("blocker")));
}

TEST_F(TheCli, generatesIntoTheDesktopOrHomeFolderWhenNoFolderIsSet) {
  CreateAlbum();
  // Each pass uses a fresh home folder, and creates Desktop in it only on the second pass.
  for (const bool withDesktop : {false, true}) {
    SCOPED_TRACE(withDesktop ? "desktop folder" : "home folder");
    QTemporaryDir home;
    if (withDesktop) QDir(home.path()).mkdir(QStringLiteral("Desktop"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    const TProcessResult result =
        RunCli({QStringLiteral("generate"), AlbumFile(), QStringLiteral("--quiet")}, environment);
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // Without --output the album goes into HOME/Desktop when that folder exists, or HOME
    // otherwise, in a folder named from the title with its space removed: "Harbour Days" becomes
    // HarbourDays.
    const QString folder =
        home.path() + (withDesktop ? QStringLiteral("/Desktop") : QString()) + "/HarbourDays/";
    EXPECT_EQ(result.Out, folder + QStringLiteral("index.html\n"));
    EXPECT_TRUE(QFileInfo::exists(folder + "boatsnets.html"));
  }
}

TEST_F(TheCli, switchesAdvancedOptionsOnForOneRunOnly) {
  struct Row {
    const char* Option;
    const char* Page;
    const char* Expected;
  };
  const Row rows[] = {
      {"--sequential-names", "photo2.html", "<title>IMG_2</title>"},
      {"--suppress-filename-titles", "img_2.html", "<title></title>"},
      {"--allow-html", "boatsnets.html", "<h1 class=\"title\">Boats & nets</h1>"},
      {nullptr, "boatsnets.html", "<h1 class=\"title\">Boats &amp; nets</h1>"},
  };
  CreateAlbum();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Option ? row.Option : "no option after the others");
    // Each run starts from an empty folder, so pages from an earlier run cannot satisfy a check.
    QDir(Web()).removeRecursively();
    const TProcessResult result =
        Generate(row.Option ? QStringList{QString::fromUtf8(row.Option)} : QStringList{});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(ReadWholeFile(Web() + row.Page))
                    .contains(QString::fromUtf8(row.Expected)));
  }
  // photo1.html does not exist after the last run, so sequential naming was not kept from the
  // first row.
  EXPECT_FALSE(QFileInfo::exists(Web() + "photo1.html"));
}

TEST_F(TheCli, generatesWithDefaultSettingsAndAWarningWhenTheSettingsFileIsDamaged) {
  CreateAlbum();
  // The settings file is placed under a private XDG_CONFIG_HOME, so the user's real settings are
  // never touched.
  const QString configHome = Path(QStringLiteral("config"));
  QDir().mkpath(configHome + QStringLiteral("/Fotoloom"));
  WriteBytes(configHome + QStringLiteral("/Fotoloom/settings.ini"), "\x01\x02 not settings");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  const TProcessResult result = RunCli(
      {QStringLiteral("generate"), AlbumFile(), QStringLiteral("--output"), Web()}, environment);
  ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  // The warning comes first on standard error, and the run still succeeds with default settings.
  EXPECT_TRUE(
      result.Err.startsWith(QStringLiteral("Warning: The settings file \"%1")
                                .arg(configHome + QStringLiteral("/Fotoloom/settings.ini"))))
      << result.Err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(Web() + "index.html"));
}

TEST_F(TheCli, writesPagesThatValidateAsStrictXhtml) {
  // 21 photographs make two index pages; markup characters in titles, a caption with an empty
  // line and a missing photograph.
  for (int k = 1; k <= 18; ++k) {
    FixtureMetadata metadata;
    metadata.HasIptc = true;
    metadata.Headline = QByteArray("Pier <") + QByteArray::number(k) + "> & \"quay\"";
    WriteFixtureJpeg(Photo(QStringLiteral("pier%1.jpg").arg(k)), metadata, 20 + k, 30 - k);
  }
  // 18 piers plus the 3 harbour photographs make 21. pier2 is removed after creation, so it is a
  // missing photograph.
  CreateAlbum();
  QFile::remove(Photo("pier2.jpg"));
  ASSERT_EQ(Generate({QStringLiteral("--quiet")}).ExitCode, 0);
  QStringList pages;
  for (const QString& name : QDir(Web()).entryList(QDir::Files)) {
    if (name.endsWith(QStringLiteral(".html"))) pages << Web() + name;
  }
  // 21 photograph pages plus index.html and index2.html make 23 pages.
  ASSERT_EQ(pages.size(), 23);
  EXPECT_TRUE(QFileInfo::exists(Web() + "index2.html"));
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  // The skip comes after generation, so the generation checks still run where xmllint is absent.
  if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint is not installed (Debian libxml2-utils)";
  // --valid checks each page against its DTD, --noout prints nothing but errors, and --nonet stops
  // xmllint from fetching anything over the network.
  const TProcessResult check = RunProgram(
      xmllint,
      QStringList{QStringLiteral("--valid"), QStringLiteral("--noout"), QStringLiteral("--nonet")} +
          pages);
  EXPECT_EQ(check.ExitCode, 0) << check.Err.toStdString();
}

// Phones and cameras store portraits lying on their side and note how to turn them.
TEST_F(TheCli, createsAlbumsWithPhotographsTurnedUpright) {
  // EXIF orientation 6 marks an image to be turned a quarter turn clockwise, and 3 marks one to be
  // turned upside down.
  WriteFixtureJpeg(Photo("img_4.jpg"), {.ForceExif = true, .Orientation = 6}, 30, 20);
  WriteFixtureJpeg(Photo("img_5.jpg"), {.ForceExif = true, .Orientation = 3}, 30, 20);
  // The file-name sort ignores case: img_1, IMG_2, img_3, img_4, img_5.
  CreateAlbum({QStringLiteral("--sort"), QStringLiteral("filename")});
  EXPECT_EQ(PhotoField(QStringLiteral("Rotation")),
            QStringList({"none", "none", "none", "right", "upsidedown"}));
  const TProcessResult result = Generate({QStringLiteral("--quiet")});
  ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  // The 30 x 20 source is written 20 wide and 30 high once turned upright.
  const TPixelImage turned = DecodeJpegFile(Web() + "img_4.jpg");
  EXPECT_EQ(turned.Width, 20);
  EXPECT_EQ(turned.Height, 30);
}

TEST_F(TheCli, importsFoldersAndAddsFilesInTheOrderGiven) {
  const QString folder = Path("mixed");
  QDir().mkpath(folder + "/sub");
  // The .jpe file, the text file and the file in the subfolder are the ones a folder import skips,
  // as the first row shows.
  for (const char* name : {"b.JPG", "a.jpeg", "C.jpg", "A2.Jpeg", "d.jpe", "e.txt", "sub/f.jpg"}) {
    WriteFixtureJpeg(folder + u'/' + QString::fromUtf8(name), FixtureMetadata{});
  }
  QDir().mkpath(Path("empty"));
  struct Row {
    const char* Name;
    QStringList Paths;
    int ExitCode;
    QStringList FileNames;
    QString Error;
  };
  const Row rows[] = {
      {"jpg before jpeg, each in name order",
       {folder},
       0,
       {folder + "/b.JPG", folder + "/C.jpg", folder + "/a.jpeg", folder + "/A2.Jpeg"},
       {}},
      {"a file, then a folder",
       {folder + "/d.jpe", Photos()},
       0,
       {folder + "/d.jpe", Photo("img_1.jpg"), Photo("IMG_2.JPG"), Photo("img_3.jpg")},
       {}},
      {"a folder without photographs",
       {Path("empty")},
       1,
       {},
       QStringLiteral("Couldn't find any JPEG photos in %1.\n").arg(Path("empty"))},
      {"a file that does not exist",
       {Path("nowhere.jpg")},
       1,
       {},
       QStringLiteral("Cannot add photograph \"%1\". The file does not exist.\n")
           .arg(Path("nowhere.jpg"))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Without removing the album file, create would refuse to replace it.
    QFile::remove(AlbumFile());
    const TProcessResult result =
        RunCli(QStringList{QStringLiteral("create"), AlbumFile()} + row.Paths);
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err.toStdString();
    EXPECT_EQ(result.Err, row.Error);
    if (row.ExitCode == 0) {
      EXPECT_EQ(PhotoField(QStringLiteral("FileName")), row.FileNames);
    } else {
      // A failed create leaves no album file behind.
      EXPECT_FALSE(QFileInfo::exists(AlbumFile()));
    }
  }
}

TEST_F(TheCli, sortsAndReversesANewAlbumAndTakesTitlesFromIptc) {
  struct Row {
    QStringList Options;
    QStringList Titles;
  };
  const Row rows[] = {
      {{}, {"Harbour at dawn", "", "Boats & nets"}},
      {{"--sort", "date"}, {"Boats & nets", "Harbour at dawn", ""}},
      {{"--sort", "title"}, {"Boats & nets", "Harbour at dawn", ""}},
      {{"--sort", "filename", "--reverse"}, {"Boats & nets", "", "Harbour at dawn"}},
  };
  // IMG_2.JPG has no EXIF date, so the date sort compares it by file time: make it the newest.
  QFile file(Photo("IMG_2.JPG"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // IMG_2.JPG's modification time is set one day ahead so it is the newest file.
  file.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime);
  file.close();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Options.join(u' ').toStdString());
    // --force is needed because every row after the first finds the album file already there.
    CreateAlbum(row.Options + QStringList{QStringLiteral("--force")});
    EXPECT_EQ(PhotoField(QStringLiteral("Title")), row.Titles);
  }
}

TEST_F(TheCli, replacesAnExistingAlbumFileOnlyWithForce) {
  // --force replaces an album file only (see inputsafety_test.cpp for every other file).
  const QByteArray precious = "<fotoloom version=\"1.8.2\"><title>precious</title></fotoloom>";
  WriteBytes(AlbumFile(), precious);
  const TProcessResult refused = RunCli({QStringLiteral("create"), AlbumFile(), Photos()});
  EXPECT_EQ(refused.ExitCode, 1);
  // The refused create leaves the existing bytes exactly as they were.
  EXPECT_EQ(ReadWholeFile(AlbumFile()), precious);
  const TProcessResult forced =
      RunCli({QStringLiteral("create"), AlbumFile(), QStringLiteral("--force"), Photos()});
  EXPECT_EQ(forced.ExitCode, 0) << forced.Err.toStdString();
  // The forced create replaced the file with the three-photograph album.
  EXPECT_EQ(PhotoField(QStringLiteral("FileName")).size(), 3);
}

TEST_F(TheCli, describesAnAlbumAsTextAndAsJson) {
  CreateAlbum({QStringLiteral("--description"), QStringLiteral("First line\nSecond line")});
  // The source is removed after creation, so info must report it as missing.
  QFile::remove(Photo("img_3.jpg"));
  const QJsonObject info = Info();
  // QJsonObject::keys() returns keys in sorted order, so this pins the exact set of top-level
  // fields.
  EXPECT_EQ(info.keys(),
            QStringList({"Description", "FileName", "Photographs", "Settings", "Title"}));
  EXPECT_EQ(info["Title"].toString(), "Harbour Days");
  // The description's LF is stored as CR LF.
  EXPECT_EQ(info["Description"].toString(), "First line\r\nSecond line");
  const QJsonObject settings = info["Settings"].toObject();
  // Defaults the create command filled in: 5 thumbnail rows, a medium photo size and the default
  // border colour.
  EXPECT_EQ(settings["ThumbnailRows"].toInt(), 5);
  EXPECT_EQ(settings["PhotoSize"].toString(), "medium");
  EXPECT_EQ(settings["ColourScheme"].toObject()["BorderColor"].toString(), "#D7D7D7");
  const QJsonArray photographs = info["Photographs"].toArray();
  ASSERT_EQ(photographs.size(), 3);
  const QJsonObject first = photographs[0].toObject();
  EXPECT_EQ(first["Title"].toString(), "Harbour at dawn");
  EXPECT_EQ(first["Caption"].toString(), "Boats coming in.");
  EXPECT_EQ(first["FileName"].toString(), Photo("img_1.jpg"));
  EXPECT_EQ(first["Rotation"].toString(), "none");
  EXPECT_FALSE(first["Missing"].toBool());
  EXPECT_TRUE(first["HasExif"].toBool());
  EXPECT_TRUE(first["HasIptc"].toBool());
  EXPECT_EQ(first["ExifDateTime"].toString(), "2004:06:01 10:00:00");
  EXPECT_EQ(photographs[1].toObject()["DisplayTitle"].toString(), "IMG_2");
  EXPECT_TRUE(photographs[2].toObject()["Missing"].toBool());
  EXPECT_EQ(photographs[2].toObject()["DisplayTitle"].toString(), "[?] Boats & nets");

  const TProcessResult text = RunCli({QStringLiteral("info"), AlbumFile()});
  EXPECT_EQ(text.ExitCode, 0);
  for (const char* line :
       {"Title: Harbour Days\n", "Description: First line\n             Second line\n",
        "    BorderColor: #D7D7D7\n", "Photographs: 3\n", "    ExifDateTime: 2004:06:01 10:00:00\n",
        "    DisplayTitle: [?] Boats & nets\n", "    Missing: true\n"}) {
    EXPECT_TRUE(text.Out.contains(QString::fromUtf8(line))) << line;
  }
}

TEST(TheCliCommandLine, tellsItsVersion) {
  const TProcessResult result = RunCli({QStringLiteral("--version")});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Out, QStringLiteral("fotoloom-cli 1.8.2\n"));
}

// Each command's help lists every option of its synopsis with a description; "help COMMAND" and
// "COMMAND --help" say the same, and both succeed even without the command's arguments.
TEST(TheCliCommandLine, describesEachCommandAndItsOptions) {
  const TProcessResult overview = RunCli({QStringLiteral("help")});
  EXPECT_EQ(overview.ExitCode, 0);
  // --help alone prints the same overview as help.
  EXPECT_EQ(RunCli({QStringLiteral("--help")}).Out, overview.Out);
  for (const char* command : {"create", "generate", "info"}) {
    SCOPED_TRACE(command);
    const QString name = QString::fromUtf8(command);
    // The overview lists each command on its own line, after two blanks and followed by two
    // blanks.
    EXPECT_TRUE(overview.Out.contains(QStringLiteral("\n  %1  ").arg(name)));
    const TProcessResult help = RunCli({QStringLiteral("help"), name});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(help.Err, QString());
    EXPECT_TRUE(
        help.Out.startsWith(QStringLiteral("Usage:\n  fotoloom-cli %1 ALBUM.alb").arg(name)))
        << help.Out.toStdString();
    const TProcessResult asOption = RunCli({name, QStringLiteral("--help")});
    EXPECT_EQ(asOption.ExitCode, 0);
    EXPECT_EQ(asOption.Out, help.Out);
    const qsizetype optionsAt = help.Out.indexOf(QStringLiteral("\nOptions:\n"));
    ASSERT_GT(optionsAt, 0);
    // The synopsis is the help text up to its first blank line.
    const QString synopsis = help.Out.left(help.Out.indexOf(QStringLiteral("\n\n")));
    const QString options = help.Out.mid(optionsAt);
    const QRegularExpression flag(QStringLiteral("--[a-z-]+"));
    for (const auto& match : flag.globalMatch(synopsis)) {
      SCOPED_TRACE(match.captured().toStdString());
      // The option at the start of its row, its description after two blanks.
      const QRegularExpression row(QStringLiteral("\n  %1[^\n]*  \\S").arg(match.captured()));
      EXPECT_TRUE(row.match(options).hasMatch()) << options.toStdString();
    }
  }
}

TEST(TheCliCommandLine, answersUsageErrorsWithTheUsageAndExitCode2) {
  const QStringList rows[] = {
      {},
      {"frobnicate"},
      {"create"},
      {"create", "a.alb"},
      {"create", "a.alb", "--sort", "size", "x.jpg"},
      {"generate"},
      {"generate", "a.alb", "--bogus"},
      {"generate", "a.alb", "--output"},
      {"info", "a.alb", "b.alb"},
      {"help", "frobnicate"},
      {"help", "create", "info"},
  };
  for (const QStringList& arguments : rows) {
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const TProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("Usage:")));
  }
  // A well-formed command that fails while running exits with 1, not with the usage code 2.
  EXPECT_EQ(RunCli({QStringLiteral("info"), QStringLiteral("/nowhere/a.alb")}).ExitCode, 1);
}

TEST_F(TheCli, writesTheSameAlbumWhateverTheNumberOfJobsAndRefusesOtherCounts) {
  CreateAlbum();
  std::map<QString, QByteArray> first;
  // One worker and three workers must write byte-identical files.
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    // Emptying the folder first makes each run write every file anew.
    QDir(Web()).removeRecursively();
    const TProcessResult result =
        Generate({QStringLiteral("--quiet"), QStringLiteral("--jobs"), QString::fromLatin1(jobs)});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    std::map<QString, QByteArray> contents;
    for (const QString& name : QDir(Web()).entryList(QDir::Files))
      contents[name] = ReadWholeFile(Web() + name);
    if (first.empty())
      first = contents;
    else
      EXPECT_TRUE(contents == first);
  }
  // Zero, a negative count, a word and 257 are each rejected as usage errors, with exit code 2 and
  // the range named in the message.
  for (const char* jobs : {"0", "-2", "many", "257"}) {
    SCOPED_TRACE(jobs);
    const TProcessResult result = Generate({QStringLiteral("--jobs"), QString::fromLatin1(jobs)});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("--jobs takes a number from 1 to 256")))
        << result.Err.toStdString();
  }
}
