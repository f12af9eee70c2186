/*
 * Checks TAlbumPageGenerator, which fills the compiled-in templates to build photo pages, index
 * pages and the stylesheet. It covers the templates' own lines and line ends, the credit and
 * generator meta tag, the prefetch tag, colour and size placeholders, the optional small-screen
 * rules and viewport tag, and the rule that placeholder text inside an album value is not expanded
 * again. It also builds index grids for absurd row and column counts. Most tests build a
 * TPageTestAlbum fixture, adjust its Album or Global settings, make a generator on both and
 * compare lines through Str. Settings changed after the generator is made show up in its later
 * calls, which the phone-screen tests rely on.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "album/outputnames.h"
#include "generator/pagegenerator.h"
#include "pagetestsupport.h"
#include "platform/lines.h"
#include "platform/productinfo.h"
#include "testsupport.h"

namespace {

const char kDoctype[] =
    R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">)";
// Both attributes: browsers that get the pages as text/html read only lang.
const char kHtmlStart[] = R"(<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="en" lang="en">)";
// The template's footnote, still holding the credit placeholder; it is the third line from the end
// of both templates.
const char kFootnote[] =
    R"(   <p class="footnote">Photo album created with <!-- PRODUCT_CREDIT --></p>)";

}  // namespace

// The templates are read from Qt resources. Splitting them into lines and writing those back with
// TextFileBytes must give the same bytes, which holds only if every line, the last included, ends
// in CR LF. The fixed line counts catch any added or lost line.
TEST(ThePageTemplates, areCompiledInWithCrLfLineEnds) {
  struct Row {
    const char* path;
    int lines;
    const char* placeholderLine;
  };
  const Row rows[] = {
      {":/templates/photopage.htm", 21, "<!-- #MARKLINE TOPNAVIGATION -->"},
      {":/templates/indexpage.htm", 19, "<!-- #MARKLINE INDEX -->"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    QFile file(QString::fromLatin1(row.path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QStringList lines = SplitLines(QString::fromLatin1(bytes));
    ASSERT_EQ(lines.size(), row.lines);
    // Written back with CR LF, the template is unchanged: no lone LF or CR, a final line end.
    EXPECT_EQ(Str(TextFileBytes(lines)), Str(bytes));
    EXPECT_EQ(Str(lines.first()), kDoctype);
    EXPECT_EQ(Str(lines.at(1)), kHtmlStart);
    // The viewport line follows the Content-Type meta tag.
    EXPECT_EQ(Str(lines.at(5)), "<!-- #MARKLINE VIEWPORT -->");
    EXPECT_EQ(Str(lines.at(lines.size() - 3)), kFootnote);
    EXPECT_TRUE(lines.contains(QString::fromLatin1(row.placeholderLine)));
  }
}

TEST(TheProductCredit, linksTheWebSiteOnlyWhenTheBuildNamesOne) {
  struct Row {
    const char* name;
    QString site;
    const char* metaTag;
    const char* credit;
  };
  const Row rows[] = {
      {"a web site", QStringLiteral("https://fotoloom.example/"),
       R"(<meta http-equiv="Generator" content="Fotoloom 1.8.2; https://fotoloom.example/" />)",
       R"(<a href="https://fotoloom.example/">Fotoloom</a>)"},
      {"no web site", QString(), R"(<meta http-equiv="Generator" content="Fotoloom 1.8.2" />)",
       "Fotoloom"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row sets the build's web site, either a test address or none. The site must then appear
    // in the meta tag, the credit and the pages only when it is set.
    const TScopedProductAddresses addresses({row.site, QStringLiteral("a@b.example")});
    EXPECT_EQ(Str(TAlbumPageGenerator::GeneratorMetaTag()), row.metaTag);
    EXPECT_EQ(Str(TAlbumPageGenerator::ProductCredit()), row.credit);
    // Every page ends with the credit.
    TPageTestAlbum fixture;
    fixture.AddNumbered(1);
    const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
    const QString footnote =
        QStringLiteral("   <p class=\"footnote\">Photo album created with %1</p>").arg(row.credit);
    for (const QStringList& page : {generator.BuildPhotoPage(0), generator.BuildIndexPage(1)}) {
      // Both page kinds end with the footnote on their third line from the end, with the credit
      // filled in.
      EXPECT_EQ(Str(page.at(page.size() - 3)), Str(footnote));
      EXPECT_EQ(page.filter(QStringLiteral("fotoloom.example")).isEmpty(), row.site.isEmpty());
    }
  }
}

TEST(ThePrefetchLinkTag, namesTheImageOfPhotographsAfterTheFirstOnly) {
  TPageTestAlbum fixture;
  fixture.AddNumbered(3);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  // The tag names the image of the photograph at the given index, and only for indexes 1 to count
  // − 1. Index 0, the first photograph, and the out-of-range 3 and -1 all give an empty string.
  EXPECT_EQ(Str(generator.PrefetchLinkTag(1)), R"(<link rel="prefetch" href="p1.jpg" />)");
  EXPECT_EQ(Str(generator.PrefetchLinkTag(2)), R"(<link rel="prefetch" href="p2.jpg" />)");
  EXPECT_EQ(Str(generator.PrefetchLinkTag(0)), "");
  EXPECT_EQ(Str(generator.PrefetchLinkTag(3)), "");
  EXPECT_EQ(Str(generator.PrefetchLinkTag(-1)), "");
}

// RenderStylesheet replaces placeholders in the list in place, including both on one line. An
// unknown tag and an empty line stay as they are, and an empty list stays empty. With the photo
// size set to Original, the caption width comes out as 1024 here.
TEST(RenderStylesheet, fillsEveryPlaceholderWithTheDefaultColours) {
  TPageTestAlbum fixture;
  fixture.Album.Settings().SetPhotoSize(TPhotoSize::Original);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  QStringList lines{"body { background: <PAGE_COLOR>; color: <TEXT_COLOR>; }",
                    "a { color: <LINK_COLOR>; } a:hover { color: <HOTLINK_COLOR>; }",
                    "td.thumbcell { width: <THUMB_WIDTH>px; min-width: <THUMB_WIDTH>px; }",
                    "img { border: 1px solid <BORDER_COLOR>; }",
                    "p.caption { width: <PHOTO_WIDTH>px; }",
                    "",
                    "/* <UNKNOWN> stays */"};
  generator.RenderStylesheet(lines);
  EXPECT_EQ(Str(lines), Str(QStringList{
                            "body { background: #FFFFFF; color: #000000; }",
                            "a { color: #0000FF; } a:hover { color: #FF0000; }",
                            "td.thumbcell { width: 100px; min-width: 100px; }",
                            "img { border: 1px solid #D7D7D7; }",
                            "p.caption { width: 1024px; }",
                            "",
                            "/* <UNKNOWN> stays */",
                        }));
  QStringList empty;
  generator.RenderStylesheet(empty);
  EXPECT_TRUE(empty.isEmpty());
}

