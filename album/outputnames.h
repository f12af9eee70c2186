#pragma once

#include <QString>
#include <QtGlobal>

// Names of the files a generation run writes into the flat output folder. Both the album (when it
// keeps photographs' files apart) and the page builders (when they link them) use these, so a
// name is decided in one place.

// Generated names must fit the file-name limit of common file systems (255 bytes). Output names
// are ASCII, so their length in characters is their length in bytes; the longest file made from
// one is its thumbnail, OutputName + "_small.jpg".
inline constexpr int kMaxFileNameBytes = 255;
inline constexpr int kMaxOutputNameLength = kMaxFileNameBytes - 10;
// The album copy is AlbumFolderName + ".alb", and the name is also offered as a folder name.
inline constexpr int kMaxAlbumFolderNameLength = kMaxFileNameBytes - 4;

// OutputName + ".jpg": the resized photograph.
QString PhotoFileName(const QString& outputName);
// OutputName + "_small.jpg": the thumbnail.
QString ThumbnailFileName(const QString& outputName);
// OutputName + ".html": the photograph's page.
QString PhotoPageFileName(const QString& outputName);
// "index.html" for page 1, "index" + n + ".html" for any other n (index2.html, index10.html).
// Numbers below 1 are not pages; they give "index" + n + ".html" as well and are never linked.
QString IndexPageFileName(int n);

// The sequential naming convention: "photo" + (i + 1) for the photograph at 0-based position i
// (photo1, photo2, ... photo10), without leading zeros.
QString SequentialOutputName(int i);

// Thumbnail rows and columns as the index pages use them. Album files are read without range
// checks, so zero and negative counts are taken as 1, and columns are capped at
// kMaxThumbnailCols so that one index row stays a bounded amount of markup.
inline constexpr qint64 kMaxThumbnailCols = 1000;
qint64 EffectiveThumbnailRows(qint64 rows);
qint64 EffectiveThumbnailCols(qint64 cols);

// Photographs per index page: effective rows times effective columns, in 64 bits (never 0).
qint64 PhotosPerPage(qint64 rows, qint64 cols);

// Number of index pages for photoCount photographs: photoCount / photosPerPage rounded up; 0 for
// an empty album. A photosPerPage below 1 is taken as 1.
int IndexPageCount(int photoCount, qint64 photosPerPage);
