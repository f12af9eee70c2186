/*
 * Builds the album's HTML output from the album and the global settings: the stylesheet, one photo
 * page per photograph, and index pages that lay thumbnails out in a grid. Each page starts from a
 * resource template, loaded on first use and kept in a cache member that const methods fill, so
 * those members must be mutable. FillPageTemplate then swaps each whole-line marker for a block of
 * lines built here, and each inline marker for a string. Text the user typed passes through
 * EncodeText before it reaches a page. Photographs are counted from 0 and index pages from 1.
 */
#include "pagegenerator.h"

#include <algorithm>

#include <QCoreApplication>

#include "album/album.h"
#include "album/globalsettings.h"
#include "album/outputnames.h"
#include "generator/pagetemplate.h"
#include "generator/texthelpers.h"
#include "platform/lines.h"
#include "platform/productinfo.h"
#include "platform/text.h"

// Worked out once, because PageCount, IndexPageOf and IndexGrid all divide or multiply by it.
TAlbumPageGenerator::TAlbumPageGenerator(const TAlbum& album, const TGlobalSettings& globalSettings)
    : Album(album),
      GlobalSettings(globalSettings),
      PhotosPerPage_(
          ::PhotosPerPage(album.Settings().ThumbnailRows, album.Settings().ThumbnailCols)) {}

int TAlbumPageGenerator::PageCount() const {
  return IndexPageCount(Album.Photographs.Count(), PhotosPerPage_);
}

int TAlbumPageGenerator::IndexPageOf(int i) const {
  // Gives the 1-based index page that holds photograph i. With 12 per page, i = 0 gives 12 / 12 =
  // 1, i = 11 gives 23 / 12 = 1, and i = 12 gives 24 / 12 = 2. The sum is taken in 64 bits, so a
  // large i cannot overflow int.
  return static_cast<int>((static_cast<qint64>(i) + PhotosPerPage_) / PhotosPerPage_);
}

void TAlbumPageGenerator::RenderStylesheet(QStringList& lines) const {
  const TAlbumSettings& settings = Album.Settings();
  const TColorScheme& scheme = settings.ColourScheme();
  // Every line of the stylesheet gets all seven placeholders replaced, in this order. Colours are
  // written as hex and widths as plain numbers.
  const std::pair<QString, QString> values[] = {
      {QStringLiteral("<PAGE_COLOR>"), ColorToHex(scheme.PageColor())},
      {QStringLiteral("<TEXT_COLOR>"), ColorToHex(scheme.TextColor)},
      {QStringLiteral("<LINK_COLOR>"), ColorToHex(scheme.LinkColor)},
      {QStringLiteral("<HOTLINK_COLOR>"), ColorToHex(scheme.HotLinkColor)},
      {QStringLiteral("<THUMB_WIDTH>"), QString::number(settings.ThumbWidth)},
      {QStringLiteral("<BORDER_COLOR>"), ColorToHex(scheme.BorderColor())},
      {QStringLiteral("<PHOTO_WIDTH>"), QString::number(settings.PhotoWidth)},
  };
  for (QString& line : lines) {
    for (const auto& [placeholder, value] : values) line = ReplaceAll(line, placeholder, value);
  }
}

QStringList TAlbumPageGenerator::Stylesheet(const QStringList& stylesheetTemplate) const {
  QStringList lines = stylesheetTemplate;
  // The small-screen rules are appended after a blank line before RenderStylesheet runs, so their
  // placeholders are filled as well.
  if (Album.Settings().FitPhoneScreens) {
    lines << QString()
          << CachedTemplate(SmallScreenRules, QStringLiteral(":/templates/smallscreens.css"),
                            QStringLiteral("Could not load the small-screen stylesheet"));
  }
  RenderStylesheet(lines);
  return lines;
}

QString TAlbumPageGenerator::PhotoPageFileName(int i) const {
  // i must be a valid photograph index; the name comes only from the photograph's OutputName.
  return ::PhotoPageFileName(Album.Photographs[i].OutputName);
}

