#include "frmfotoloom.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QtMath>

#include "album/album.h"
#include "album/albumfilecheck.h"
#include "album/globalsettings.h"
#include "desktop/tips.h"
#include "desktop/windowstate.h"
#include "platform/datafiles.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/settingsstore.h"
#include "platform/text.h"
#include "ui/dialogservice.h"
#include "ui/errorhandler.h"
#include "ui/frmabout.h"
#include "ui/frmadvancedoptions.h"
#include "ui/frmgenerate.h"
#include "ui/frmstylesheet.h"
#include "ui/launcher.h"
#include "ui/linklabel.h"
#include "ui/photolistbox.h"
#include "ui/photopreview.h"
#include "ui/previewloader.h"
#include "ui_frmfotoloom.h"

namespace {

QString AlbumFilter() {
  return QCoreApplication::translate("TfrmFotoloom", "Web Album Files (*.alb)");
}

const QString kAlbumSuffix = QStringLiteral("alb");

}  // namespace

TfrmFotoloom::TfrmFotoloom(TfrmFotoloomSetup setup, QWidget* parent)
    : QMainWindow(parent),
      Ui_(std::make_unique<Ui::TfrmFotoloom>()),
      Dialogs_(*setup.Dialogs),
      Store_(setup.Store ? std::move(setup.Store) : TSettingsStore::User()),
      TipsPath_(std::move(setup.TipsPath)) {
  PreviewLoader_ = new TPreviewLoader(this);
  connect(PreviewLoader_, &TPreviewLoader::loaded, this, [this](const TPreviewResult& result) {
    RunGuarded(Dialogs_, [&] { previewLoaded(result); });
  });
  Ui_->setupUi(this);
  createPopupMenus();
  setIcons();
  setLooks();
  setCommands();
  fitSizes();
  connectCommands();
  // The start view until an album has photographs.
  Ui_->pnlError->setVisible(false);
  Ui_->pnlPhotoError->setVisible(false);
  Ui_->pnlPhotoEdit->setVisible(false);
  // The keys of the photo list (Insert, Delete, the arrows) work from the start; a link would
  // otherwise take the focus first and show its mark before anyone pressed Tab.
  Ui_->lstPhotos->setFocus();
  // The design's client area lies below the menu bar, which a Qt window counts in.
  resize(DesignClientSize() + QSize(0, menuBar()->sizeHint().height()));

  // FormCreate
  setWindowTitle(tr("Fotoloom"));
  GlobalSettings_ = std::make_unique<TGlobalSettings>(Store_);
  loadWindowState();
  newAlbum();
  // Opened once the window is on the screen, so that a message about the file stands in front
  // of it rather than appearing alone before it.
  if (!setup.Arguments.isEmpty() && FileExists(setup.Arguments.first()))
    StartFile_ = setup.Arguments.first();
}

TfrmFotoloom::~TfrmFotoloom() {
  // Released in the order of the design: tips, global settings, album.
  Tips_.reset();
  GlobalSettings_.reset();
  Album_.reset();
}

void TfrmFotoloom::command(void (TfrmFotoloom::*handler)()) {
  RunGuarded(Dialogs_, [this, handler] { (this->*handler)(); });
}

// ----- views -----

void TfrmFotoloom::beginBusy() {
  Ui_->pnlMain->setEnabled(false);
  Ui_->pnlSideBar->setEnabled(false);
  // The photo list stays in view while the work runs. The cursor is the application's, so that
  // it shows the hourglass over the links and the list too, which have cursors of their own.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Once, so that the change is painted; the command then runs without further events.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmFotoloom::endBusy() {
  Ui_->pnlMain->setEnabled(true);
  Ui_->pnlSideBar->setEnabled(true);
  QApplication::restoreOverrideCursor();
}

void TfrmFotoloom::newAlbum() {
  Ui_->lstPhotos->clear();
  showStartPanel();
  auto album = std::make_unique<TAlbum>();
  Editor_.Reset(*album);
  Album_ = std::move(album);
}

void TfrmFotoloom::showStartPanel() {
  Ui_->pnlError->setVisible(false);
  PreviewLoader_->Cancel();
  Ui_->imgPhotoPreview->Clear();
  PreviewFile_.clear();
  ShownPreviewFile_.clear();
  Ui_->pnlStart->setVisible(true);
  Ui_->pnlPhotoEdit->setVisible(false);
  setPhotoCommandsEnabled(false);
  Ui_->itmMovePhotoUp->setEnabled(false);
  Ui_->itmMovePhotoDown->setEnabled(false);
}

