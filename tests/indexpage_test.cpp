/*
 * Checks the album index pages that TAlbumPageGenerator builds from a TPageTestAlbum fixture. One
 * whole page is compared byte for byte, then the thumbnail grid, the page-link row, the home link
 * and text escaping are each checked alone. Every test fills the fixture's album and settings,
 * then builds the generator from fixture.Album and fixture.Global. Grid layouts are compared
 * through GridShape, which turns the grid's lines into one short string per table row, so a whole
 * layout fits in one expected list.
 */
#include <gtest/gtest.h>

#include "generator/pagegenerator.h"
#include "pagetestsupport.h"
#include "platform/lines.h"
#include "testsupport.h"

namespace {

// The exact line of an empty grid cell. GridShape tells it from a thumbnail cell only by this
// whole-line match, since both start with the same opening tag.
const char kEmptyCell[] = "\t\t<td class=\"thumbcell\"></td>";

// "Summer & Sea": five photographs img_1 to img_5 titled Photo 1 to Photo 5, 2 x 2 per page.
void MakeSummerAlbum(TPageTestAlbum& fixture) {
  // The ampersand must come out as &amp; in both the title and the heading of the expected page.
  fixture.Album.Title = "Summer & Sea";
  // The blank line between the two sentences splits the description into two paragraphs. That is
  // why the expected page holds two description lines and the navigation line falls on index 14.
  fixture.Album.Description = "Two weeks by the sea.\r\n\r\nAll photographs by the family.";
  fixture.Album.Settings().ThumbnailRows = 2;
  fixture.Album.Settings().ThumbnailCols = 2;
  fixture.Album.Settings().HomeURL = "../index.html";
  // Five photographs at 2 x 2 = 4 per page give two pages: the first is full, and the second holds
  // img_5 alone in a half-filled row.
  for (int k = 1; k <= 5; ++k) {
    fixture.Add(QStringLiteral("img_%1.jpg").arg(k), QStringLiteral("Photo %1").arg(k));
  }
}

// The rows of a grid as strings of "x" (thumbnail) and "-" (empty cell), one per table row.
QStringList GridShape(const QStringList& grid) {
  // Starts empty, and each "\t<tr>" line opens a new entry, so a cell line seen before any row
  // opening would find no entry for last() to extend.
  QStringList shape;
  for (const QString& line : grid) {
    if (line == "\t<tr>") shape << QString();
    if (line.startsWith("\t\t<td class=\"thumbcell\">"))
      shape.last() += line == kEmptyCell ? "-" : "x";
    // The page-link row holds one cell spanning the columns, recorded as "pages" so it cannot be
    // mistaken for thumbnails.
    if (line.startsWith("\t\t<td colspan=")) shape.last() += "pages";
  }
  return shape;
}

}  // namespace

TEST(AnIndexPage, matchesTheWorkedExampleByteForByte) {
  // With the web site pages always had, the page is the one they always were, lang aside.
  const TScopedProductAddresses addresses(ExampleProductAddresses());
  TPageTestAlbum fixture;
  MakeSummerAlbum(fixture);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  ASSERT_EQ(generator.PageCount(), 2);
  const QByteArray expected = WithCrLf(
      R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="en" lang="en">
<head>
   <title>Summer &amp; Sea</title>
   <meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
   <meta http-equiv="Generator" content="Fotoloom 1.8.2; https://fotoloom.example/" />
   <link rel="stylesheet" type="text/css" href="main.css" />
</head>
<body>
   <div id="header">
      <h1>Summer &amp; Sea</h1>
   </div>
<p class="description">Two weeks by the sea.</p>
<p class="description">All photographs by the family.</p>
   <div id="navigation"><span class="home"><a href="../index.html" title="Return to Home">Back to Home</a></span></div>
<div id="index">
	<table>
	<tr>
		<td class="thumbcell"><a href="img_5.html"><img src="img_5_small.jpg" title="Photo 5" alt="img_5_small.jpg" /></a></td>
		<td class="thumbcell"></td>
	</tr>
	<tr>
		<td colspan="2"><div class="pages">Page: <a href="index.html" title="Jump to index page 1">[1]</a>[2]</div></td>
	</tr>
	</table>
</div>
   <p class="footnote">Photo album created with <a href="https://fotoloom.example/">Fotoloom</a></p>
</body>
</html>
)");
  // Page 2 holds img_5 and then one empty cell, followed by the page-link row where [1] links to
  // index.html and [2] is plain text.
  EXPECT_EQ(Str(TextFileBytes(generator.BuildIndexPage(2))), Str(expected));

  const QStringList first = generator.BuildIndexPage(1);
  // Page 1 has two full rows of two thumbnails and then the page-link row.
  EXPECT_EQ(Str(GridShape(generator.IndexGrid(1))), Str(QStringList{"xx", "xx", "pages"}));
  EXPECT_TRUE(
      first.contains("\t\t<td colspan=\"2\"><div class=\"pages\">Page:[1] <a href=\"index2.html\" "
                     "title=\"Jump to index page 2\">[2]</a></div></td>"));
  // Everything above the grid is the same on every page.
  const QStringList second = generator.BuildIndexPage(2);
  // The first 15 lines run from the doctype to the navigation line; the grid starts right after
  // them with the index division.
  EXPECT_EQ(Str(first.mid(0, 15)), Str(second.mid(0, 15)));
}

