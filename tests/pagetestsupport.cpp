/*
 * Gives page tests an album whose photographs point at small JPEGs written into a temporary
 * folder, and the exact bytes expected for one generated page. HarbourSecondPhotoPage fills
 * placeholders in a page template with output names and the tags from ProductPageTags. It then
 * turns every LF into CR LF through WithCrLf, so the expected text follows whichever web site
 * address is in use.
 */
#include "pagetestsupport.h"

#include "platform/files.h"
#include "platform/productinfo.h"
#include "testsupport.h"

TPageTestAlbum::TPageTestAlbum() {
  // Tests set the options they need; the settings store may hold anything.
  Global.AllowHTML = false;
  Global.SuppressFilenameTitles = false;
  Global.SequentialNamingConvention = false;
}

TPhotograph& TPageTestAlbum::Add(const QString& fileName, const QString& title,
                                 const QString& caption, bool missing, const QString& outputName) {
  const QString path = Dir.filePath(fileName);
  // A missing photograph gets no file written, so nothing is at the path when the album adds it.
  if (!missing) WriteBytes(path, MakeJpeg(8, 6));
  TPhotograph& photograph = Album.AddPhotograph(path);
  photograph.Title = title;
  photograph.Caption = caption;
  // For example, "IMG_2.JPG" with no outputName gives "img_2".
  photograph.OutputName =
      outputName.isEmpty() ? FileNameWithoutExtension(fileName).toLower() : outputName;
  return photograph;
}

void TPageTestAlbum::AddNumbered(int count) {
  for (int k = 0; k < count; ++k) {
    // For example, a count of 3 adds p0.jpg, p1.jpg and p2.jpg, titled "Photo 0" to "Photo 2".
    Add(QStringLiteral("p%1.jpg").arg(k), QStringLiteral("Photo %1").arg(k));
  }
}

TProductPageTags ProductPageTags() {
  const QString& site = ProductAddresses().WebSite;
  // Without a web site, the generator tag names only the product, and the credit is plain text
  // rather than a link.
  if (site.isEmpty()) {
    return {QStringLiteral(R"(<meta http-equiv="Generator" content="Fotoloom 1.8.2" />)"),
            QStringLiteral("Fotoloom")};
  }
  return {
      QStringLiteral(R"(<meta http-equiv="Generator" content="Fotoloom 1.8.2; %1" />)").arg(site),
      QStringLiteral(R"(<a href="%1">Fotoloom</a>)").arg(site)};
}

QByteArray WithCrLf(const char* text) {
  return QByteArray(text).replace("\n", "\r\n");
}

QByteArray HarbourSecondPhotoPage(const QString& firstName, const QString& thirdName) {
  QString page = QStringLiteral(
      R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="en" lang="en">
<head>
   <title>IMG_2</title>
   <meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
   GENERATOR
   <link rel="prefetch" href="THIRD.jpg" />
   <link rel="stylesheet" type="text/css" href="main.css" />
</head>
<body>

<div id="navigation">
	<table>
	<tr class="textnavigation">
		<td class="previous"><span class="previous"><a href="FIRST.html" title="Previous Photograph">&lt;&lt; Previous</a></span></td>
		<td class="index" colspan="3"><span class="index"><a href="index.html" title="Return to Index">Index</a></span></td>
		<td class="next"><span class="next"><a href="THIRD.html" title="Next Photograph">Next &gt;&gt;</a></span></td>
	</tr>
	<tr>
		<td class="thumbcell"></td>
		<td class="thumbcell"><a href="FIRST.html"><img src="FIRST_small.jpg" title="Harbour at dawn" alt="FIRST_small.jpg" /></a></td>
		<td class="thumbcell selected"><img src="img_2_small.jpg" title="IMG_2" alt="img_2_small.jpg" /></td>
		<td class="thumbcell"><a href="THIRD.html"><img src="THIRD_small.jpg" title="Boats &amp; nets" alt="THIRD_small.jpg" /></a></td>
		<td class="thumbcell"></td>
	</tr>
	</table>
</div>

   <h1 class="title">IMG_2</h1>
   <div id="photograph">
	<img src="img_2.jpg" title="IMG_2" alt="img_2.jpg" />
   </div>
   <p class="footnote">Photo album created with CREDIT</p>
</body>
</html>
)");
  // Every occurrence is replaced, so a firstName of "harbour" gives both harbour.html and
  // harbour_small.jpg.
  page.replace(QStringLiteral("FIRST"), firstName)
      .replace(QStringLiteral("THIRD"), thirdName)
      .replace(QStringLiteral("GENERATOR"), ProductPageTags().GeneratorMetaTag)
      .replace(QStringLiteral("CREDIT"), ProductPageTags().Credit);
  // LF becomes CR LF only after the placeholders are filled, so the result matches the page's
  // bytes on disk.
  return WithCrLf(page.toUtf8().constData());
}