void TfrmFotoloom::setPhotoCommandsEnabled(bool enabled) {
  Ui_->itmRemovePhoto->setEnabled(enabled);
  Ui_->itmNextPhoto->setEnabled(enabled);
  Ui_->itmPreviousPhoto->setEnabled(enabled);
}

TPhotograph* TfrmFotoloom::currentPhoto() {
  const int row = Ui_->lstPhotos->currentRow();
  if (row < 0 || row >= Ui_->lstPhotos->count() || row >= Album_->Photographs.Count())
    return nullptr;
  return &Album_->Photographs[row];
}

void TfrmFotoloom::showCurrentPhoto() {
  const int row = Ui_->lstPhotos->currentRow();
  if (row < 0 || row >= Album_->Photographs.Count()) return;
  if (Ui_->pnlStart->isVisible()) Ui_->pnlStart->setVisible(false);
  TPhotograph& photograph = Album_->Photographs[row];
  showPreview(photograph);
  Ui_->pnlError->setVisible(Album_->HasMissingPhotos());
  Ui_->lstPhotos->item(row)->setText(photograph.DisplayTitle());
  // The boxes show what is stored; showing it changes nothing, and typing for this photograph
  // starts a new undo step.
  Filling_ = true;
  Ui_->edtTitle->setText(photograph.Title);
  const QString caption = CrLfToLf(photograph.Caption);
  if (Ui_->mmoCaption->toPlainText() != caption) Ui_->mmoCaption->setPlainText(caption);
  Filling_ = false;
  ++Typing_;
  Ui_->lstPhotos->item(row)->setSelected(true);
}

void TfrmFotoloom::showPreview(const TPhotograph& photograph) {
  // Decoded on the loader's thread; until it is ready the window shows what it showed.
  TPreviewRequest request;
  request.Path = photograph.FileName();
  request.Rotation = photograph.Rotation;
  request.Box = previewBox();
  request.Missing = photograph.Missing();
  PreviewLoader_->Request(std::move(request));
}

bool TfrmFotoloom::PreviewPending() const {
  return PreviewLoader_->Busy();
}

QSize TfrmFotoloom::previewBox() const {
  // Before the window is first laid out the preview has no useful size; a modest box is decoded
  // then, and the first real size asks again.
  QSize box = Ui_->imgPhotoPreview->size();
  if (box.width() < 16 || box.height() < 16) box = QSize(640, 480);
  // Decoded for the screen's pixels, so that a 2x screen shows it sharp, not stretched.
  const qreal ratio = Ui_->imgPhotoPreview->devicePixelRatioF();
  return {qCeil(box.width() * ratio), qCeil(box.height() * ratio)};
}

void TfrmFotoloom::previewLoaded(const TPreviewResult& result) {
  const TPreviewRequest& request = result.Request;
  ShownPreviewFile_ = request.Path;
  if (result.Failed) {
    Ui_->imgPhotoPreview->Clear();
    PreviewFile_.clear();
    Ui_->lblPhotoError->setText(
        request.Missing
            ? tr("This photograph could not be found. It may have been moved to a different "
                 "folder or renamed since it was first added to this album.")
            : tr("There was an error displaying this photograph. It may be corrupted or not a "
                 "proper JPEG file."));
    Ui_->pnlPhoto->setVisible(false);
    Ui_->pnlPhotoError->setVisible(true);
    return;
  }
  Ui_->pnlPhotoError->setVisible(false);
  Ui_->pnlPhoto->setVisible(true);
  QImage image = result.Image;
  image.setDevicePixelRatio(Ui_->imgPhotoPreview->devicePixelRatioF());
  Ui_->imgPhotoPreview->SetImage(std::move(image));
  PreviewFile_ = request.Path;
  PreviewRotation_ = request.Rotation;
  PreviewBox_ = request.Box;
  // The area may have changed size while this was decoded.
  previewResized();
}