TEST(TheIndexGrid, fillsPagesRowByRowAndEndsWithTheRowOfTheLastPhotograph) {
  struct Row {
    const char* name;
    int photos, rows, cols, page;
    QStringList shape;
  };
  // At 5 x 4 = 20 thumbnails a page, 21 photographs fill page 1 and put one on page 2, in a single
  // row padded with three empty cells. 40 photographs fill exactly two pages, so page 2 ends with
  // a full row and no empty one.
  const Row rows[] = {
      {"21 at 5 x 4, first page", 21, 5, 4, 1, {"xxxx", "xxxx", "xxxx", "xxxx", "xxxx", "pages"}},
      {"21 at 5 x 4, second page has one row", 21, 5, 4, 2, {"x---", "pages"}},
      {"40 at 20 per page ends with a full row",
       40,
       5,
       4,
       2,
       {"xxxx", "xxxx", "xxxx", "xxxx", "xxxx", "pages"}},
      {"a single page has no page-link row", 3, 5, 4, 1, {"xxx-"}},
      {"a photograph that ends a row adds no empty row", 8, 5, 4, 1, {"xxxx", "xxxx"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPageTestAlbum fixture;
    fixture.AddNumbered(row.photos);
    fixture.Album.Settings().ThumbnailRows = row.rows;
    fixture.Album.Settings().ThumbnailCols = row.cols;
    const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
    const QStringList grid = generator.IndexGrid(row.page);
    EXPECT_EQ(Str(GridShape(grid)), Str(row.shape));
    // Whatever the layout, the grid opens and closes the index division, including the single page
    // that has no page-link row.
    EXPECT_EQ(Str(grid.first()), "<div id=\"index\">");
    EXPECT_EQ(Str(grid.last()), "</div>");
  }
}

TEST(TheIndexGrid, linksLoopedAlbumsTheSameWay) {
  TPageTestAlbum fixture;
  fixture.AddNumbered(5);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  const QStringList plain = generator.IndexGrid(1);
  // Set after the generator was built. The equality below means looping leaves the index grid
  // unchanged.
  fixture.Album.Settings().NavigateInLoop = true;
  EXPECT_EQ(Str(generator.IndexGrid(1)), Str(plain));
  // Index 3 is the first cell, after the division, the table and the first row opening. The
  // fixture's numbered photographs start at p0, and the thumbnail file adds _small to the name.
  EXPECT_EQ(Str(plain.at(3)),
            "\t\t<td class=\"thumbcell\"><a href=\"p0.html\"><img src=\"p0_small.jpg\" "
            "title=\"Photo 0\" alt=\"p0_small.jpg\" /></a></td>");
}

TEST(PageLinks, markTheCurrentPageAndLinkTheOthers) {
  struct Row {
    int photos, page;
    const char* expected;
  };
  // Under the fixture's default layout, 20 photographs make one page and 21 make two, so a page
  // holds 20, and 45 need three. The current page is a bare [n] and every other page is a link
  // preceded by a blank. Page 1 links to index.html and page n to indexn.html.
  const Row rows[] = {
      {20, 1, "Page:[1]"},
      {21, 1, R"(Page:[1] <a href="index2.html" title="Jump to index page 2">[2]</a>)"},
      {21, 2, R"(Page: <a href="index.html" title="Jump to index page 1">[1]</a>[2])"},
      {45, 1,
       R"(Page:[1] <a href="index2.html" title="Jump to index page 2">[2]</a> <a href="index3.html" title="Jump to index page 3">[3]</a>)"},
      {45, 2,
       R"(Page: <a href="index.html" title="Jump to index page 1">[1]</a>[2] <a href="index3.html" title="Jump to index page 3">[3]</a>)"},
      {45, 3,
       R"(Page: <a href="index.html" title="Jump to index page 1">[1]</a> <a href="index2.html" title="Jump to index page 2">[2]</a>[3])"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(QStringLiteral("%1 photos, page %2").arg(row.photos).arg(row.page).toStdString());
    TPageTestAlbum fixture;
    fixture.AddNumbered(row.photos);
    const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
    EXPECT_EQ(Str(generator.PageLinks(row.page)), row.expected);
  }
}

TEST(TheHomeLinkTag, appearsForAnyAddressButTheInitialOneAndBlanks) {
  struct Row {
    const char* name;
    QString url;
    bool link;
    // Defaults to url, since members are initialised in declaration order; only the ampersand row
    // gives its own escaped form.
    QString href = url;  // as the attribute holds it
  };
  const Row rows[] = {
      {"empty", "", false},
      {"blanks only", "   \t", false},
      {"the wizard's initial text", "http://", false},
      {"relative address", "../index.html", true},
      {"ampersand escaped", "http://example.org/?a=1&b=2", true, "http://example.org/?a=1&amp;b=2"},
      {"surrounding blanks kept", " http://example.org/ ", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPageTestAlbum fixture;
    fixture.AddNumbered(1);
    fixture.Album.Settings().HomeURL = row.url;
    const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
    const QString expected =
        row.link ? "<div id=\"navigation\"><span class=\"home\"><a href=\"" + row.href +
                       "\" title=\"Return to Home\">Back to Home</a></span></div>"
                 : QString();
    EXPECT_EQ(Str(generator.HomeLinkTag()), Str(expected));
    // The navigation line comes right after the description paragraphs, which start at index 12.
    // With no link, that line is just its three-blank indent.
    EXPECT_EQ(Str(generator.BuildIndexPage(1).at(13 - 1 + generator.DescriptionBlock().size())),
              Str("   " + expected));
  }
}

TEST(AnIndexPage, escapesTheAlbumTextUnlessHtmlIsAllowed) {
  TPageTestAlbum fixture;
  fixture.AddNumbered(1);
  fixture.Album.Title = "Fish & <Chips>";
  fixture.Album.Description = "<i>Salt</i> & vinegar";
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);

  QStringList page = generator.BuildIndexPage(1);
  EXPECT_EQ(Str(page.at(3)), "   <title>Fish &amp; &lt;Chips&gt;</title>");
  EXPECT_EQ(Str(page.at(10)), "      <h1>Fish &amp; &lt;Chips&gt;</h1>");
  // A one-paragraph description lands on index 12, right after the header division closes, with
  // its tags escaped.
  EXPECT_EQ(Str(page.at(12)), "<p class=\"description\">&lt;i&gt;Salt&lt;/i&gt; &amp; vinegar</p>");

  // Changed after the generator was built, and the next build is expected to show it: title and
  // description then go out unescaped.
  fixture.Global.AllowHTML = true;
  page = generator.BuildIndexPage(1);
  EXPECT_EQ(Str(page.at(3)), "   <title>Fish & <Chips></title>");
  EXPECT_EQ(Str(page.at(12)), "<p class=\"description\"><i>Salt</i> & vinegar</p>");
}