// The small-screen rules are read from resources and must also have CR LF throughout. They are
// added after the rendered template, with one empty line between, only when FitPhoneScreens is
// set, even for an empty template.
TEST(TheStylesheet, addsTheSmallScreenRulesAfterTheTemplateOnlyWhenPagesFitPhoneScreens) {
  QFile rulesFile(QStringLiteral(":/templates/smallscreens.css"));
  ASSERT_TRUE(rulesFile.open(QIODevice::ReadOnly));
  const QByteArray rulesBytes = rulesFile.readAll();
  const QStringList rules = SplitLines(QString::fromLatin1(rulesBytes));
  EXPECT_EQ(Str(TextFileBytes(rules)), Str(rulesBytes));  // CR LF throughout
  ASSERT_FALSE(rules.isEmpty());
  EXPECT_TRUE(rules.contains("@media screen and (max-width: 600px) {"));
  EXPECT_EQ(Str(rules.last()), "}");

  const QStringList stylesheetTemplate{"body { color: <TEXT_COLOR>; }",
                                       "td.thumbcell { width: <THUMB_WIDTH>px; }"};
  const QStringList rendered{"body { color: #000000; }", "td.thumbcell { width: 100px; }"};
  TPageTestAlbum fixture;
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  EXPECT_EQ(Str(generator.Stylesheet(stylesheetTemplate)), Str(rendered));
  fixture.Album.Settings().FitPhoneScreens = true;
  EXPECT_EQ(Str(generator.Stylesheet(stylesheetTemplate)),
            Str(rendered + QStringList{QString()} + rules));
  // An empty template still gets the rules, which need nothing from it.
  EXPECT_EQ(Str(generator.Stylesheet({})), Str(QStringList{QString()} + rules));
}