void TfrmFotoloom::previewResized() {
  // A preview is decoded for the size it is shown at; another size decodes it again. While a
  // request is under way its result comes here once more.
  if (PreviewFile_.isEmpty() || PreviewLoader_->Busy()) return;
  const QSize box = previewBox();
  if (box == PreviewBox_) return;
  const QSize decoded = Ui_->imgPhotoPreview->Image().size();
  if (decoded.scaled(box, Qt::KeepAspectRatio) == decoded) {
    PreviewBox_ = box;
    return;
  }
  TPhotograph* photograph = currentPhoto();
  if (photograph == nullptr || photograph->FileName() != PreviewFile_ ||
      photograph->Rotation != PreviewRotation_)
    return;
  showPreview(*photograph);
}

void TfrmFotoloom::showEditView() {
  setPhotoCommandsEnabled(true);
  Ui_->pnlStart->setVisible(false);
  Ui_->pnlPhotoEdit->setVisible(true);
}

void TfrmFotoloom::fillPhotoList() {
  Ui_->lstPhotos->clear();
  for (const auto& photograph : Album_->Photographs)
    Ui_->lstPhotos->addItem(photograph->DisplayTitle());
}

void TfrmFotoloom::photosAdded() {
  showEditView();
  Ui_->lstPhotos->setCurrentRow(Ui_->lstPhotos->count() - 1, QItemSelectionModel::NoUpdate);
  showCurrentPhoto();
}

QStringList TfrmFotoloom::addPhotoFiles(const QStringList& paths, const QString& text) {
  // The list keeps in step with the album, also when adding fails part of the way.
  const auto addLines = [&] {
    for (int k = Ui_->lstPhotos->count(); k < Album_->Photographs.Count(); ++k)
      Ui_->lstPhotos->addItem(Album_->Photographs[k].DisplayTitle());
  };
  QStringList refused;
  try {
    refused = Editor_.AddPhotographs(paths, text);
  } catch (...) {
    addLines();
    throw;
  }
  addLines();
  return refused;
}

void TfrmFotoloom::refreshPhotoList() {
  fillPhotoList();
  Ui_->lstPhotos->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  if (Ui_->lstPhotos->count() > 0) showCurrentPhoto();
}

void TfrmFotoloom::refreshPhotoTitles() {
  for (int row = 0; row < Ui_->lstPhotos->count() && row < Album_->Photographs.Count(); ++row)
    Ui_->lstPhotos->item(row)->setText(Album_->Photographs[row].DisplayTitle());
}

// ----- title and caption -----

// What the user types is stored as it is typed; only a text that differs from the stored one
// changes the album, so showing a photograph or leaving a box changes nothing.
void TfrmFotoloom::edtTitleChange() {
  if (Filling_) return;
  const TPhotograph* photograph = currentPhoto();
  if (photograph == nullptr) return;
  const int row = Ui_->lstPhotos->currentRow();
  if (Editor_.SetTitle(row, Ui_->edtTitle->text(), Typing_))
    Ui_->lstPhotos->item(row)->setText(photograph->DisplayTitle());
}

void TfrmFotoloom::mmoCaptionChange() {
  if (Filling_ || currentPhoto() == nullptr) return;
  Editor_.SetCaption(Ui_->lstPhotos->currentRow(), LfToCrLf(Ui_->mmoCaption->toPlainText()),
                     Typing_);
}

