#pragma once

#include <optional>

#include <QChar>
#include <QString>
#include <QStringList>

class TAlbum;
class TGlobalSettings;
class TPhotograph;

// Builds the stylesheet, the photo pages and the index pages of one generation run. It holds
// references to the album and the global settings, which must outlive it, and reads them afresh
// at every call except for PhotosPerPage, which is fixed at creation. Photograph positions are
// 0-based and must lie within the album unless a function says otherwise.
class TAlbumPageGenerator {
 public:
  // Fixes PhotosPerPage from the album's thumbnail rows and columns; rows and columns below 1
  // count as 1 and columns are capped (see album/outputnames.h), so it is never 0.
  TAlbumPageGenerator(const TAlbum& album, const TGlobalSettings& globalSettings);

  // Indentation of generated markup lines: one TAB per level.
  static constexpr QChar Indent = u'\t';

  qint64 PhotosPerPage() const { return PhotosPerPage_; }
  // Number of index pages: photographs divided by PhotosPerPage, rounded up (0 without photos).
  int PageCount() const;
  // The index page (counted from 1) that shows photograph i: (i + 1) / PhotosPerPage rounded up.
  int IndexPageOf(int i) const;

  // Replaces the stylesheet placeholders in every line, in place; lines without placeholders and
  // an empty list stay as they are.
  void RenderStylesheet(QStringList& lines) const;
  // "main.css": the stylesheet template rendered as above, followed, when the album's pages fit
  // phone screens, by an empty line and the small-screen rules (rendered alike), which come after
  // the template's own so that they win on small screens. Fails with "Could not load the
  // small-screen stylesheet" when those rules cannot be read.
  QStringList Stylesheet(const QStringList& stylesheetTemplate) const;
  // The lines of photograph i's page (0-based). Fails with "Could not load photo page template".
  QStringList BuildPhotoPage(int i) const;
  // The lines of index page p (1-based). Fails with "Could not load index page template".
  QStringList BuildIndexPage(int p) const;
  // OutputName of photograph i + ".html".
  QString PhotoPageFileName(int i) const;

  // Text typed by the user as it goes into a page: without the characters XML cannot hold, and
  // otherwise unchanged when AllowHTML is set (markup reaches the page), or with the HTML
  // special characters escaped.
  QString EncodeText(const QString& text) const;
  // The generator meta tag naming the product, its version and, when the build names one, its
  // web site.
  static QString GeneratorMetaTag();
  // The product's name in the footnote of every page: a link to its web site, or plain text when
  // the build names no web site.
  static QString ProductCredit();
  // The viewport meta tag line that lets phones lay a page out at their own width, when the
  // album's pages fit phone screens; empty otherwise.
  QStringList ViewportBlock() const;
  // A prefetch link to photograph n's image, or an empty text unless 0 < n < photograph count.
  QString PrefetchLinkTag(int n) const;

  // Pieces of a photo page, each for photograph i; lines carry no line ends.
  QStringList TopNavigationBlock(int i) const;     // empty when navigation is below the photo
  QStringList BottomNavigationBlock(int i) const;  // empty unless navigation is below the photo
  QStringList PhotoBlock(int i) const;
  QStringList CaptionBlock(int i) const;  // one paragraph per non-blank caption line
  QStringList TextNavigationRow(int i) const;
  QStringList ThumbnailNavigationRow(int i) const;  // empty when the thumbnail bar is off
  QString PreviousLink(int i) const;
  QString IndexLink(int i) const;
  QString NextLink(int i) const;
  // Content of one thumbnail cell for photograph n. Linked cells wrap n into the album when
  // navigation loops and are empty for n outside the album when it does not; an unlinked cell
  // needs a valid n. Empty for an album without photographs.
  QString ThumbnailCell(int n, bool linked) const;

  // Pieces of an index page.
  QStringList IndexGrid(int p) const;  // p outside 1..PageCount gives rows of empty cells
  QString PageLinks(int p) const;
  QStringList DescriptionBlock() const;  // one paragraph per non-blank description line
  // The link back to the home page, or empty when HomeURL is blank or exactly the placeholder
  // "http://" (kHomeUrlPlaceholder). The address is escaped as attribute text whatever AllowHTML
  // says.
  QString HomeLinkTag() const;

 private:
  QStringList NavigationBlock(int i, bool thumbnailsFirst) const;
  QString NeighbourLink(int target, bool inside, const QString& title, const QString& text) const;
  QString ImageTag(const QString& fileName, const TPhotograph& photograph) const;
  QStringList CachedTemplate(std::optional<QStringList>& cache, const QString& resourcePath,
                             const QString& failureMessage) const;
  QStringList ParagraphBlock(const QString& text, const QString& cssClass) const;

  const TAlbum& Album;
  const TGlobalSettings& GlobalSettings;
  qint64 PhotosPerPage_;
  mutable std::optional<QStringList> PhotoPageTemplate;
  mutable std::optional<QStringList> IndexPageTemplate;
  mutable std::optional<QStringList> SmallScreenRules;
};