QString TAlbumPageGenerator::EncodeText(const QString& text) const {
  // Control characters arrive through IPTC data and pasted text; one of them would make the
  // page invalid, so they are left out whether or not markup is allowed.
  const QString clean = WithoutNonXmlCharacters(text);
  // With AllowHTML set, the text is passed through as markup; otherwise it is escaped.
  return GlobalSettings.AllowHTML ? clean : EscapeHTML(clean);
}

QString TAlbumPageGenerator::GeneratorMetaTag() {
  // The site address goes inside an attribute, so it is escaped; without a site the tag carries
  // only the name and version.
  QString content = QString::fromUtf16(kProductName) + u' ' + QString::fromUtf16(kProductVersion);
  const QString& site = ProductAddresses().WebSite;
  if (!site.isEmpty()) content += QStringLiteral("; ") + EscapeHTML(site);
  return QStringLiteral("<meta http-equiv=\"Generator\" content=\"") + content +
         QStringLiteral("\" />");
}

QString TAlbumPageGenerator::ProductCredit() {
  const QString name = QString::fromUtf16(kProductName);
  const QString& site = ProductAddresses().WebSite;
  // An address nobody answers would leave a dead link in every album ever published.
  if (site.isEmpty()) return name;
  return QStringLiteral("<a href=\"") + EscapeHTML(site) + QStringLiteral("\">") + name +
         QStringLiteral("</a>");
}

QStringList TAlbumPageGenerator::ViewportBlock() const {
  // Returns no lines unless FitPhoneScreens is set, so the viewport marker adds nothing to the
  // page.
  if (!Album.Settings().FitPhoneScreens) return {};
  return {QStringLiteral(
      "   <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />")};
}

QString TAlbumPageGenerator::PrefetchLinkTag(int n) const {
  // BuildPhotoPage passes i + 1, so the last photo page gets no prefetch, because n equals the
  // count. Unlike the text links, it never wraps round to the first photograph, even when
  // navigation loops.
  if (n <= 0 || n >= Album.Photographs.Count()) return {};
  return QStringLiteral("<link rel=\"prefetch\" href=\"%1\" />")
      .arg(PhotoFileName(Album.Photographs[n].OutputName));
}

// With looping on and count = 3, n = -2 becomes 1 and n = 4 becomes 1. With count = 1, n = -2
// becomes -1 and is clamped to 0. Without looping, an offset outside the album gives an empty
// cell. An unlinked cell uses n as given, so it must already be a valid index.
QString TAlbumPageGenerator::ThumbnailCell(int n, bool linked) const {
  const int count = Album.Photographs.Count();
  if (count == 0) return {};
  QString cell;
  if (linked) {
    if (Album.Settings().NavigateInLoop) {
      // One wrap brings the neighbours of the first and last photographs round; albums shorter
      // than the row then repeat their ends instead of wrapping again.
      if (n < 0) n += count;
      if (n > count - 1) n -= count;
      n = std::clamp(n, 0, count - 1);
    } else if (n < 0 || n > count - 1) {
      return {};
    }
    cell = QStringLiteral("<a href=\"%1\">").arg(PhotoPageFileName(n));
  }
  const TPhotograph& photograph = Album.Photographs[n];
  // The linked and the unlinked forms share one image tag built from the thumbnail file name.
  cell += ImageTag(ThumbnailFileName(photograph.OutputName), photograph);
  if (linked) cell += QStringLiteral("</a>");
  return cell;
}

QStringList TAlbumPageGenerator::ParagraphBlock(const QString& text,
                                                const QString& cssClass) const {
  QStringList block;
  // The text is encoded before it is split, and each non-blank line becomes its own paragraph with
  // the given class. Blank lines produce nothing, so empty text yields no lines.
  for (const QString& line : SplitLines(EncodeText(text))) {
    if (IsBlank(line)) continue;
    block.append(QStringLiteral("<p class=\"%1\">").arg(cssClass) + line + QStringLiteral("</p>"));
  }
  return block;
}

QString TAlbumPageGenerator::ImageTag(const QString& fileName,
                                      const TPhotograph& photograph) const {
  // The title shows the encoded display title; the alt text repeats the file name.
  return QStringLiteral("<img src=\"") + fileName + QStringLiteral("\" title=\"") +
         EncodeText(photograph.DisplayTitle()) + QStringLiteral("\" alt=\"") + fileName +
         QStringLiteral("\" />");
}

