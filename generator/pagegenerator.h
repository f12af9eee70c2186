#pragma once

#include <QString>
#include <QStringList>

class TAlbum;
class TGlobalSettings;

// Builds the stylesheet, the photo pages and the index pages of one generation run.
class TAlbumPageGenerator {
 public:
  // Fixes PhotosPerPage from the album's thumbnail rows and columns.
  TAlbumPageGenerator(const TAlbum& album, const TGlobalSettings& globalSettings);

  // Number of index pages: photographs divided by PhotosPerPage, rounded up.
  int PageCount() const;
  // Replaces the stylesheet placeholders in every line, in place.
  void RenderStylesheet(QStringList& lines) const;
  // The lines of photograph i's page (0-based). Fails with "Could not load photo page template".
  QStringList BuildPhotoPage(int i) const;
  // The lines of index page p (1-based). Fails with "Could not load index page template".
  QStringList BuildIndexPage(int p) const;
  // OutputName of photograph i + ".html".
  QString PhotoPageFileName(int i) const;
};