bool TfrmFotoloom::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Ui_->edtTitle || watched == Ui_->mmoCaption) {
    if (event->type() == QEvent::FocusOut) ++Typing_;
    // The boxes would take Undo and Redo for their own few keystrokes; the album's history
    // holds what was typed as well, as one step, so the keys go to Edit > Undo and Redo.
    if (event->type() == QEvent::ShortcutOverride) {
      const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
      if (Ui_->itmUndo->shortcuts().contains(pressed) ||
          Ui_->itmRedo->shortcuts().contains(pressed)) {
        event->ignore();
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ----- undo and redo -----

void TfrmFotoloom::itmUndoClick() {
  if (!Editor_.History().canUndo()) return;
  const TPhotograph* current = currentPhoto();
  const int row = Ui_->lstPhotos->currentRow();
  showHistoryStep(Editor_.Undo(), current, row);
}

void TfrmFotoloom::itmRedoClick() {
  if (!Editor_.History().canRedo()) return;
  const TPhotograph* current = currentPhoto();
  const int row = Ui_->lstPhotos->currentRow();
  showHistoryStep(Editor_.Redo(), current, row);
}

void TfrmFotoloom::showHistoryStep(const std::vector<const TPhotograph*>& photographs,
                                   const TPhotograph* current, int row) {
  fillPhotoList();
  if (Album_->Photographs.IsEmpty()) return showStartPanel();
  int focus = -1;
  if (!photographs.empty()) focus = Album_->Photographs.IndexOf(photographs.front());
  if (focus < 0 && current != nullptr) focus = Album_->Photographs.IndexOf(current);
  if (focus < 0) focus = std::clamp(row, 0, Ui_->lstPhotos->count() - 1);
  Ui_->lstPhotos->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
  // The photographs arrive in album order, so one walk finds them all.
  int next = 0;
  for (const TPhotograph* photograph : photographs) {
    while (next < Album_->Photographs.Count() && &Album_->Photographs[next] != photograph) ++next;
    if (next < Ui_->lstPhotos->count()) Ui_->lstPhotos->item(next)->setSelected(true);
  }
  showEditView();
  showCurrentPhoto();
  updateMoveCommands();
}

// ----- file commands -----

void TfrmFotoloom::btnNewClick() {
  if (!Album_->Saved() &&
      !Dialogs_.AskYesNo(tr("The current album has not been saved. Are you sure you want to "
                            "create a new one?")))
    return;
  newAlbum();
}

void TfrmFotoloom::itmOpenClick() {
  if (!Album_->Saved() &&
      !Dialogs_.AskYesNo(tr("The current album has not been saved. Are you sure you want to "
                            "open a new one?")))
    return;
  const QString path = Dialogs_.OpenFileName(AlbumFilter(), kAlbumSuffix);
  if (path.isEmpty()) return;
  openAlbumFile(path);
}

void TfrmFotoloom::openAlbumFile(const QString& path) {
  Ui_->lstPhotos->clear();
  showStartPanel();
  auto album = std::make_unique<TAlbum>();
  album->FileName = path;
  try {
    album->Load();
  } catch (...) {
    // Whatever the reader got before it failed is dropped, and so is the file name: the file
    // is not an album this window can write back, so Save asks for a name and the file stays
    // as it is unless the user names it again.
    newAlbum();
    ShowFailure(Dialogs_, std::current_exception());
    return;
  }
  Editor_.Reset(*album);
  Album_ = std::move(album);
  fillPhotoList();
  if (Ui_->lstPhotos->count() == 0) return;
  Ui_->lstPhotos->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  showEditView();
  showCurrentPhoto();
}

void TfrmFotoloom::itmSaveClick() {
  if (IsBlank(Album_->FileName)) return itmSaveAsClick();
  Album_->Save();
  Editor_.AlbumSaved();
}

void TfrmFotoloom::itmSaveAsClick() {
  const QString path = Dialogs_.SaveFileName(AlbumFilter(), kAlbumSuffix);
  if (path.isEmpty()) return;
  // The rule fotoloom-cli create keeps: an album replaces an album file, never a photograph of
  // its own nor any other file.
  QStringList photographs;
  for (const auto& photograph : Album_->Photographs) photographs << photograph->FileName();
  const TAlbumFileTarget target = InspectAlbumFileTarget(path, photographs);
  switch (target.Kind) {
    case TAlbumFileTarget::Nothing:
      break;
    case TAlbumFileTarget::AlbumFile:
      if (!Dialogs_.AskYesNo(
              tr("The album file \"%1\" already exists. Do you want to replace it?").arg(path)))
        return;
      break;
    case TAlbumFileTarget::Photograph:
    case TAlbumFileTarget::OtherFile:
      throw FotoloomError(AlbumFileTargetRefusal(path, target));
  }
  Album_->SaveAs(path);
  Editor_.AlbumSaved();
}

void TfrmFotoloom::itmExitClick() {
  close();
}

void TfrmFotoloom::closeEvent(QCloseEvent* event) {
  bool close = true;
  RunGuarded(Dialogs_, [&] {
    close = Album_->Saved() || Dialogs_.AskYesNo(tr("The current album has not been saved. Are "
                                                    "you sure you want to quit?"));
  });
  if (!close) return event->ignore();
  event->accept();
  if (!StateSaved_) {
    StateSaved_ = true;
    RunGuarded(Dialogs_, [this] { saveWindowState(); });
  }
}

void TfrmFotoloom::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!FirstShow_) return;
  FirstShow_ = false;
  // "Ins" and "Del" are key texts shown at the right of the menu, not shortcuts: the keys act
  // only in the photo list.
  Ui_->itmAddPhoto->setText(Ui_->itmAddPhoto->text() + u'\t' + tr("Ins"));
  Ui_->itmRemovePhoto->setText(Ui_->itmRemovePhoto->text() + u'\t' + tr("Del"));
  if (!StartFile_.isEmpty()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          const QString path = std::exchange(StartFile_, QString());
          RunGuarded(Dialogs_, [&] { openStartFile(path); });
        },
        Qt::QueuedConnection);
  }
}