QStringList TAlbumPageGenerator::CachedTemplate(std::optional<QStringList>& cache,
                                                const QString& resourcePath,
                                                const QString& failureMessage) const {
  // Loaded on first use rather than at construction, so that a missing template fails the page
  // that needs it, with that page's message.
  if (!cache) cache = LoadPageTemplate(resourcePath, failureMessage);
  // Returns a copy, because callers hand the lines to FillPageTemplate by move; the cached
  // template stays intact for the next page.
  return *cache;
}

// Photo pages: one page per photograph with the photograph, its caption, and navigation to its
// neighbours and to the index page that holds it.

QStringList TAlbumPageGenerator::BuildPhotoPage(int i) const {
  QStringList lines = CachedTemplate(
      PhotoPageTemplate, QStringLiteral(":/templates/photopage.htm"),
      QCoreApplication::translate("PageGenerator", "Could not load photo page template"));
  const TPhotograph& photograph = Album.Photographs[i];
  // With SuppressFilenameTitles set, the page title uses only the photograph's own Title rather
  // than its DisplayTitle.
  const QString pageTitle = EncodeText(
      GlobalSettings.SuppressFilenameTitles ? photograph.Title : photograph.DisplayTitle());
  // Only one of the two navigation blocks has lines, depending on NavigationBelowPhoto. The other
  // returns nothing, so its marker adds nothing.
  return FillPageTemplate(
      std::move(lines),
      {
          {QStringLiteral("<!-- #MARKLINE VIEWPORT -->"), ViewportBlock()},
          {QStringLiteral("<!-- #MARKLINE TOPNAVIGATION -->"), TopNavigationBlock(i)},
          {QStringLiteral("<!-- #MARKLINE PHOTO -->"), PhotoBlock(i)},
          {QStringLiteral("<!-- #MARKLINE CAPTION -->"), CaptionBlock(i)},
          {QStringLiteral("<!-- #MARKLINE BOTTOMNAVIGATION -->"), BottomNavigationBlock(i)},
      },
      {
          // First, so that nothing the user typed is ever searched for it.
          {QStringLiteral("<!-- PRODUCT_CREDIT -->"), ProductCredit()},
          {QStringLiteral("<!-- GENERATOR_METATAG -->"), GeneratorMetaTag()},
          {QStringLiteral("<!-- PREFETCH_LINKTAG -->"), PrefetchLinkTag(i + 1)},
          {QStringLiteral("<!-- PHOTO_TITLE -->"), pageTitle},
      });
}

QStringList TAlbumPageGenerator::TopNavigationBlock(int i) const {
  // Navigation goes above the photograph only when it is not placed below it.
  if (Album.Settings().NavigationBelowPhoto) return {};
  return NavigationBlock(i, false);
}

QStringList TAlbumPageGenerator::BottomNavigationBlock(int i) const {
  if (!Album.Settings().NavigationBelowPhoto) return {};
  // Below the photograph the thumbnails come first, so they always stand next to it.
  return NavigationBlock(i, true);
}

QStringList TAlbumPageGenerator::NavigationBlock(int i, bool thumbnailsFirst) const {
  // Both rows are built and only their order changes. Above the photograph the text links come
  // first, so the thumbnails sit next to the image from either side.
  const QStringList text = TextNavigationRow(i);
  const QStringList thumbnails = ThumbnailNavigationRow(i);
  QStringList block;
  block << QString() << QStringLiteral("<div id=\"navigation\">")
        << Indent + QStringLiteral("<table>");
  block << (thumbnailsFirst ? thumbnails : text) << (thumbnailsFirst ? text : thumbnails);
  block << Indent + QStringLiteral("</table>") << QStringLiteral("</div>") << QString();
  return block;
}

QStringList TAlbumPageGenerator::PhotoBlock(int i) const {
  const TPhotograph& photograph = Album.Photographs[i];
  return {Indent + ImageTag(PhotoFileName(photograph.OutputName), photograph)};
}

QStringList TAlbumPageGenerator::CaptionBlock(int i) const {
  return ParagraphBlock(Album.Photographs[i].Caption, QStringLiteral("caption"));
}

