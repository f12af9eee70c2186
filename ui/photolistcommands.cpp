// The main window's commands on the photographs: adding, removing, moving, browsing, sorting,
// rotating and relocating.
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidgetItem>

#include "album/album.h"
#include "frmfotoloom.h"
#include "platform/files.h"
#include "platform/findfiles.h"
#include "platform/fotoloomerror.h"
#include "ui/dialogservice.h"
#include "ui/errorhandler.h"
#include "ui/photolistbox.h"

namespace {

QString PictureFilter() {
  // Upper-case patterns too: the file dialogs here match letter case, and cameras write ".JPG".
  return QCoreApplication::translate("TfrmFotoloom", "JPEG Image File (%1)")
      .arg(QStringLiteral("*.jpg *.jpeg *.jpe *.JPG *.JPEG *.JPE"));
}

bool IsJpegExtension(const QString& path) {
  const QString extension = LowerExtension(path);
  return extension == QLatin1String(".jpeg") || extension == QLatin1String(".jpg") ||
         extension == QLatin1String(".jpe");
}

// One name the album cannot hold does not keep the others out: they are added, the window shows
// them, and then every refusal is shown at once.
void ReportRefused(const QStringList& refused) {
  if (!refused.isEmpty()) throw FotoloomError(refused.join(u'\n'));
}

}  // namespace

