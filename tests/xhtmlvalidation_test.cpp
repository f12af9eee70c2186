/*
 * Writes every page an album produces under several settings variants and runs xmllint on them
 * with DTD validation, so each page must be valid XHTML rather than merely well-formed XML.
 * WritePages applies one variant to a shared TPageTestAlbum fixture and writes the photo and index
 * pages into a folder. RunXmllint then checks a list of files in one process. A second test shows
 * that an invalid page really fails, and a third checks that home addresses and texts with quotes,
 * angle brackets, ampersands and control characters are escaped or dropped.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "album/outputnames.h"
#include "generator/pagegenerator.h"
#include "pagetestsupport.h"
#include "platform/files.h"
#include "testsupport.h"

// Validation needs xmllint (Debian libxml2-utils) and the W3C DTDs with their XML catalog
// (Debian w3c-sgml-lib, which registers the XHTML 1.0 DTDs in /etc/xml/catalog), so that
// --nonet validation never fetches anything.

namespace {

struct TValidation {
  bool Passed;
  QString Output;
};

// Passes only when xmllint exits normally with code 0; a run longer than two minutes counts as a
// failure with its own message. Errors are merged into Output so a failing test can print them.
TValidation RunXmllint(const QString& xmllint, const QStringList& files) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The system catalog first; the package's own catalog as well in case it is not registered.
  environment.insert("XML_CATALOG_FILES",
                     "/etc/xml/catalog /usr/share/xml/w3c-sgml-lib/schema/dtd/catalog.xml");
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(xmllint, QStringList{"--valid", "--noout", "--nonet"} + files);
  if (!process.waitForFinished(120000)) return {false, "xmllint did not finish"};
  const QString output = QString::fromUtf8(process.readAll());
  return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, output};
}

// The brace rows below fill the fields in declaration order, so a new field must go after webSite
// or every row shifts. fitPhones and webSite have defaults so that rows may leave them out.
struct TVariant {
  const char* name;
  bool loop, below, thumbBar, suppress;
  int rows, cols;
  const char* homeUrl;
  bool fitPhones = false;
  const char* webSite = "";  // the product web site the build names; empty for none
};

// Writes every page of the album under one variant of the settings into folder.
QStringList WritePages(TPageTestAlbum& fixture, const TVariant& variant, const QString& folder) {
  // The fixture is shared between calls, so every setting a variant could change is set again each
  // time. A setting left out here would carry over from the previous variant.
  TAlbumSettings& settings = fixture.Album.Settings();
  settings.NavigateInLoop = variant.loop;
  settings.NavigationBelowPhoto = variant.below;
  settings.ThumbNavigationBar = variant.thumbBar;
  settings.ThumbnailRows = variant.rows;
  settings.ThumbnailCols = variant.cols;
  settings.HomeURL = QString::fromUtf8(variant.homeUrl);
  settings.FitPhoneScreens = variant.fitPhones;
  fixture.Global.SuppressFilenameTitles = variant.suppress;
  // Holds the product address for the rest of this function, so both page loops below see it.
  const TScopedProductAddresses addresses({QString::fromUtf8(variant.webSite), QString()});
  // Output names are assigned again for each variant before any page file name is asked for.
  fixture.Album.AssignOutputNames();
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  QDir().mkpath(folder);
  QStringList files;
  for (int i = 0; i < fixture.Album.Photographs.Count(); ++i) {
    files << folder + "/" + generator.PhotoPageFileName(i);
    WriteTextFile(files.last(), generator.BuildPhotoPage(i));
  }
  // Index pages are numbered from 1 up to PageCount inclusive.
  for (int p = 1; p <= generator.PageCount(); ++p) {
    files << folder + "/" + IndexPageFileName(p);
    WriteTextFile(files.last(), generator.BuildIndexPage(p));
  }
  return files;
}

}  // namespace

TEST(EveryGeneratedPage, validatesAsXhtmlStrict) {
  const QString xmllint = QStandardPaths::findExecutable("xmllint");
  if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint not installed (Debian package libxml2-utils)";

  TPageTestAlbum fixture;
  // The texts hold characters that XHTML needs escaped (&, <, >, quotes), non-ASCII letters, and
  // both CR LF and lone CR line breaks, so escaping and line handling are checked along with
  // structure.
  fixture.Album.Title = QString::fromUtf16(u"Fish & <Chips> \u00E0 la \"mer\"");
  fixture.Album.Description = "First line & more\r\n\r\n<b>not bold</b>\rlast";
  fixture.Add("harbour.jpg", "Harbour at dawn", "A caption\r\nwith two lines & <markup>");
  fixture.Add("IMG_2.JPG");
  fixture.Add("boats.jpg", "Boats & nets \"quoted\" 'single'");
  fixture.Add("gone.jpg", "", "Lost photograph", true);
  fixture.Add("index.jpg", QString::fromUtf16(u"\u00C9t\u00E9"), "   ");
  fixture.Add("x_small.jpg");
  fixture.Add("x.jpg", {}, {}, true);

  const TVariant variants[] = {
      {"defaults", false, false, true, false, 5, 4, ""},
      {"loop, navigation below, two per page", true, true, true, false, 1, 2, "../index.html"},
      {"no thumbnail bar, suppressed titles", false, false, false, true, 2, 2, "http://"},
      {"loop without bar, one per page", true, true, false, true, 1, 1, "http://example.org/"},
      {"fitted to phones, with a web site", false, false, true, false, 5, 4, "", true,
       "https://fotoloom.example/"},
      {"fitted to phones, navigation below", true, true, true, false, 2, 2, "../index.html", true},
  };
  QStringList files;
  for (const TVariant& variant : variants) {
    files << WritePages(fixture, variant, fixture.Folder() + "/" + variant.name);
  }
  // Seven photographs under six variants already give 42 photo pages, so 30 or fewer files means
  // pages were not written.
  ASSERT_GT(files.size(), 30);
  const TValidation validation = RunXmllint(xmllint, files);
  EXPECT_TRUE(validation.Passed) << Str(validation.Output);
}

TEST(EveryGeneratedPage, isCheckedAgainstTheDtdNotJustForWellFormedness) {
  const QString xmllint = QStandardPaths::findExecutable("xmllint");
  if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint not installed (Debian package libxml2-utils)";
  TPageTestAlbum fixture;
  fixture.AddNumbered(1);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  QStringList page = generator.BuildIndexPage(1);
  // A table cell straight inside the body is well-formed but not valid XHTML.
  page.insert(page.size() - 2, "<td>stray</td>");
  const QString path = fixture.Folder() + "/invalid.html";
  WriteTextFile(path, page);
  const TValidation validation = RunXmllint(xmllint, {path});
  // Validation must fail and the output must name the element, which shows the DTD check is in
  // effect rather than parsing alone.
  EXPECT_FALSE(validation.Passed);
  EXPECT_TRUE(validation.Output.contains("td")) << Str(validation.Output);
}

TEST(EveryGeneratedPage, staysValidWhateverTheHomeAddressAndTextsHold) {
  const QString xmllint = QStandardPaths::findExecutable("xmllint");
  if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint not installed (Debian package libxml2-utils)";
  struct Row {
    const char* name;
    const char* homeUrl;
    const char* href;  // as it must stand in the page
  };
  // Each row pairs a home address with the href it must become: quotes, angle brackets and
  // ampersands turn into entities, and the control character is removed.
  const Row rows[] = {
      {"plain", "http://example.org/photos/", "http://example.org/photos/"},
      {"quote", "x\" onclick=\"alert(1)", "x&quot; onclick=&quot;alert(1)"},
      {"angle bracket", "http://example.org/<script>", "http://example.org/&lt;script&gt;"},
      {"ampersand", "http://example.org/?a=1&b=2", "http://example.org/?a=1&amp;b=2"},
      {"control character", "http://example.org/\x01x", "http://example.org/x"},
  };
  // The same expectations hold whether or not markup is allowed in texts.
  for (const bool allowHtml : {false, true}) {
    TPageTestAlbum fixture;
    fixture.Global.AllowHTML = allowHtml;
    fixture.Album.Title = QString::fromUtf8("Sun\x01set \x1b[31mred");
    fixture.Album.Description = QString::fromUtf8("A bell\x07 rang\r\nand a\x0c form fed");
    fixture.Add("bell.jpg", QString::fromUtf8("Bell\x07"), QString::fromUtf8("Cap\x1ftion"));
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (allowHtml ? ", markup allowed" : ""));
      // Each row and setting gets its own folder, so the reused fixture's files from earlier rows
      // do not mix in.
      const QString folder = fixture.Folder() + "/" + row.name + (allowHtml ? " html" : "");
      const QStringList files =
          WritePages(fixture, {"home", false, false, true, false, 5, 4, row.homeUrl}, folder);
      const QString index = QString::fromUtf8(ReadWholeFile(folder + "/index.html"));
      EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"%1\" title=\"Return to Home\">")
                                     .arg(QString::fromUtf8(row.href))))
          << Str(index);
      // Both \x01 and the escape character are dropped from the title, leaving the rest of the
      // escape sequence as plain text.
      EXPECT_TRUE(index.contains(QStringLiteral("Sunset [31mred"))) << Str(index);
      const TValidation validation = RunXmllint(xmllint, files);
      EXPECT_TRUE(validation.Passed) << Str(validation.Output);
    }
  }
}