QStringList TAlbumPageGenerator::TextNavigationRow(int i) const {
  // Table cells are indented one level deeper than the row, by two Indent characters.
  const QString cell = QString(2, Indent);
  return {
      Indent + QStringLiteral("<tr class=\"textnavigation\">"),
      cell + QStringLiteral("<td class=\"previous\"><span class=\"previous\">") + PreviousLink(i) +
          QStringLiteral("</span></td>"),
      cell + QStringLiteral("<td class=\"index\" colspan=\"3\"><span class=\"index\">") +
          IndexLink(i) + QStringLiteral("</span></td>"),
      cell + QStringLiteral("<td class=\"next\"><span class=\"next\">") + NextLink(i) +
          QStringLiteral("</span></td>"),
      Indent + QStringLiteral("</tr>"),
  };
}

QStringList TAlbumPageGenerator::ThumbnailNavigationRow(int i) const {
  // Without ThumbNavigationBar the row is empty and only the text links show.
  if (!Album.Settings().ThumbNavigationBar) return {};
  const QString cell = QString(2, Indent);
  QStringList row{Indent + QStringLiteral("<tr>")};
  // Five cells, for offsets -2 to +2 around photograph i. The middle cell is the current
  // photograph, marked selected and not linked.
  for (int offset = -2; offset <= 2; ++offset) {
    const bool selected = offset == 0;
    row << cell +
               (selected ? QStringLiteral("<td class=\"thumbcell selected\">")
                         : QStringLiteral("<td class=\"thumbcell\">")) +
               ThumbnailCell(i + offset, !selected) + QStringLiteral("</td>");
  }
  row << Indent + QStringLiteral("</tr>");
  return row;
}

QString TAlbumPageGenerator::PreviousLink(int i) const {
  const int count = Album.Photographs.Count();
  // On the first photograph the target wraps to the last one, for example i = 0 with count = 5
  // gives 4. Because inside is false there, it becomes a link only when navigation loops.
  return NeighbourLink(i > 0 ? i - 1 : count - 1, i > 0, QStringLiteral("Previous Photograph"),
                       QStringLiteral("&lt;&lt; Previous"));
}

QString TAlbumPageGenerator::NextLink(int i) const {
  const int count = Album.Photographs.Count();
  // On the last photograph the target wraps to 0, for example i = 4 with count = 5. As with the
  // previous link, it becomes a link only when navigation loops.
  return NeighbourLink(i < count - 1 ? i + 1 : 0, i < count - 1, QStringLiteral("Next Photograph"),
                       QStringLiteral("Next &gt;&gt;"));
}

QString TAlbumPageGenerator::NeighbourLink(int target, bool inside, const QString& title,
                                           const QString& text) const {
  // Past either end the link wraps round only when navigation loops; otherwise the text stands
  // alone.
  if (!inside && !Album.Settings().NavigateInLoop) return text;
  return QStringLiteral("<a href=\"") + PhotoPageFileName(target) + QStringLiteral("\" title=\"") +
         title + QStringLiteral("\">") + text + QStringLiteral("</a>");
}

QString TAlbumPageGenerator::IndexLink(int i) const {
  // Points back to the index page that holds photograph i, as worked out by IndexPageOf.
  return QStringLiteral("<a href=\"") + IndexPageFileName(IndexPageOf(i)) +
         QStringLiteral("\" title=\"Return to Index\">Index</a>");
}

// Index pages: the album's thumbnails in a grid, PhotosPerPage of them per page, with the album
// title, description, home link and links between the pages.

QStringList TAlbumPageGenerator::BuildIndexPage(int p) const {
  QStringList lines = CachedTemplate(
      IndexPageTemplate, QStringLiteral(":/templates/indexpage.htm"),
      QCoreApplication::translate("PageGenerator", "Could not load index page template"));
  return FillPageTemplate(
      std::move(lines),
      {
          {QStringLiteral("<!-- #MARKLINE VIEWPORT -->"), ViewportBlock()},
          {QStringLiteral("<!-- #MARKLINE DESCRIPTION -->"), DescriptionBlock()},
          {QStringLiteral("<!-- #MARKLINE INDEX -->"), IndexGrid(p)},
      },
      {
          {QStringLiteral("<!-- PRODUCT_CREDIT -->"), ProductCredit()},
          {QStringLiteral("<!-- GENERATOR_METATAG -->"), GeneratorMetaTag()},
          {QStringLiteral("<!-- ALBUM_TITLE -->"), EncodeText(Album.Title)},
          {QStringLiteral("<!-- ALBUM_HOMEURLTAG -->"), HomeLinkTag()},
      });
}

