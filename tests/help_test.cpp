/*
 * Tests the help and product-link helpers that need no window: completing help page names,
 * choosing how to show help, finding the staged help file, and listing what the compiled help file
 * holds. Help launches are computed from an injected executable lookup and a bin folder. The tests
 * therefore build a fake installed tree and a fake PATH and compare the returned THelpLaunch: a
 * viewer program with arguments, a URL for the browser, or nothing. Product links are checked
 * under TScopedProductAddresses with full, e-mail-only and empty address sets.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "desktop/help.h"
#include "desktop/productlinks.h"
#include "testsupport.h"

namespace {

struct TPageNameRow {
  const char* name;
  QString page;
  QString expected;
};

TEST(AHelpPageName, getsHtmAppendedOnlyWithoutAnHtmlExtension) {
  // ".htm" is appended unless the name already ends in a dot followed by html or htm, in any
  // letter case. So "notes.txt" becomes "notes.txt.htm", "page." becomes "page..htm", and
  // "page.htmlx" is completed because htmlx is another extension. An empty name stays empty.
  const TPageNameRow rows[] = {
      {"html page stays", QStringLiteral("website.html"), QStringLiteral("website.html")},
      {"htm page stays", QStringLiteral("intro.htm"), QStringLiteral("intro.htm")},
      {"extension in capitals stays", QStringLiteral("Guide.HTML"), QStringLiteral("Guide.HTML")},
      {"mixed case htm stays", QStringLiteral("a.HtM"), QStringLiteral("a.HtM")},
      {"bare name", QStringLiteral("faq"), QStringLiteral("faq.htm")},
      {"other extension", QStringLiteral("notes.txt"), QStringLiteral("notes.txt.htm")},
      {"extension only inside", QStringLiteral("html.notes"), QStringLiteral("html.notes.htm")},
      {"htmlx is no html", QStringLiteral("page.htmlx"), QStringLiteral("page.htmlx.htm")},
      {"trailing dot", QStringLiteral("page."), QStringLiteral("page..htm")},
      {"empty stays empty", QString(), QString()},
  };
  for (const TPageNameRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(HelpPageFileName(row.page), row.expected);
  }
}

// An installed tree in a temporary folder: bin/ for the executable, share/fotoloom/ holding the
// help file and its plain pages as each test asks.
class AnInstalledHelp : public ::testing::Test {
 protected:
  // An ASSERT failing in SetUp stops the test before its body runs. Bin() plays the executable's
  // folder, and the code under test finds the shared data in the sibling share/fotoloom/.
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("share/fotoloom/help")));
  }
  QString Bin() const { return root.filePath(QStringLiteral("bin")); }
  QString Shared(const QString& name) const {
    return root.filePath(QStringLiteral("share/fotoloom/") + name);
  }
  void InstallHelpFile() { WriteBytes(Shared(QStringLiteral("Fotoloom.chm")), "ITSF"); }
  void InstallPage(const QString& name) {
    WriteBytes(Shared(QStringLiteral("help/") + name), "<html></html>");
  }

  QTemporaryDir root;
};

// A PATH that holds exactly the given programs, under /usr/bin.
TFindExecutable PathWith(const QStringList& programs) {
  // The list is captured by value, so the returned lookup stays valid after the caller's list is
  // gone. A name not in the list gives an empty string, meaning not found.
  return [programs](const QString& name) {
    return programs.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
  };
}

TEST_F(AnInstalledHelp, showsTheContentsOrAPageInTheFirstViewerFound) {
  InstallHelpFile();
  InstallPage(QStringLiteral("index.html"));
  const QString chm = Shared(QStringLiteral("Fotoloom.chm"));
  struct TRow {
    const char* name;
    QStringList path;
    QString page;
    THelpLaunch expected;
  };
  // The first row puts both viewers on PATH and expects xchm. xchm gets one argument: the help
  // file for the contents, or a file: URL with "#xchm:/" and the page. kchmviewer gets -showPage,
  // the page and the file. A bare page name is completed to .htm first, as the "faq" row shows.
  const TRow rows[] = {
      {"xchm, contents",
       {QStringLiteral("xchm"), QStringLiteral("kchmviewer")},
       QString(),
       {QStringLiteral("/usr/bin/xchm"), {chm}, {}}},
      {"xchm, one page",
       {QStringLiteral("xchm")},
       QStringLiteral("website.html"),
       {QStringLiteral("/usr/bin/xchm"),
        {QStringLiteral("file:") + chm + "#xchm:/website.html"},
        {}}},
      {"xchm, page name completed",
       {QStringLiteral("xchm")},
       QStringLiteral("faq"),
       {QStringLiteral("/usr/bin/xchm"), {QStringLiteral("file:") + chm + "#xchm:/faq.htm"}, {}}},
      {"kchmviewer, contents",
       {QStringLiteral("kchmviewer")},
       QString(),
       {QStringLiteral("/usr/bin/kchmviewer"), {chm}, {}}},
      {"kchmviewer, one page",
       {QStringLiteral("kchmviewer")},
       QStringLiteral("uploading.html"),
       {QStringLiteral("/usr/bin/kchmviewer"),
        {QStringLiteral("-showPage"), QStringLiteral("uploading.html"), chm},
        {}}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    const THelpLaunch launch = row.page.isEmpty()
                                   ? HelpContentsLaunch(PathWith(row.path), Bin())
                                   : HelpPageLaunch(row.page, PathWith(row.path), Bin());
    EXPECT_EQ(launch.Program, row.expected.Program);
    EXPECT_EQ(launch.Arguments, row.expected.Arguments);
    // A viewer launch never carries a browser URL as well.
    EXPECT_TRUE(launch.Url.isEmpty());
  }
}

TEST_F(AnInstalledHelp, opensThePlainPagesInTheBrowserWithoutAViewer) {
  InstallHelpFile();
  InstallPage(QStringLiteral("index.html"));
  InstallPage(QStringLiteral("website.html"));
  InstallPage(QStringLiteral("faq.htm"));
  const auto noViewer = PathWith({QStringLiteral("firefox")});
  const auto url = [this](const char* page) {
    return QUrl::fromLocalFile(Shared(QStringLiteral("help/") + QLatin1String(page)));
  };

  // Without a viewer each launch is only a file URL under share/fotoloom/help. The contents and an
  // empty page name map to index.html, and "faq" maps to the completed faq.htm. A page with no
  // installed file gives an empty launch.
  EXPECT_EQ(HelpContentsLaunch(noViewer, Bin()), (THelpLaunch{{}, {}, url("index.html")}));
  EXPECT_EQ(HelpPageLaunch(QStringLiteral("website.html"), noViewer, Bin()),
            (THelpLaunch{{}, {}, url("website.html")}));
  EXPECT_EQ(HelpPageLaunch(QStringLiteral("faq"), noViewer, Bin()),
            (THelpLaunch{{}, {}, url("faq.htm")}));
  EXPECT_EQ(HelpPageLaunch(QString(), noViewer, Bin()), (THelpLaunch{{}, {}, url("index.html")}))
      << "an empty page name shows the contents";
  EXPECT_TRUE(HelpPageLaunch(QStringLiteral("missing.html"), noViewer, Bin()).IsEmpty())
      << "a page that is not installed";
}

TEST_F(AnInstalledHelp, usesThePlainPagesWhenOnlyTheHelpFileIsMissing) {
  InstallPage(QStringLiteral("index.html"));
  // xchm is on PATH, but with no help file to show, the launch falls back to the plain contents
  // page in the browser.
  const THelpLaunch launch = HelpContentsLaunch(PathWith({QStringLiteral("xchm")}), Bin());
  EXPECT_TRUE(launch.Program.isEmpty()) << "a viewer without a help file to show";
  EXPECT_EQ(launch.Url, QUrl::fromLocalFile(Shared(QStringLiteral("help/index.html"))));
}

TEST_F(AnInstalledHelp, showsNothingWhenNothingIsInstalled) {
  // With nothing installed the launch is empty whether or not a viewer is on PATH.
  EXPECT_TRUE(HelpContentsLaunch(PathWith({QStringLiteral("xchm")}), Bin()).IsEmpty());
  EXPECT_TRUE(HelpContentsLaunch(PathWith({}), Bin()).IsEmpty());
}

// The build stages the help beside the test programs' ../share/fotoloom/, as an installation
// does beside bin/.
TEST(TheHelpFile, isFoundBesideTheExecutableFromAnotherWorkingFolder) {
  // The decoy file in the temporary working folder would be returned by any lookup relative to the
  // current folder. The expected path is cleaned so it compares equal to a resolved one. The
  // working folder is restored right after the lookup so later tests run in the original folder.
  const QString expected = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../share/fotoloom/Fotoloom.chm"));
  ASSERT_TRUE(QFileInfo::exists(expected)) << "the build did not stage " << qPrintable(expected);
  QTemporaryDir elsewhere;
  WriteBytes(elsewhere.filePath(QStringLiteral("Fotoloom.chm")), "not this one");
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  const QString found = FindHelpFile();
  QDir::setCurrent(previous);
  EXPECT_EQ(found, expected);
}

// Lists the compiled help file with chmls, which comes with chmcmd (fp-utils).
QStringList ChmEntries(const QString& chm) {
  // FOTOLOOM_CHMLS is the program path fixed at build time. A nonzero exit gives an empty list,
  // which the caller treats as a failed listing. Only output lines starting with a slash are kept,
  // and trimming drops any trailing CR or spaces before comparison.
  const TProcessResult listing = RunProgram(
      QStringLiteral(FOTOLOOM_CHMLS), {QStringLiteral("--name-only"), QStringLiteral("list"), chm});
  if (listing.ExitCode != 0) return {};
  QStringList entries;
  for (const QString& line : listing.Out.split(u'\n')) {
    if (line.startsWith(u'/')) entries << line.trimmed();
  }
  return entries;
}

TEST(TheBuiltHelpFile, holdsTheContentsIndexAndEveryPlainPage) {
  // An empty macro means the build found no chmls, and the test is skipped rather than failed.
  if (QStringLiteral(FOTOLOOM_CHMLS).isEmpty()) GTEST_SKIP() << "chmls is not installed";
  const QDir shared(QStringLiteral(FOTOLOOM_STAGED_DATA_DIR));
  const QStringList entries = ChmEntries(shared.filePath(QStringLiteral("Fotoloom.chm")));
  ASSERT_FALSE(entries.isEmpty()) << "chmls could not list Fotoloom.chm";

  // The contents and index files and four named pages must be in the archive. After that, every
  // file in the staged help folder, at least ten of them, must appear under a leading slash.
  for (const char* name : {"/index.html", "/uploading.html", "/website.html",
                           "/additionalhelp.html", "/Fotoloom.hhc", "/Fotoloom.hhk"}) {
    EXPECT_TRUE(entries.contains(QLatin1String(name))) << name;
  }
  const QStringList pages =
      QDir(shared.filePath(QStringLiteral("help"))).entryList(QDir::Files, QDir::Name);
  EXPECT_GE(pages.size(), 10);
  for (const QString& page : pages) {
    EXPECT_TRUE(entries.contains(u'/' + page)) << qPrintable(page) << " is not in the .chm";
  }
}

TEST(TheProductLinks, pointToTheProductSiteAndTheAuthor) {
  struct TRow {
    const char* name;
    TProductLink link;
    QString expected;
    // This is the expected URL when only the e-mail address is set: empty for every web link and
    // the mailto URL for Email.
    QString withoutSite;  // and with the e-mail address only
  };
  const TRow rows[] = {
      {"web site", TProductLink::WebSite, QStringLiteral("https://fotoloom.example/"), {}},
      {"support forums",
       TProductLink::SupportForums,
       QStringLiteral("https://fotoloom.example/support/"),
       {}},
      {"updates with the version",
       TProductLink::Updates,
       QStringLiteral("https://fotoloom.example/fotoloom/updates/?1.8.2"),
       {}},
      {"donation", TProductLink::Donation, QStringLiteral("https://fotoloom.example/donate/"), {}},
      {"e-mail", TProductLink::Email, QStringLiteral("mailto:author@fotoloom.example"),
       QStringLiteral("mailto:author@fotoloom.example")},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    {
      // The inner braces end each TScopedProductAddresses before the next one is made, so the
      // full, e-mail-only and empty sets are tried in turn within one row. HasProductLink must
      // agree with whether the URL is non-empty.
      const TScopedProductAddresses addresses(ExampleProductAddresses());
      EXPECT_EQ(ProductLinkUrl(row.link).toString(), row.expected);
      EXPECT_TRUE(HasProductLink(row.link));
    }
    {
      const TScopedProductAddresses addresses({QString(), ExampleProductAddresses().Email});
      EXPECT_EQ(ProductLinkUrl(row.link).toString(), row.withoutSite);
      EXPECT_EQ(HasProductLink(row.link), !row.withoutSite.isEmpty());
    }
    // An empty address set hides every link, the e-mail one included.
    const TScopedProductAddresses none({});
    EXPECT_TRUE(ProductLinkUrl(row.link).isEmpty());
    EXPECT_FALSE(HasProductLink(row.link));
  }
}

}  // namespace
