#include "outputnames.h"

#include <algorithm>
#include <cstdint>

#include <QHash>
#include <QSet>

#include "album/album.h"
#include "album/photograph.h"
#include "platform/files.h"

namespace {

// Generated names must fit the file-name limit of common file systems (255 bytes). Output names
// are ASCII, so their length in characters is their length in bytes; the longest file made from
// one is its thumbnail, OutputName + "_small.jpg".
constexpr int kMaxFileNameBytes = 255;
constexpr int kMaxOutputNameLength = kMaxFileNameBytes - 10;
// The album copy is AlbumFolderName + ".alb", and the name is also offered as a folder name.
constexpr int kMaxAlbumFolderNameLength = kMaxFileNameBytes - 4;

bool IsAsciiLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsAsciiDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Keeps ASCII letters and underscores, and ASCII digits once something has been kept, so the
// result can start neither with a digit nor with anything a web server or file system might
// treat specially.
QString KeepNameCharacters(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (IsAsciiLetter(c) || c == u'_' || (IsAsciiDigit(c) && !kept.isEmpty())) kept += qc;
  }
  return kept;
}

// base followed by a numeric suffix, with base shortened as far as needed to keep the whole
// within kMaxOutputNameLength.
QString WithSuffix(const QString& base, qint64 suffix) {
  const QString digits = QString::number(suffix);
  return base.left(kMaxOutputNameLength - digits.size()) + digits;
}

}  // namespace

QString StylesheetFileName() {
  return QStringLiteral("main.css");
}

QString AlbumCopyFileName(const TAlbum& album) {
  return album.AlbumFolderName() + QStringLiteral(".alb");
}

QString PhotoFileName(const QString& outputName) {
  return outputName + QStringLiteral(".jpg");
}

QString ThumbnailFileName(const QString& outputName) {
  return outputName + QStringLiteral("_small.jpg");
}

QString PhotoPageFileName(const QString& outputName) {
  return outputName + QStringLiteral(".html");
}

QString IndexPageFileName(int n) {
  if (n == 1) return QStringLiteral("index.html");
  return QStringLiteral("index%1.html").arg(n);
}

QString SequentialOutputName(int i) {
  return QStringLiteral("photo") + QString::number(static_cast<qint64>(i) + 1);
}

qint64 EffectiveThumbnailRows(qint64 rows) {
  return std::max<qint64>(rows, 1);
}

qint64 EffectiveThumbnailCols(qint64 cols) {
  return std::clamp<qint64>(cols, 1, kMaxThumbnailCols);
}

qint64 PhotosPerPage(qint64 rows, qint64 cols) {
  // Rows come from 32-bit fields, columns are capped: the product cannot overflow 64 bits.
  return EffectiveThumbnailRows(std::min<qint64>(rows, INT32_MAX)) * EffectiveThumbnailCols(cols);
}

int IndexPageCount(int photoCount, qint64 photosPerPage) {
  if (photoCount <= 0) return 0;
  const qint64 perPage = std::max<qint64>(photosPerPage, 1);
  return static_cast<int>((photoCount + perPage - 1) / perPage);
}

void NameOutputFiles(TAlbum& album, bool sequential) {
  if (!sequential) {
    AssignDerivedOutputNames(album);
    return;
  }
  for (int i = 0; i < album.Photographs.Count(); ++i) {
    album.Photographs[i].OutputName = SequentialOutputName(i);
  }
}

QString DeriveOutputName(const QString& title, const QString& fileName) {
  const QString source = title.isEmpty() ? FileNameWithoutExtension(fileName) : title;
  // Cut to the length limit so that every file named after it can be created.
  const QString kept = KeepNameCharacters(source).left(kMaxOutputNameLength);
  return kept.isEmpty() ? QStringLiteral("photo") : kept.toLower();
}

QString AlbumFolderNameOf(const QString& title) {
  const QString kept = KeepNameCharacters(title).left(kMaxAlbumFolderNameLength);
  return kept.isEmpty() ? QStringLiteral("MyAlbum") : kept;
}

void AssignDerivedOutputNames(TAlbum& album) {
  // Every file name already claimed, lower-cased, because the output folder may live on a file
  // system that ignores letter case. Index pages are claimed first: they are written after the
  // photo pages and would silently replace a page named like them.
  QSet<QString> claimed;
  const int count = album.Photographs.Count();
  const TAlbumSettings& settings = album.Settings();
  const int pages =
      IndexPageCount(count, PhotosPerPage(settings.ThumbnailRows, settings.ThumbnailCols));
  claimed.reserve(static_cast<qsizetype>(count) * 3 + pages);
  for (int n = 1; n <= pages; ++n) claimed.insert(IndexPageFileName(n));

  // A name is free only when none of its three files is claimed: this also keeps a photograph
  // named "x_small" from writing over the thumbnail of a photograph named "x".
  auto isFree = [&claimed](const QString& name) {
    const QString lower = name.toLower();
    return !claimed.contains(PhotoFileName(lower)) && !claimed.contains(ThumbnailFileName(lower)) &&
           !claimed.contains(PhotoPageFileName(lower));
  };

  // Per base, the smallest suffix not yet known to be taken. Claims are never released within a
  // call, so suffixes found taken once stay taken and the search resumes where it stopped; many
  // photographs sharing a base then cost linear time instead of quadratic.
  QHash<QString, qint64> nextSuffix;
  for (int i = 0; i < count; ++i) {
    TPhotograph& photograph = album.Photographs[i];
    const QString base = photograph.DeriveOutputName();
    QString name = base;
    if (!isFree(name)) {
      qint64& suffix = nextSuffix[base.toLower()];
      if (suffix < 2) suffix = 2;
      while (!isFree(name = WithSuffix(base, suffix))) ++suffix;
      ++suffix;
    }
    const QString lower = name.toLower();
    claimed.insert(PhotoFileName(lower));
    claimed.insert(ThumbnailFileName(lower));
    claimed.insert(PhotoPageFileName(lower));
    photograph.OutputName = name;
  }
}