// Fills rows × cols cells starting at photograph (p - 1) × PhotosPerPage_; for example, p = 2 with
// 12 per page starts at 12.
QStringList TAlbumPageGenerator::IndexGrid(int p) const {
  const qint64 count = Album.Photographs.Count();
  const qint64 rows = EffectiveThumbnailRows(Album.Settings().ThumbnailRows);
  const qint64 cols = EffectiveThumbnailCols(Album.Settings().ThumbnailCols);
  const QString cellIndent = QString(2, Indent);
  QStringList grid{QStringLiteral("<div id=\"index\">"), Indent + QStringLiteral("<table>")};
  // 64-bit positions: a page number far beyond the album must not wrap round into it.
  qint64 i = (static_cast<qint64>(p) - 1) * PhotosPerPage_;
  for (qint64 row = 0; row < rows; ++row) {
    grid << Indent + QStringLiteral("<tr>");
    // Cells past the last photograph, or before the first when p is 0 or less, are written as
    // empty cells, so the last row keeps its full width.
    for (qint64 col = 0; col < cols; ++col, ++i) {
      if (i < 0 || i > count - 1) {
        grid << cellIndent + QStringLiteral("<td class=\"thumbcell\"></td>");
      } else {
        grid << cellIndent + QStringLiteral("<td class=\"thumbcell\">") +
                    ThumbnailCell(static_cast<int>(i), true) + QStringLiteral("</td>");
      }
    }
    grid << Indent + QStringLiteral("</tr>");
    // Stops after the first row that reaches past the end, so no row made only of empty cells
    // follows it. A page number beyond the album gives a single empty row.
    if (i < 0 || i > count - 1) break;
  }
  // The page-link row spans every column and appears only when there is more than one page.
  if (PageCount() > 1) {
    grid << Indent + QStringLiteral("<tr>")
         << cellIndent + QStringLiteral("<td colspan=\"%1\"><div class=\"pages\">").arg(cols) +
                PageLinks(p) + QStringLiteral("</div></td>")
         << Indent + QStringLiteral("</tr>");
  }
  grid << Indent + QStringLiteral("</table>") << QStringLiteral("</div>");
  return grid;
}

// The current page is plain text and the others are links. With 3 pages and p = 2 this builds
// "Page:" + " <a …>[1]</a>" + "[2]" + " <a …>[3]</a>".
QString TAlbumPageGenerator::PageLinks(int p) const {
  QString links = QStringLiteral("Page:");
  const int pages = PageCount();
  for (int k = 1; k <= pages; ++k) {
    if (k == p) {
      links += QStringLiteral("[%1]").arg(k);
    } else {
      links += QStringLiteral(" <a href=\"%1\" title=\"Jump to index page %2\">[%2]</a>")
                   .arg(IndexPageFileName(k))
                   .arg(k);
    }
  }
  return links;
}

QStringList TAlbumPageGenerator::DescriptionBlock() const {
  return ParagraphBlock(Album.Description, QStringLiteral("description"));
}

QString TAlbumPageGenerator::HomeLinkTag() const {
  const QString& url = Album.Settings().HomeURL;
  // A blank URL, or one still equal to kHomeUrlPlaceholder, gives no home link at all, so the
  // marker is replaced with an empty string.
  if (IsBlank(url) || url == kHomeUrlPlaceholder) return {};
  // Escaped as attribute text: a quote must not end the attribute, and browsers read "&amp;"
  // back as "&", so working addresses keep working.
  return QStringLiteral("<div id=\"navigation\"><span class=\"home\"><a href=\"") +
         EscapeHTML(WithoutNonXmlCharacters(url)) +
         QStringLiteral("\" title=\"Return to Home\">Back to Home</a></span></div>");
}
