#include "album.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include "album/albumfile.h"
#include "album/albumsort.h"
#include "album/outputnames.h"
#include "album/photometadata.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"

namespace {

// Modification time with the two-second resolution the date sort has always used; a file that
// cannot be found is older than any file.
qint64 FileAge(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return std::numeric_limits<qint64>::min();
  return info.lastModified().toSecsSinceEpoch() / 2;
}

}  // namespace

bool IsAlbumIdentity(const QString& text) {
  if (text.isEmpty() || text.size() > 64) return false;
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
           u == u'-' || u == u'_';
  });
}

TAlbum::TAlbum() : Settings_(std::make_unique<TAlbumSettings>()) {}

TAlbum::~TAlbum() = default;

TPhotograph& TAlbum::AddPhotograph(const QString& path) {
  // The album file could not give such a name back: the photograph would turn missing at the
  // next load, or never be found at all.
  const QString problem = FileNameProblem(path);
  if (!problem.isEmpty()) {
    throw FotoloomError(QCoreApplication::translate("Album", "Cannot add photograph \"%1\". %2")
                            .arg(PrintablePath(path), problem));
  }
  auto photograph = std::make_unique<TPhotograph>();
  photograph->SetFileName(path);
  // Cameras store portraits as taken and only note how to turn them; a photograph is added
  // standing upright. Loading an album does not come here, so stored rotations stay as stored.
  photograph->Rotation = RotationForExifOrientation(photograph->Metadata().ExifOrientation());
  return Photographs.Append(std::move(photograph));
}

QString TAlbum::AlbumFolderName() const {
  return AlbumFolderNameOf(Title);
}

void TAlbum::AssignOutputNames() {
  AssignDerivedOutputNames(*this);
}

void TAlbum::Save() {
  WriteAlbumFile(*this, FileName);
  Saved_ = true;
}

void TAlbum::SaveAs(const QString& path) {
  WriteAlbumFile(*this, path);
  FileName = path;
  Saved_ = true;
}

void TAlbum::SaveReplacingFile() {
  ReplaceAlbumFile(*this, FileName);
  Saved_ = true;
}

void TAlbum::SaveReplacingFileIfChanged() {
  ReplaceAlbumFileIfChanged(*this, FileName);
  Saved_ = true;
}

void TAlbum::Load() {
  Saved_ = true;
  // Assigned in place rather than replaced, so references to the settings stay valid.
  *Settings_ = TAlbumSettings();
  Photographs.Clear();
  Title.clear();
  Description.clear();
  Identity.clear();
  ReadAlbumFile(*this, FileName);
}

bool TAlbum::HasMissingPhotos() const {
  for (const auto& photograph : Photographs) {
    if (photograph->Missing()) return true;
  }
  return false;
}

std::vector<TAlbum::TRelocation> TAlbum::FindMissing(const QString& folder) {
  std::vector<TRelocation> relocated;
  for (const auto& photograph : Photographs) {
    if (!photograph->Missing()) continue;
    relocated.push_back({photograph.get(), photograph->FileState()});
    photograph->SetFileName(JoinFolder(folder, FileNamePart(photograph->FileName())));
  }
  return relocated;
}

namespace {

// Sorts the list by comparing positions of the list as it stands, then applies the order.
void SortPhotographs(TPhotographList& photographs, const std::function<int(int, int)>& compare) {
  std::vector<int> order(static_cast<std::size_t>(photographs.Count()));
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  QuickSortPositions(order, compare);
  photographs.Permute(order);
}

}  // namespace

void TAlbum::SortByTitle() {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<QString> keys;
  for (const auto& photograph : Photographs) keys.push_back(photograph->DisplayTitle().toUpper());
  SortPhotographs(Photographs, [&](int a, int b) {
    return collator.compare(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
  });
}

void TAlbum::SortByFileName() {
  std::vector<QByteArray> keys;
  for (const auto& photograph : Photographs) keys.push_back(photograph->FileName().toUtf8());
  SortPhotographs(Photographs, [&](int a, int b) {
    return CompareTextsIgnoringAsciiCase(keys[static_cast<std::size_t>(a)],
                                         keys[static_cast<std::size_t>(b)]);
  });
}

void TAlbum::SortByDate() {
  struct Key {
    bool HasExif;
    QByteArray ExifDate;
    qint64 Age;
  };
  std::vector<Key> keys;
  for (const auto& photograph : Photographs) {
    const TPhotoMetadata& metadata = photograph->Metadata();
    keys.push_back(
        {metadata.HasExif(), metadata.ExifDateTime().toUtf8(), FileAge(photograph->FileName())});
  }
  SortPhotographs(Photographs, [&](int a, int b) {
    const Key& ka = keys[static_cast<std::size_t>(a)];
    const Key& kb = keys[static_cast<std::size_t>(b)];
    if (ka.HasExif && kb.HasExif) return CompareTextsIgnoringAsciiCase(ka.ExifDate, kb.ExifDate);
    return ka.Age < kb.Age ? -1 : (ka.Age > kb.Age ? 1 : 0);
  });
}

void TAlbum::ReverseOrder() {
  const int count = Photographs.Count();
  for (int i = 0; i < count; ++i) Photographs.Move(count - 1, i);
}