// Ends the busy state on every path, also when the command fails.
class TfrmFotoloom::TBusy {
 public:
  explicit TBusy(TfrmFotoloom& window) : Window_(window) { Window_.beginBusy(); }
  ~TBusy() { Window_.endBusy(); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  TfrmFotoloom& Window_;
};

void TfrmFotoloom::itmAddPhotoClick() {
  const QStringList files = Dialogs_.PickFiles(PictureFilter());
  if (files.isEmpty()) return;
  TBusy busy(*this);
  const QStringList refused = addPhotoFiles(files);
  if (refused.size() < files.size()) {
    photosAdded();
    Album_->SetModified();
  }
  ReportRefused(refused);
}

void TfrmFotoloom::itmAddFolderOfPhotosClick() {
  const QString folder =
      Dialogs_.PickFolder(tr("Select a folder containing photos that you'd like to add."));
  if (folder.isEmpty()) return;
  QStringList files;
  QStringList refused;
  {
    TBusy busy(*this);
    files = FindFolderPhotos(folder);
    if (!files.isEmpty()) {
      refused = addPhotoFiles(files);
      if (refused.size() < files.size()) photosAdded();
      repaint();
    }
  }
  // Messages come once the window is no longer busy, with the usual cursor.
  if (files.isEmpty()) Dialogs_.Inform(tr("Couldn't find any JPEG photos in %1.").arg(folder));
  ReportRefused(refused);
}

void TfrmFotoloom::DropFileTargetDrop(const QStringList& paths) {
  QStringList photographs;
  for (const QString& path : paths)
    if (IsJpegExtension(path)) photographs << path;
  const QStringList refused = addPhotoFiles(photographs);
  if (lstPhotos->count() != 0) {
    photosAdded();
    showCurrentPhoto();
    Album_->SetModified();
  }
  ReportRefused(refused);
}

void TfrmFotoloom::itmRemovePhotoClick() {
  if (lstPhotos->selectedItems().isEmpty()) return;
  for (int row = lstPhotos->count() - 1; row >= 0; --row) {
    if (!lstPhotos->item(row)->isSelected()) continue;
    Album_->Photographs.Remove(row);
    delete lstPhotos->takeItem(row);
  }
  if (!Album_->Photographs.IsEmpty())
    showCurrentPhoto();
  else
    showStartPanel();
}

void TfrmFotoloom::moveSelected(int step) {
  const int count = lstPhotos->count();
  if (count == 0) return;
  const TPhotograph* remembered = currentPhoto();
  std::vector<bool> selected(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row)
    selected[static_cast<std::size_t>(row)] = lstPhotos->item(row)->isSelected();

  // Up visits 1..n-1 ascending, Down n-2..0 descending, so a selected run moves as a whole and
  // a run at the end it moves toward stays in place.
  const auto moveLine = [&](int from, int to) {
    Album_->Photographs.Move(from, to);
    QListWidgetItem* item = lstPhotos->takeItem(from);
    lstPhotos->insertItem(to, item);
    const bool moved = selected[static_cast<std::size_t>(from)];
    selected[static_cast<std::size_t>(from)] = selected[static_cast<std::size_t>(to)];
    selected[static_cast<std::size_t>(to)] = moved;
  };
  if (step < 0) {
    for (int p = 1; p < count; ++p)
      if (selected[static_cast<std::size_t>(p)] && !selected[static_cast<std::size_t>(p - 1)])
        moveLine(p, p - 1);
  } else {
    for (int p = count - 2; p >= 0; --p)
      if (selected[static_cast<std::size_t>(p)] && !selected[static_cast<std::size_t>(p + 1)])
        moveLine(p, p + 1);
  }
  for (int row = 0; row < count; ++row)
    lstPhotos->item(row)->setSelected(selected[static_cast<std::size_t>(row)]);

  updateMoveCommands();
  if (remembered != nullptr) {
    const int row = Album_->Photographs.IndexOf(remembered);
    lstPhotos->setCurrentRow(row, QItemSelectionModel::NoUpdate);
  }
  Album_->SetModified();
}

void TfrmFotoloom::itmMoveUpClick() {
  moveSelected(-1);
}

void TfrmFotoloom::itmMoveDownClick() {
  moveSelected(+1);
}

void TfrmFotoloom::updateMoveCommands() {
  const int count = lstPhotos->count();
  int selectedCount = 0;
  for (int row = 0; row < count; ++row)
    if (lstPhotos->item(row)->isSelected()) ++selectedCount;
  bool upPossible = false;
  bool downPossible = false;
  for (int k = 0; k < selectedCount; ++k) {
    if (!lstPhotos->item(k)->isSelected()) upPossible = true;
    if (!lstPhotos->item(count - 1 - k)->isSelected()) downPossible = true;
  }
  itmMovePhotoUp->setEnabled(upPossible);
  itmMovePhotoDown->setEnabled(downPossible);
}

void TfrmFotoloom::itmNextPhotoClick() {
  const int count = lstPhotos->count();
  if (count == 0) return;
  const int row = lstPhotos->currentRow();
  lstPhotos->setCurrentRow(row + 1 >= count ? 0 : row + 1, QItemSelectionModel::NoUpdate);
  showCurrentPhoto();
}

void TfrmFotoloom::itmPrevPhotoClick() {
  const int count = lstPhotos->count();
  if (count == 0) return;
  const int row = lstPhotos->currentRow();
  lstPhotos->setCurrentRow(row <= 0 ? count - 1 : row - 1, QItemSelectionModel::NoUpdate);
  showCurrentPhoto();
}

void TfrmFotoloom::lstPhotosClick() {
  QListWidgetItem* focus = lstPhotos->currentItem();
  if (focus != nullptr) {
    const bool wasSelected = focus->isSelected();
    showCurrentPhoto();
    focus->setSelected(wasSelected);
  }
  updateMoveCommands();
}

void TfrmFotoloom::runSort(void (TAlbum::*sort)()) {
  TBusy busy(*this);
  (Album_.get()->*sort)();
  refreshPhotoList();
}

void TfrmFotoloom::popitmSortByTitleClick() {
  runSort(&TAlbum::SortByTitle);
}

void TfrmFotoloom::popitmSortByDateClick() {
  runSort(&TAlbum::SortByDate);
}

void TfrmFotoloom::popitmSortByFilenameClick() {
  runSort(&TAlbum::SortByFileName);
}

void TfrmFotoloom::popupReversePhotoOrderClick() {
  runSort(&TAlbum::ReverseOrder);
}

void TfrmFotoloom::itmRotateClick(TRotation amount) {
  if (lstPhotos->count() == 0 || lstPhotos->currentRow() < 0) return;
  TBusy busy(*this);
  if (TPhotograph* photograph = currentPhoto()) {
    photograph->Rotate(amount);
    showCurrentPhoto();
  }
}

void TfrmFotoloom::btnMissingPhotosClick() {
  const QString folder =
      Dialogs_.PickFolder(tr("Fotoloom will search for your missing photos in the folder you "
                             "choose."));
  if (!folder.isEmpty()) {
    for (const auto& photograph : Album_->Photographs)
      if (photograph->Missing())
        photograph->SetFileName(JoinFolder(folder, FileNamePart(photograph->FileName())));
  }
  showCurrentPhoto();
  refreshPhotoTitles();
}

void TfrmFotoloom::btnLocateClick() {
  TPhotograph* photograph = currentPhoto();
  if (photograph == nullptr) return;
  const QString file = Dialogs_.PickFile(PictureFilter(), photograph->FileName());
  if (file.isEmpty()) return;
  photograph->Relocate(file);
  showCurrentPhoto();
}

void TfrmFotoloom::openStartFile(const QString& path) {
  if (!IsJpegExtension(path)) return openAlbumFile(path);
  RunGuarded(Dialogs_, [&] {
    // A file manager may pass a name relative to the working folder, which the album must not
    // keep: it is written into album files read from anywhere.
    const QStringList refused =
        addPhotoFiles({QDir::cleanPath(QFileInfo(path).absoluteFilePath())});
    if (refused.isEmpty()) {
      photosAdded();
      Album_->SetModified();
    }
    ReportRefused(refused);
  });
}
