// The index pages of TAlbumPageGenerator: the album's thumbnails in a grid, PhotosPerPage of them
// per page, with the album title, description, home link and links between the pages.

#include <algorithm>

#include <QString>
#include <QStringList>

#include "album/album.h"
#include "album/outputnames.h"
#include "generator/pagegenerator.h"
#include "generator/pagetemplate.h"
#include "platform/text.h"

// Fills the index page template for page p: each MARKLINE marker is replaced by the lines of a
// block, the other markers by text within their line, and the title goes through EncodeText.
QStringList TAlbumPageGenerator::BuildIndexPage(int p) const {
  QStringList lines = LoadPageTemplate(QStringLiteral(":/templates/indexpage.htm"),
                                       QStringLiteral("Could not load index page template"));
  return FillPageTemplate(
      std::move(lines),
      {
          {QStringLiteral("<!-- #MARKLINE DESCRIPTION -->"), DescriptionBlock()},
          {QStringLiteral("<!-- #MARKLINE INDEX -->"), IndexGrid(p)},
      },
      {
          {QStringLiteral("<!-- GENERATOR_METATAG -->"), GeneratorMetaTag()},
          {QStringLiteral("<!-- ALBUM_TITLE -->"), EncodeText(Album.Title)},
          {QStringLiteral("<!-- ALBUM_HOMEURLTAG -->"), HomeLinkTag()},
      });
}

QStringList TAlbumPageGenerator::IndexGrid(int p) const {
  const qint64 count = Album.Photographs.Count();
  const qint64 rows = EffectiveThumbnailRows(Album.Settings().ThumbnailRows);
  const qint64 cols = EffectiveThumbnailCols(Album.Settings().ThumbnailCols);
  const QString cellIndent = QString(2, Indent);
  QStringList grid{QStringLiteral("<div id=\"index\">"), Indent + QStringLiteral("<table>")};
  // 64-bit positions: a page number far beyond the album must not wrap round into it.
  qint64 i = (static_cast<qint64>(p) - 1) * PhotosPerPage_;
  // Cells are filled from photograph (p-1) * PhotosPerPage_ on, and positions outside the album
  // give empty cells. After each row the loop stops once the position has left the album, so the
  // grid ends with the row holding the last photograph. For example, with 4 photographs and 3 rows
  // of 2, page 1 writes rows 0 and 1 and stops. A page outside the album gets one row of empty
  // cells.
  for (qint64 row = 0; row < rows; ++row) {
    grid << Indent + QStringLiteral("<tr>");
    for (qint64 col = 0; col < cols; ++col, ++i) {
      if (i < 0 || i > count - 1) {
        grid << cellIndent + QStringLiteral("<td class=\"thumbcell\"></td>");
      } else {
        grid << cellIndent + QStringLiteral("<td class=\"thumbcell\">") +
                    ThumbnailCell(static_cast<int>(i), true) + QStringLiteral("</td>");
      }
    }
    grid << Indent + QStringLiteral("</tr>");
    if (i < 0 || i > count - 1) break;
  }
  // The page links get a row of their own spanning all cols columns, and only when there is more
  // than one index page.
  if (PageCount() > 1) {
    grid << Indent + QStringLiteral("<tr>")
         << cellIndent + QStringLiteral("<td colspan=\"%1\"><div class=\"pages\">").arg(cols) +
                PageLinks(p) + QStringLiteral("</div></td>")
         << Indent + QStringLiteral("</tr>");
  }
  grid << Indent + QStringLiteral("</table>") << QStringLiteral("</div>");
  return grid;
}

// Lists every page from 1 to PageCount. Page p itself is a bare "[p]", and each other page is a
// link to its index file, titled with its number.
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
  if (IsBlank(url) || url == QStringLiteral("http://")) return {};
  return QStringLiteral("<div id=\"navigation\"><span class=\"home\"><a href=\"") + url +
         QStringLiteral("\" title=\"Return to Home\">Back to Home</a></span></div>");
}