// With fitting off, no line mentions viewport. With it on, each page is the same list with the
// viewport meta tag inserted at index 5.
TEST(APage, carriesTheViewportTagOnlyWhenPagesFitPhoneScreens) {
  TPageTestAlbum fixture;
  fixture.AddNumbered(3);
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
  const QStringList photoPage = generator.BuildPhotoPage(1);
  const QStringList indexPage = generator.BuildIndexPage(1);
  EXPECT_TRUE(photoPage.filter("viewport").isEmpty());
  EXPECT_TRUE(indexPage.filter("viewport").isEmpty());

  fixture.Album.Settings().FitPhoneScreens = true;
  // The same pages with one line more, after the Content-Type meta tag.
  const QString viewport =
      R"(   <meta name="viewport" content="width=device-width, initial-scale=1" />)";
  QStringList expectedPhoto = photoPage;
  expectedPhoto.insert(5, viewport);
  QStringList expectedIndex = indexPage;
  expectedIndex.insert(5, viewport);
  EXPECT_EQ(Str(generator.BuildPhotoPage(1)), Str(expectedPhoto));
  EXPECT_EQ(Str(generator.BuildIndexPage(1)), Str(expectedIndex));
}

// Each channel moves by 0x28, or 40. The grey rows show 0x80 rising to 0xA8 and 0x81 falling to
// 0x59. In the last row, red 0x14 becomes 0x3C and green 0xC8 becomes 0xF0, while blue 0xFA would
// pass 255 and is held at 0xFF.
TEST(RenderStylesheet, derivesTheBorderFromThePageColour) {
  struct Row {
    const char* name;
    TColor page;
    const char* border;
  };
  // Colours are stored with red in the lowest byte.
  const Row rows[] = {
      {"white", 0xFFFFFF, "#D7D7D7"},
      {"black", 0x000000, "#282828"},
      {"lightness 128 gets the lighter border", 0x808080, "#A8A8A8"},
      {"lightness 129 gets the darker border", 0x818181, "#595959"},
      {"blue clamped at 255", 0xFAC814, "#3CF0FF"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPageTestAlbum fixture;
    fixture.Album.Settings().ColourScheme().SetPageColor(row.page);
    const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
    QStringList lines{"<BORDER_COLOR>"};
    generator.RenderStylesheet(lines);
    EXPECT_EQ(Str(lines), row.border);
  }
}

TEST(ThePageProcessing, searchesAValueOnlyWithThePlaceholdersAppliedAfterIt) {
  TPageTestAlbum fixture;
  // AllowHTML keeps the markup in titles from being escaped, so any placeholder left in them stays
  // visible to the comparisons.
  fixture.Global.AllowHTML = true;
  fixture.Album.Title =
      "Trip <!-- ALBUM_HOMEURLTAG --> <!-- GENERATOR_METATAG --> <!-- PRODUCT_CREDIT -->";
  fixture.Album.Settings().HomeURL = "home.html";
  fixture.Album.Description = "<!-- ALBUM_TITLE -->";
  fixture.Add("a.jpg", "<!-- GENERATOR_METATAG --> <!-- PREFETCH_LINKTAG -->",
              "<!-- PHOTO_TITLE -->");
  fixture.Add("b.jpg");
  const TAlbumPageGenerator generator(fixture.Album, fixture.Global);

  const QStringList index = generator.BuildIndexPage(1);
  const QString homeLink = generator.HomeLinkTag();
  // In the album title, only the home-URL placeholder is replaced. It is applied after the title's
  // own placeholder, while the generator and credit placeholders are applied before it and are
  // left as text.
  EXPECT_EQ(Str(index.at(3)), Str("   <title>Trip " + homeLink +
                                  " <!-- GENERATOR_METATAG --> <!-- PRODUCT_CREDIT --></title>"));
  // Marker blocks are put in after the placeholders and are never searched.
  EXPECT_TRUE(index.contains("<p class=\"description\"><!-- ALBUM_TITLE --></p>"));

  const QStringList photo = generator.BuildPhotoPage(0);
  // The photograph's title keeps both placeholders unchanged, and its caption, put in by a marker
  // block, keeps its PHOTO_TITLE text.
  EXPECT_EQ(Str(photo.at(3)),
            "   <title><!-- GENERATOR_METATAG --> <!-- PREFETCH_LINKTAG --></title>");
  EXPECT_TRUE(photo.contains("<p class=\"caption\"><!-- PHOTO_TITLE --></p>"));
}

TEST(ThePageBuilders, surviveAbsurdRowAndColumnCounts) {
  struct Row {
    const char* name;
    std::int32_t rows, cols;
    int pages;
    int colspan;  // of the page-link row; 0 when there is a single page
  };
  // With seven photographs, rows and columns below one give one per page and so 7 pages. -1 by 3
  // gives 3 per page and 3 pages. 65536 × 65536 overflows 32 bits but is computed wide, giving one
  // page and no page-link row. Huge column counts are capped, which still fits all seven on one
  // page.
  const Row rows[] = {
      {"zero", 0, 0, 7, 1},
      {"negative", -3, -4, 7, 1},
      {"negative rows", -1, 3, 3, 3},
      {"product overflows 32 bits", 65536, 65536, 1, 0},
      {"largest", INT32_MAX, INT32_MAX, 1, 0},
      {"smallest", INT32_MIN, INT32_MIN, 7, 1},
      {"huge columns", 2, INT32_MAX, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPageTestAlbum fixture;
    fixture.AddNumbered(7);
    fixture.Album.Settings().ThumbnailRows = row.rows;
    fixture.Album.Settings().ThumbnailCols = row.cols;
    const TAlbumPageGenerator generator(fixture.Album, fixture.Global);
    ASSERT_EQ(generator.PageCount(), row.pages);
    EXPECT_EQ(generator.IndexPageOf(6), row.pages);
    qsizetype cells = 0;
    for (int p = 1; p <= generator.PageCount(); ++p) {
      const QStringList grid = generator.IndexGrid(p);
      cells += grid.filter("<td class=\"thumbcell\"><a ").size();
      // The grid's line count is bounded by the photograph count and the column cap, not by the
      // requested column count.
      EXPECT_LE(grid.size(), 4 + 2 * 7 + 7 * kMaxThumbnailCols);
      const QStringList pageLinks = grid.filter("colspan");
      if (row.colspan == 0) {
        EXPECT_TRUE(pageLinks.isEmpty());
      } else {
        ASSERT_EQ(pageLinks.size(), 1);
        EXPECT_TRUE(pageLinks.first().contains(QStringLiteral("colspan=\"%1\"").arg(row.colspan)));
      }
    }
    // Across all pages, each of the seven photographs gets exactly one thumbnail cell.
    EXPECT_EQ(cells, 7);
    // The last photograph's index link must point at the last page, whose file name follows the
    // page count.
    EXPECT_EQ(Str(generator.IndexLink(6)), Str("<a href=\"" + IndexPageFileName(row.pages) +
                                               "\" title=\"Return to Index\">Index</a>"));
  }
}
