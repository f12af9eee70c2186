#pragma once

#include <QString>
#include <QtGlobal>

class TAlbum;

// Names of the files a generation run writes into the flat output folder. The run (when it names
// and writes them), the album (when it keeps photographs' files apart) and the page builders (when
// they link them) all use these, so a name is decided in one place.

// "main.css": the stylesheet every page links.
QString StylesheetFileName();
// AlbumFolderName + ".alb": the copy of the album data file a run leaves in the folder.
QString AlbumCopyFileName(const TAlbum& album);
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

// Gives every photograph of the album its OutputName afresh, as a run does before it writes:
// SequentialOutputName of its position when sequential is set (such names cannot repeat),
// otherwise the derived convention of AssignDerivedOutputNames.
void NameOutputFiles(TAlbum& album, bool sequential);

// The derived convention (TAlbum::AssignOutputNames): every photograph gets a unique OutputName
// from DeriveOutputName. Names are unique without regard to letter case, and no photograph's
// files (NAME.jpg, NAME_small.jpg, NAME.html) collide with another photograph's files or with the
// album's index pages; a taken name gets the first free numeric suffix from 2, in album order.
void AssignDerivedOutputNames(TAlbum& album);

// A photograph's base name before uniqueness is enforced (TPhotograph::DeriveOutputName): ASCII
// letters, digits (not leading) and underscores of title, or of fileName's last part without its
// extension when title is empty, lower-cased; "photo" when nothing remains. Cut to 245
// characters, so that NAME_small.jpg fits the 255-byte file-name limit of common file systems.
QString DeriveOutputName(const QString& title, const QString& fileName);

// The album's name for its copy and its default output folder (TAlbum::AlbumFolderName): the
// title's ASCII letters, underscores and (not leading) digits, letter case kept; "MyAlbum" when
// nothing remains. Cut to 251 characters, so that NAME.alb fits a 255-byte file name.
QString AlbumFolderNameOf(const QString& title);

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
