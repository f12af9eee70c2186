/*
 * Tests the photograph pages that TAlbumPageGenerator builds: the whole page against a worked
 * example, the product credit with and without a web address, titles, captions, and the text and
 * thumbnail navigation with and without looping. Each test fills a TPageTestAlbum fixture and
 * builds the generator from its Album and Global settings. Several tests change settings after the
 * generator is built, so it is expected to read them on each call. Pages come back as lists of
 * lines and are compared through Str, or through TextFileBytes for byte-level checks.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "generator/pagegenerator.h"
#include "pagetestsupport.h"
#include "platform/lines.h"
#include "testsupport.h"

namespace {

// The three-photograph album: img_1 "Harbour at dawn", img_2 untitled from IMG_2.JPG,
// img_3 "Boats & nets".
void AddHarbourPhotos(TPageTestAlbum& fixture) {
  fixture.Add("img_1.jpg", "Harbour at dawn");
  fixture.Add("IMG_2.JPG", {}, {}, false, "img_2");
  fixture.Add("img_3.jpg", "Boats & nets");
}

// One summary per thumbnail cell: "-" for an empty cell, the photograph's number otherwise,
// in brackets for the selected cell. Linked cells must link to the photograph they show.
QString SummariseThumbnailRow(const QStringList& row) {
  // Matches one cell line. Group 1 marks the selected cell, group 2 is the page a link leads to,
  // and group 3 is the thumbnail's number. A cell may be empty, linked, or hold an unlinked image.
  static const QRegularExpression cell(
      R"(^\t\t<td class="thumbcell( selected)?">(?:<a href="p(\d+)\.html">)?)"
      R"((?:<img src="p(\d+)_small\.jpg" title="[^"]*" alt="p\d+_small\.jpg" />)?(</a>)?</td>$)");
  QStringList summary;
  // Skips the row's first and last lines, which are not cells, and summarises each line between
  // them.
  for (qsizetype k = 1; k + 1 < row.size(); ++k) {
    const QRegularExpressionMatch match = cell.match(row[k]);
    if (!match.hasMatch()) return "unexpected cell: " + row[k];
    const bool selected = !match.captured(1).isEmpty();
    const bool linked = !match.captured(2).isEmpty();
    if (linked && match.captured(2) != match.captured(3)) return "link differs: " + row[k];
    // A shown thumbnail must be linked exactly when it is not selected, so a cell that is both
    // linked and selected, or neither, is reported.
    if (linked == selected && !match.captured(3).isEmpty()) return "link state: " + row[k];
    if (match.captured(3).isEmpty()) {
      summary << "-";
    } else {
      // A selected p0 cell becomes [0] and an unselected p8 cell becomes 8, giving summaries such
      // as 8 9 [0] 1 2.
      summary << (selected ? "[" + match.captured(3) + "]" : match.captured(3));
    }
  }
  return summary.join(' ');
}

}  // namespace

TEST(APhotoPage, matchesTheWorkedExampleByteForByte) {
  // With the web site pages always had, the page is the one they always were, lang aside.
  const TScopedProductAddresses addresses(ExampleProductAddresses());
  TPageTestAlbum fixture;
  AddHarbourPhotos(fixture);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  const QByteArray expected =
      HarbourSecondPhotoPage(QStringLiteral("img_1"), QStringLiteral("img_3"));
  // BuildPhotoPage takes a zero-based index, so 1 is img_2, whose neighbours img_1 and img_3 are
  // passed to build the expected page.
  const QByteArray page = TextFileBytes(generator.BuildPhotoPage(1));
  EXPECT_EQ(Str(page), Str(expected));
  EXPECT_TRUE(
      page.contains("\r\n   <meta http-equiv=\"Generator\" content=\"Fotoloom 1.8.2; "
                    "https://fotoloom.example/\" />\r\n"));
  EXPECT_TRUE(
      page.contains("\r\n   <p class=\"footnote\">Photo album created with <a "
                    "href=\"https://fotoloom.example/\">Fotoloom</a></p>\r\n"));
}

TEST(APhotoPage, ofABuildWithoutWebSiteCreditsTheProductWithoutLink) {
  // Empty addresses drop the link from both the generator meta tag and the footnote, while the
  // rest of the page still matches the worked example.
  const TScopedProductAddresses addresses({});
  TPageTestAlbum fixture;
  AddHarbourPhotos(fixture);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  const QByteArray page = TextFileBytes(generator.BuildPhotoPage(1));
  EXPECT_EQ(Str(page),
            Str(HarbourSecondPhotoPage(QStringLiteral("img_1"), QStringLiteral("img_3"))));
  EXPECT_TRUE(
      page.contains("\r\n   <meta http-equiv=\"Generator\" content=\"Fotoloom 1.8.2\" />\r\n"));
  EXPECT_TRUE(
      page.contains("\r\n   <p class=\"footnote\">Photo album created with Fotoloom</p>\r\n"));
  EXPECT_FALSE(page.contains("fotoloom.example"));
}

TEST(APhotoPage, leavesPageTitleAndHeadingEmptyWhenFileNameTitlesAreSuppressed) {
  TPageTestAlbum fixture;
  AddHarbourPhotos(fixture);
  // With file-name titles suppressed, the untitled img_2 gets an empty title and heading, yet its
  // image title attribute still carries IMG_2.
  fixture.Global.SuppressFilenameTitles = true;
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  const QStringList page = generator.BuildPhotoPage(1);
  EXPECT_EQ(Str(page.at(3)), "   <title></title>");
  EXPECT_TRUE(page.contains("   <h1 class=\"title\"></h1>"));
  EXPECT_TRUE(page.contains("\t<img src=\"img_2.jpg\" title=\"IMG_2\" alt=\"img_2.jpg\" />"));
  // img_2 appears in exactly one thumbnail cell, the selected one.
  EXPECT_EQ(page.filter("title=\"IMG_2\" alt=\"img_2_small.jpg\"").size(), 1);
  // A photograph with a title keeps it.
  EXPECT_EQ(Str(generator.BuildPhotoPage(2).at(3)), "   <title>Boats &amp; nets</title>");
}

TEST(APhotoPage, ofTheLastPhotographPrefetchesNothingEvenWhenNavigationLoops) {
  TPageTestAlbum fixture;
  AddHarbourPhotos(fixture);
  fixture.Album.Settings().NavigateInLoop = true;
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  // Only the indent is left where a prefetch would go, because the last page prefetches nothing
  // even when navigation loops back to the first.
  EXPECT_EQ(Str(generator.BuildPhotoPage(2).at(6)), "   ");
}

TEST(APhotoPage, putsNavigationBelowThePhotographWithTheThumbnailsNextToIt) {
  TPageTestAlbum fixture;
  AddHarbourPhotos(fixture);
  fixture.Album.Settings().NavigationBelowPhoto = true;
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  // With navigation below the photograph, the top block is empty and all navigation moves under
  // the photograph.
  EXPECT_TRUE(generator.TopNavigationBlock(1).isEmpty());
  const QStringList page = generator.BuildPhotoPage(1);
  const qsizetype photo = page.indexOf("   <div id=\"photograph\">");
  const qsizetype navigation = page.indexOf("<div id=\"navigation\">");
  const qsizetype thumbnails = page.indexOf("\t<tr>");
  const qsizetype text = page.indexOf("\t<tr class=\"textnavigation\">");
  // Expected order on the page: photograph, navigation, thumbnail row, then text row.
  EXPECT_TRUE(photo < navigation && navigation < thumbnails && thumbnails < text);
  EXPECT_EQ(Str(page.at(navigation - 1)), "");
  EXPECT_EQ(Str(page.at(page.size() - 4)), "");
  EXPECT_EQ(page.size(), 20 - 4 + 1 + 18);

  // Without the thumbnail bar, the bottom block holds only the text row in its table, framed by
  // blank lines.
  fixture.Album.Settings().ThumbNavigationBar = false;
  EXPECT_EQ(Str(generator.BottomNavigationBlock(1)),
            Str(QStringList{""} << "<div id=\"navigation\">"
                                << "\t<table>" << generator.TextNavigationRow(1) << "\t</table>"
                                << "</div>"
                                << ""));
}

TEST(TheThumbnailNavigationRow, wrapsAroundOnlyWhenNavigationLoops) {
  struct Row {
    int count, i;
    const char* loop;
    const char* noLoop;
  };
  // Five cells are centred on the selected photograph. Looping wraps the indexes by the count, so
  // with 10 photographs and i = 0 the left cells are 8 and 9; without looping they stay empty.
  // Small albums repeat photographs, as in 0 1 [0] 1 0 for two.
  const Row rows[] = {
      {10, 0, "8 9 [0] 1 2", "- - [0] 1 2"}, {10, 9, "7 8 [9] 0 1", "7 8 [9] - -"},
      {10, 5, "3 4 [5] 6 7", "3 4 [5] 6 7"}, {3, 0, "1 2 [0] 1 2", "- - [0] 1 2"},
      {2, 0, "0 1 [0] 1 0", "- - [0] 1 -"},  {2, 1, "1 0 [1] 0 1", "- 0 [1] - -"},
      {1, 0, "0 0 [0] 0 0", "- - [0] - -"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(QStringLiteral("N=%1 i=%2").arg(row.count).arg(row.i).toStdString());
    TPageTestAlbum fixture;
    fixture.AddNumbered(row.count);
    const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
    // The generator was built before this setting changes, so each call must see the current
    // NavigateInLoop.
    fixture.Album.Settings().NavigateInLoop = true;
    EXPECT_EQ(Str(SummariseThumbnailRow(generator.ThumbnailNavigationRow(row.i))), row.loop);
    fixture.Album.Settings().NavigateInLoop = false;
    EXPECT_EQ(Str(SummariseThumbnailRow(generator.ThumbnailNavigationRow(row.i))), row.noLoop);
  }
}

TEST(TheTextNavigationRow, linksNeighboursAndWrapsOnlyWhenNavigationLoops) {
  TPageTestAlbum fixture;
  fixture.AddNumbered(3);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  const QString previousTo = R"(<a href="%1" title="Previous Photograph">&lt;&lt; Previous</a>)";
  const QString nextTo = R"(<a href="%1" title="Next Photograph">Next &gt;&gt;</a>)";

  // Without looping, the links at either end are plain text with no anchor.
  EXPECT_EQ(Str(generator.PreviousLink(0)), "&lt;&lt; Previous");
  EXPECT_EQ(Str(generator.NextLink(2)), "Next &gt;&gt;");
  EXPECT_EQ(Str(generator.PreviousLink(1)), Str(previousTo.arg("p0.html")));
  EXPECT_EQ(Str(generator.NextLink(1)), Str(nextTo.arg("p2.html")));

  // Looping sends Previous on the first page to p2 and Next on the last page to p0.
  fixture.Album.Settings().NavigateInLoop = true;
  EXPECT_EQ(Str(generator.PreviousLink(0)), Str(previousTo.arg("p2.html")));
  EXPECT_EQ(Str(generator.NextLink(2)), Str(nextTo.arg("p0.html")));
}

TEST(TheTextNavigationRow, ofASinglePhotographLinksToItsOwnPageOnlyWhenLooping) {
  TPageTestAlbum fixture;
  fixture.AddNumbered(1);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  EXPECT_EQ(Str(generator.PreviousLink(0)), "&lt;&lt; Previous");
  EXPECT_EQ(Str(generator.NextLink(0)), "Next &gt;&gt;");
  // A single photograph has no neighbour, so looping makes both links lead back to its own
  // p0.html.
  fixture.Album.Settings().NavigateInLoop = true;
  EXPECT_TRUE(generator.PreviousLink(0).startsWith("<a href=\"p0.html\""));
  EXPECT_TRUE(generator.NextLink(0).startsWith("<a href=\"p0.html\""));
}

TEST(TheIndexLink, leadsToThePageThatShowsThePhotograph) {
  TPageTestAlbum fixture;
  fixture.AddNumbered(41);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  // With 20 photographs per index page, IndexPageOf maps zero-based photograph 19 to page 1 and 20
  // to page 2. Page 1 is index.html and later pages are numbered, as in index2.html.
  ASSERT_EQ(generator.PhotosPerPage(), 20);
  EXPECT_EQ(generator.IndexPageOf(0), 1);
  EXPECT_EQ(generator.IndexPageOf(19), 1);
  EXPECT_EQ(generator.IndexPageOf(20), 2);
  EXPECT_EQ(generator.IndexPageOf(40), 3);
  EXPECT_EQ(Str(generator.IndexLink(19)),
            R"(<a href="index.html" title="Return to Index">Index</a>)");
  EXPECT_EQ(Str(generator.IndexLink(20)),
            R"(<a href="index2.html" title="Return to Index">Index</a>)");
}

TEST(TheCaptionBlock, makesOneParagraphPerNonBlankLine) {
  struct Row {
    const char* name;
    QString caption;
    bool allowHtml;
    QStringList expected;
  };
  // The caption is split at CR, LF and CRLF. Empty and blank lines are dropped, other lines keep
  // their spaces, and the text is escaped unless AllowHTML is set.
  const Row rows[] = {
      {"empty line dropped",
       "First line\r\n\r\nSecond line",
       false,
       {"<p class=\"caption\">First line</p>", "<p class=\"caption\">Second line</p>"}},
      {"blanks only", "   \r\n\t", false, {}},
      {"empty", "", false, {}},
      {"lone CR and LF split too, untrimmed lines kept",
       " a \rb\nc\r\n",
       false,
       {"<p class=\"caption\"> a </p>", "<p class=\"caption\">b</p>",
        "<p class=\"caption\">c</p>"}},
      {"escaped without AllowHTML",
       "<b>Fish</b> & chips",
       false,
       {"<p class=\"caption\">&lt;b&gt;Fish&lt;/b&gt; &amp; chips</p>"}},
      {"markup kept with AllowHTML",
       "<b>Fish</b> & chips",
       true,
       {"<p class=\"caption\"><b>Fish</b> & chips</p>"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPageTestAlbum fixture;
    fixture.Global.AllowHTML = row.allowHtml;
    fixture.Add("a.jpg", "A", row.caption);
    const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
    EXPECT_EQ(Str(generator.CaptionBlock(0)), Str(row.expected));
    // The marker line is replaced by exactly the block.
    const QStringList page = generator.BuildPhotoPage(0);
    // The block starts right after the line that closes the photograph div, and the line after the
    // block is the page's third-last line, so nothing else is inserted or left over.
    const qsizetype photoEnd = page.indexOf("   </div>");
    EXPECT_EQ(Str(page.mid(photoEnd + 1, row.expected.size())), Str(row.expected));
    EXPECT_EQ(Str(page.at(photoEnd + 1 + row.expected.size())), Str(page.at(page.size() - 3)));
  }
}

// A missing photograph's display title is its name prefixed with [?], and it is used in the page
// title, the heading, the image and the selected thumbnail alike.
TEST(APhotoPage, marksAMissingPhotographWhereverItsDisplayTitleIsUsed) {
  TPageTestAlbum fixture;
  fixture.Add("a.jpg", "Present");
  fixture.Add("gone.jpg", {}, {}, true);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  const QStringList page = generator.BuildPhotoPage(1);
  EXPECT_EQ(Str(page.at(3)), "   <title>[?] gone</title>");
  EXPECT_TRUE(page.contains("   <h1 class=\"title\">[?] gone</h1>"));
  EXPECT_EQ(page.filter("title=\"[?] gone\"").size(), 2);  // photograph and selected thumbnail
  // ThumbnailCell on its own also carries the marked title.
  EXPECT_TRUE(generator.ThumbnailCell(1, true).contains("title=\"[?] gone\""));
}
