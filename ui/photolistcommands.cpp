// The main window's commands on the photographs: adding, removing, moving, browsing, sorting,
// rotating and relocating.
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QListWidgetItem>

#include "album/album.h"
#include "frmfotoloom.h"
#include "platform/files.h"
#include "platform/findfiles.h"
#include "platform/fotoloomerror.h"
#include "ui/dialogservice.h"
#include "ui/errorhandler.h"
#include "ui/photolistbox.h"
#include "ui_frmfotoloom.h"

namespace {

QString PictureFilter() {
  // Upper-case patterns too: the file dialogs here match letter case, and cameras write ".JPG".
  return QCoreApplication::translate("TfrmFotoloom", "JPEG Image File (%1)")
      .arg(QStringLiteral("*.jpg *.jpeg *.jpe *.JPG *.JPEG *.JPE"));
}

// One flag per line of the photo list, whether it is selected.
std::vector<bool> SelectedLines(const QListWidget& list) {
  std::vector<bool> selected(static_cast<std::size_t>(list.count()));
  for (int row = 0; row < list.count(); ++row)
    selected[static_cast<std::size_t>(row)] = list.item(row)->isSelected();
  return selected;
}

bool IsJpegExtension(const QString& path) {
  const QString extension = LowerExtension(path);
  return extension == QLatin1String(".jpeg") || extension == QLatin1String(".jpg") ||
         extension == QLatin1String(".jpe");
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

// Files that are there but cannot be generated are added all the same (the user may replace
// them later), and named in one message; then a name the album cannot hold does not keep the
// others out: they are added, the window shows them, and every refusal is shown at once.
void TfrmFotoloom::reportAdded(int before, const QStringList& refused) {
  QStringList reasons;
  for (int k = before; k < Album_->Photographs.Count(); ++k) {
    const QString reason = UnusablePhotographReason(Album_->Photographs[k]);
    if (!reason.isEmpty()) reasons << reason;
  }
  if (reasons.size() == 1) {
    Dialogs_.Inform(tr("%1 It is added all the same, but the album cannot be generated until it "
                       "is replaced.")
                        .arg(reasons.first()));
  } else if (!reasons.isEmpty()) {
    Dialogs_.Inform(tr("These %1 files are added all the same, but the album cannot be generated "
                       "until they are replaced:")
                        .arg(reasons.size()) +
                    u'\n' + reasons.join(u'\n'));
  }
  if (!refused.isEmpty()) throw FotoloomError(refused.join(u'\n'));
}

void TfrmFotoloom::itmAddPhotoClick() {
  const QStringList files = Dialogs_.PickFiles(PictureFilter());
  if (files.isEmpty()) return;
  const int before = Album_->Photographs.Count();
  QStringList refused;
  {
    TBusy busy(*this);
    refused = addPhotoFiles(files, tr("Add Photos"));
    if (Album_->Photographs.Count() > before) photosAdded();
  }
  reportAdded(before, refused);
}

void TfrmFotoloom::itmAddFolderOfPhotosClick() {
  const QString folder =
      Dialogs_.PickFolder(tr("Select a folder containing photos that you'd like to add."));
  if (folder.isEmpty()) return;
  const int before = Album_->Photographs.Count();
  QStringList files;
  QStringList refused;
  {
    TBusy busy(*this);
    files = FindFolderPhotos(folder);
    if (!files.isEmpty()) {
      refused = addPhotoFiles(files, tr("Import Folder of Photos"));
      if (Album_->Photographs.Count() > before) photosAdded();
      repaint();
    }
  }
  // Messages come once the window is no longer busy, with the usual cursor.
  if (files.isEmpty()) {
    Dialogs_.Inform(tr("Couldn't find any JPEG photos in %1.").arg(folder));
    return;
  }
  reportAdded(before, refused);
}

void TfrmFotoloom::DropFileTargetDrop(const QStringList& paths) {
  QStringList photographs;
  for (const QString& path : paths)
    if (IsJpegExtension(path)) photographs << path;
  const int before = Album_->Photographs.Count();
  const QStringList refused = addPhotoFiles(photographs, tr("Drop Photos"));
  if (Ui_->lstPhotos->count() != 0) photosAdded();
  reportAdded(before, refused);
}

void TfrmFotoloom::itmRemovePhotoClick() {
  std::vector<int> rows;
  for (int row = 0; row < Ui_->lstPhotos->count(); ++row)
    if (Ui_->lstPhotos->item(row)->isSelected()) rows.push_back(row);
  if (rows.empty()) return;
  Editor_.RemovePhotographs(rows);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) delete Ui_->lstPhotos->takeItem(*row);
  if (!Album_->Photographs.IsEmpty())
    showCurrentPhoto();
  else
    showStartPanel();
}

void TfrmFotoloom::moveSelected(int step) {
  const int count = Ui_->lstPhotos->count();
  if (count == 0) return;
  const TPhotograph* remembered = currentPhoto();
  const std::vector<bool> selected = Editor_.MovePhotographs(SelectedLines(*Ui_->lstPhotos), step);
  // Lines carry nothing but their texts, so new texts in place move them.
  refreshPhotoTitles();
  for (int row = 0; row < count; ++row)
    Ui_->lstPhotos->item(row)->setSelected(selected[static_cast<std::size_t>(row)]);

  updateMoveCommands();
  if (remembered != nullptr) {
    const int row = Album_->Photographs.IndexOf(remembered);
    Ui_->lstPhotos->setCurrentRow(row, QItemSelectionModel::NoUpdate);
  }
}

void TfrmFotoloom::itmMoveUpClick() {
  moveSelected(-1);
}

void TfrmFotoloom::itmMoveDownClick() {
  moveSelected(+1);
}

void TfrmFotoloom::updateMoveCommands() {
  const std::vector<bool> selected = SelectedLines(*Ui_->lstPhotos);
  Ui_->itmMovePhotoUp->setEnabled(Album_->Photographs.CanMoveSelected(selected, -1));
  Ui_->itmMovePhotoDown->setEnabled(Album_->Photographs.CanMoveSelected(selected, +1));
}

// Browsing moves a single selection, as in every list: the selection must never grow behind
// the user's back, since Remove acts on it.
void TfrmFotoloom::itmNextPhotoClick() {
  const int count = Ui_->lstPhotos->count();
  if (count == 0) return;
  const int row = Ui_->lstPhotos->currentRow();
  Ui_->lstPhotos->setCurrentRow(row + 1 >= count ? 0 : row + 1,
                                QItemSelectionModel::ClearAndSelect);
  showCurrentPhoto();
  updateMoveCommands();
}

void TfrmFotoloom::itmPrevPhotoClick() {
  const int count = Ui_->lstPhotos->count();
  if (count == 0) return;
  const int row = Ui_->lstPhotos->currentRow();
  Ui_->lstPhotos->setCurrentRow(row <= 0 ? count - 1 : row - 1,
                                QItemSelectionModel::ClearAndSelect);
  showCurrentPhoto();
  updateMoveCommands();
}

void TfrmFotoloom::lstPhotosClick() {
  QListWidgetItem* focus = Ui_->lstPhotos->currentItem();
  if (focus != nullptr) {
    const bool wasSelected = focus->isSelected();
    showCurrentPhoto();
    focus->setSelected(wasSelected);
  }
  updateMoveCommands();
}

void TfrmFotoloom::runSort(TAlbumOrder order) {
  TBusy busy(*this);
  Editor_.Arrange(order);
  refreshPhotoList();
}

void TfrmFotoloom::popitmSortByTitleClick() {
  runSort(TAlbumOrder::Title);
}

void TfrmFotoloom::popitmSortByDateClick() {
  runSort(TAlbumOrder::DateTaken);
}

void TfrmFotoloom::popitmSortByFilenameClick() {
  runSort(TAlbumOrder::FileName);
}

void TfrmFotoloom::popupReversePhotoOrderClick() {
  runSort(TAlbumOrder::Reversed);
}

void TfrmFotoloom::itmRotateClick(TRotation amount) {
  if (Ui_->lstPhotos->count() == 0 || Ui_->lstPhotos->currentRow() < 0) return;
  TBusy busy(*this);
  if (currentPhoto() != nullptr) {
    Editor_.Rotate(Ui_->lstPhotos->currentRow(), amount);
    showCurrentPhoto();
  }
}

void TfrmFotoloom::btnMissingPhotosClick() {
  const QString folder =
      Dialogs_.PickFolder(tr("Fotoloom will search for your missing photos in the folder you "
                             "choose."));
  if (!folder.isEmpty()) Editor_.FindMissing(folder);
  showCurrentPhoto();
  refreshPhotoTitles();
}

void TfrmFotoloom::btnLocateClick() {
  const TPhotograph* photograph = currentPhoto();
  if (photograph == nullptr) return;
  const QString file = Dialogs_.PickFile(PictureFilter(), photograph->FileName());
  if (file.isEmpty()) return;
  Editor_.Relocate(Ui_->lstPhotos->currentRow(), file);
  showCurrentPhoto();
}

void TfrmFotoloom::openStartFile(const QString& path) {
  if (!IsJpegExtension(path)) return openAlbumFile(path);
  RunGuarded(Dialogs_, [&] {
    // A file manager may pass a name relative to the working folder, which the album must not
    // keep: it is written into album files read from anywhere.
    const QStringList refused =
        addPhotoFiles({QDir::cleanPath(QFileInfo(path).absoluteFilePath())}, tr("Add Photos"));
    if (refused.isEmpty()) photosAdded();
    reportAdded(0, refused);
  });
}
