#pragma once

#include <memory>
#include <string>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/globalsettings.h"

// An album for page tests whose photographs refer to small JPEGs written into a temporary
// folder, so they are not missing unless a test asks for it.
class TPageTestAlbum {
 public:
  TPageTestAlbum();

  // Appends a photograph whose file is FOLDER/fileName (written unless missing) with the given
  // title and caption; outputName defaults to the file name without extension, lower-cased.
  TPhotograph& Add(const QString& fileName, const QString& title = {}, const QString& caption = {},
                   bool missing = false, const QString& outputName = {});
  // Appends count photographs p0, p1, ... titled "Photo 0", "Photo 1", ...
  void AddNumbered(int count);

  QString Folder() const { return Dir.path(); }

  QTemporaryDir Dir;
  TAlbum Album;
  TGlobalSettings Global;
};

// Readable forms for assertions: gtest shows std::string differences line by line.
inline std::string Str(const QString& text) {
  return text.toStdString();
}
inline std::string Str(const QStringList& lines) {
  return lines.join(u'\n').toStdString();
}
inline std::string Str(const QByteArray& bytes) {
  return bytes.toStdString();
}

// The expected bytes of a page written to disk: the literal with every LF made CR LF.
QByteArray WithCrLf(const char* text);

// What every page says of the product with the addresses in use (ProductAddresses).
struct TProductPageTags {
  QString GeneratorMetaTag;  // names the web site when there is one
  QString Credit;            // the footnote's link to the web site, or the plain name
};
TProductPageTags ProductPageTags();

// The page of the second photograph of the three-photograph harbour album (FIRST "Harbour at
// dawn", img_2 untitled from IMG_2.JPG, THIRD "Boats & nets") with default settings and the
// addresses in use, as written to disk; firstName and thirdName are the output names of the
// first and third photographs.
QByteArray HarbourSecondPhotoPage(const QString& firstName, const QString& thirdName);