// ----- window state and tips -----

void TfrmFotoloom::loadWindowState() {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->geometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  // A first window is centred in the screen's free area (without panels and docks) and no
  // larger than it; remembered values are used as they are.
  const QRect available = primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
  const QSize firstSize = size().boundedTo(available.size()).expandedTo(minimumSizeHint());
  const TWindowState state = ReadWindowState(*Store_, firstSize, available, screens);
  // The values are the outer frame's. Until the window manager has put its frame around the
  // window (after it is shown) the frame's extent is unknown; fitFrame then corrects the size.
  move(state.Geometry.topLeft());
  resize(state.Geometry.size());
  WantedOuterSize_ = state.Geometry.size();
  FirstStart_ = !state.SizeRemembered;
  FramePending_ = true;
  if (state.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  Tips_ = std::make_unique<TTips>(state.CurrentTip, TipsPath_);
  Ui_->lblTip->setText(Tips_->NextTip());
}

void TfrmFotoloom::saveWindowState() {
  TWindowState state;
  state.CurrentTip = Tips_->GetTipIndex();
  state.Maximized = isMaximized();
  // Outer position and size. A frame that has not been fitted yet would add its extent to the
  // remembered size at every run; what was asked for is stored then.
  state.Geometry =
      FramePending_ ? QRect(frameGeometry().topLeft(), WantedOuterSize_) : frameGeometry();
  WriteWindowState(*Store_, state);
}

void TfrmFotoloom::fitFrame() {
  if (!FramePending_ || isMaximized() || isFullScreen()) return;
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() <= 0 && frame.height() <= 0) return;  // no frame yet
  FramePending_ = false;
  if (!FirstStart_) {
    resize(WantedOuterSize_ - frame);
    return;
  }
  const QRect available = screen()->availableGeometry();
  const QSize outer = (size() + frame).boundedTo(available.size());
  resize((outer - frame).expandedTo(minimumSize()));
  move(available.left() + (available.width() - outer.width()) / 2,
       available.top() + (available.height() - outer.height()) / 2);
}

void TfrmFotoloom::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  fitFrame();
}

void TfrmFotoloom::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  fitFrame();
}

void TfrmFotoloom::lblNextTipClick() {
  Ui_->lblTip->setText(Tips_->NextTip());
}

// ----- the wizard, the dialogs, the help and the web pages -----

void TfrmFotoloom::btnGenerateClick() {
  TfrmGenerate wizard(Dialogs_, Store_, FindDataFile(QStringLiteral("schemes.ini")),
                      DesktopFolder(), this);
  wizard.Setup(*Album_, *GlobalSettings_);
  wizard.exec();
  // The wizard's settings are not in the undo history, and a run saves the album.
  Editor_.AlbumChangedElsewhere();
}

void TfrmFotoloom::itmStylesheetTemplateClick() {
  TfrmStylesheet dialog(*GlobalSettings_, Dialogs_, this);
  dialog.exec();
}

void TfrmFotoloom::SetAdvancedOptions1Click() {
  TfrmAdvancedOptions dialog(*GlobalSettings_, Dialogs_, this);
  dialog.exec();
}

void TfrmFotoloom::btnAboutClick() {
  TfrmAbout dialog(Dialogs_, this);
  dialog.exec();
}

void TfrmFotoloom::btnHelpClick() {
  ShowHelpContents(Dialogs_);
}

void TfrmFotoloom::itmVisitWebsiteClick() {
  OpenProductLink(Dialogs_, TProductLink::WebSite);
}

void TfrmFotoloom::itmSupportForumsClick() {
  OpenProductLink(Dialogs_, TProductLink::SupportForums);
}

void TfrmFotoloom::itmCheckForNewerVersionClick() {
  OpenProductLink(Dialogs_, TProductLink::Updates);
}

void TfrmFotoloom::itmDonateClick() {
  OpenProductLink(Dialogs_, TProductLink::Donation);
}
