// The photo pages of TAlbumPageGenerator: one page per photograph with the photograph, its
// caption, and navigation to its neighbours and to the index page that holds it.

#include <QString>
#include <QStringList>

#include "album/album.h"
#include "album/globalsettings.h"
#include "album/outputnames.h"
#include "generator/pagegenerator.h"
#include "generator/pagetemplate.h"

QStringList TAlbumPageGenerator::BuildPhotoPage(int i) const {
  // The template is read afresh for every page rather than held between calls.
  QStringList lines = LoadPageTemplate(QStringLiteral(":/templates/photopage.htm"),
                                       QStringLiteral("Could not load photo page template"));
  const TPhotograph& photograph = Album.Photographs[i];
  // SuppressFilenameTitles picks the bare Title over DisplayTitle; either goes through EncodeText,
  // so AllowHTML decides whether markup survives.
  const QString pageTitle = EncodeText(
      GlobalSettings.SuppressFilenameTitles ? photograph.Title : photograph.DisplayTitle());
  // All blocks are built before filling, including the navigation block that is empty; an empty
  // block still replaces its marker line, so the marker vanishes from the page. PHOTO_TITLE is
  // replaced last, so a title is never searched for the other placeholders. For the last of 10
  // photographs PrefetchLinkTag(10) is empty, since n must be below the count.
  return FillPageTemplate(
      std::move(lines),
      {
          {QStringLiteral("<!-- #MARKLINE TOPNAVIGATION -->"), TopNavigationBlock(i)},
          {QStringLiteral("<!-- #MARKLINE PHOTO -->"), PhotoBlock(i)},
          {QStringLiteral("<!-- #MARKLINE CAPTION -->"), CaptionBlock(i)},
          {QStringLiteral("<!-- #MARKLINE BOTTOMNAVIGATION -->"), BottomNavigationBlock(i)},
      },
      {
          {QStringLiteral("<!-- GENERATOR_METATAG -->"), GeneratorMetaTag()},
          {QStringLiteral("<!-- PREFETCH_LINKTAG -->"), PrefetchLinkTag(i + 1)},
          {QStringLiteral("<!-- PHOTO_TITLE -->"), pageTitle},
      });
}

QStringList TAlbumPageGenerator::TopNavigationBlock(int i) const {
  if (Album.Settings().NavigationBelowPhoto) return {};
  return NavigationBlock(i, false);
}

QStringList TAlbumPageGenerator::BottomNavigationBlock(int i) const {
  if (!Album.Settings().NavigationBelowPhoto) return {};
  // Below the photograph the thumbnails come first, so they always stand next to it.
  return NavigationBlock(i, true);
}

// Blank lines stand before and after the div; when the thumbnail bar is off its row is empty and
// the table holds only the text row.
QStringList TAlbumPageGenerator::NavigationBlock(int i, bool thumbnailsFirst) const {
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
  // The same output file name serves as src and alt; only the title is encoded.
  const QString image = PhotoFileName(photograph.OutputName);
  return {Indent + QStringLiteral("<img src=\"") + image + QStringLiteral("\" title=\"") +
          EncodeText(photograph.DisplayTitle()) + QStringLiteral("\" alt=\"") + image +
          QStringLiteral("\" />")};
}

QStringList TAlbumPageGenerator::CaptionBlock(int i) const {
  return ParagraphBlock(Album.Photographs[i].Caption, QStringLiteral("caption"));
}

QStringList TAlbumPageGenerator::TextNavigationRow(int i) const {
  // Two TABs: one level deeper than the row tags.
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
  if (!Album.Settings().ThumbNavigationBar) return {};
  const QString cell = QString(2, Indent);
  QStringList row{Indent + QStringLiteral("<tr>")};
  // Five cells, i - 2 to i + 2, with only the centre one unlinked and marked selected. For i = 0
  // in 10 photographs the two left cells show photographs 8 and 9 when navigation loops, and are
  // empty otherwise.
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
  const QString text = QStringLiteral("&lt;&lt; Previous");
  int target;
  // On the first photograph the link wraps to the last only when navigation loops; otherwise the
  // text stays, unlinked. With 10 photographs and i = 0, the loop links to PhotoPageFileName(9).
  if (i > 0) {
    target = i - 1;
  } else if (Album.Settings().NavigateInLoop) {
    target = count - 1;
  } else {
    return text;
  }
  return QStringLiteral("<a href=\"") + PhotoPageFileName(target) +
         QStringLiteral("\" title=\"Previous Photograph\">") + text + QStringLiteral("</a>");
}

QString TAlbumPageGenerator::NextLink(int i) const {
  const int count = Album.Photographs.Count();
  const QString text = QStringLiteral("Next &gt;&gt;");
  int target;
  // Mirrors PreviousLink: the last photograph (i = count - 1) links back to photograph 0 only when
  // navigation loops.
  if (i < count - 1) {
    target = i + 1;
  } else if (Album.Settings().NavigateInLoop) {
    target = 0;
  } else {
    return text;
  }
  return QStringLiteral("<a href=\"") + PhotoPageFileName(target) +
         QStringLiteral("\" title=\"Next Photograph\">") + text + QStringLiteral("</a>");
}

QString TAlbumPageGenerator::IndexLink(int i) const {
  // With 12 photos per page, photograph 11 links to index page 1 and photograph 12 to page 2.
  return QStringLiteral("<a href=\"") + IndexPageFileName(IndexPageOf(i)) +
         QStringLiteral("\" title=\"Return to Index\">Index</a>");
}
