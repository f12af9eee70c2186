#include "outputnames.h"

#include <algorithm>
#include <cstdint>

#include <QHash>
#include <QSet>

#include "album/album.h"
#include "album/photograph.h"
#include "platform/files.h"

namespace {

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

QString TPhotograph::DeriveOutputName() const {
  const QString source = Title.isEmpty() ? FileNameWithoutExtension(FileName()) : Title;
  // Cut to the length limit so that every file named after it can be created.
  const QString kept = KeepNameCharacters(source).left(kMaxOutputNameLength);
  return kept.isEmpty() ? QStringLiteral("photo") : kept.toLower();
}

QString TAlbum::AlbumFolderName() {
  SetModified();
  const QString kept = KeepNameCharacters(Title).left(kMaxAlbumFolderNameLength);
  return kept.isEmpty() ? QStringLiteral("MyAlbum") : kept;
}

void TAlbum::AssignOutputNames() {
  // Every file name already claimed, lower-cased, because the output folder may live on a file
  // system that ignores letter case. Index pages are claimed first: they are written after the
  // photo pages and would silently replace a page named like them.
  QSet<QString> claimed;
  const int count = Photographs.Count();
  const int pages =
      IndexPageCount(count, PhotosPerPage(Settings().ThumbnailRows, Settings().ThumbnailCols));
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
    TPhotograph& photograph = Photographs[i];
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
