#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>

#include "album/photograph.h"
#include "desktop/albumeditor.h"

class QMenu;
class QWidget;
class TAlbum;
class TDialogService;
class TGlobalSettings;
class TPreviewLoader;
class TSettingsStore;
struct TPreviewResult;
class TTips;
namespace Ui {
class TfrmFotoloom;
}

// What the main window is given at creation; tests hand in their own dialogs, store and tips.
struct TfrmFotoloomSetup {
  // Answers every question and picker; not owned, must outlive the window.
  TDialogService* Dialogs = nullptr;
  // The settings store for the global settings and the window state (the user's when null).
  std::shared_ptr<TSettingsStore> Store;
  // tips.ini; an empty path means no tips file.
  QString TipsPath;
  // The command-line arguments after the program name; the first names an album to open.
  QStringList Arguments;
};

// The application's main window: the open album, its photo list, the preview with the title and
// caption boxes, the start panel with the tip of the day, and every album command.
class TfrmFotoloom : public QMainWindow {
  Q_OBJECT

 public:
  // The client size the window is designed for and starts with.
  static QSize DesignClientSize() { return {772, 660}; }

  explicit TfrmFotoloom(TfrmFotoloomSetup setup, QWidget* parent = nullptr);
  ~TfrmFotoloom() override;

  TAlbum& Album() { return *Album_; }
  TGlobalSettings& GlobalSettings() { return *GlobalSettings_; }
  TTips& Tips() { return *Tips_; }

  // Loads an album data file into the window; a failure shows its message and leaves the
  // start view with a new empty album without a file name, so no Save writes over that file.
  void openAlbumFile(const QString& path);
  // The file named on the command line: a JPEG photograph (".jpg", ".jpeg", ".jpe") starts the
  // new album with it, as a file manager asks of the program; any other file opens as an album.
  // The window calls it itself for Arguments, right after it is first shown.
  void openStartFile(const QString& path);

  // The file whose preview, or whose error panel, was shown last; empty before the first and in
  // the start view. The preview is decoded off the window's thread and shown when it is ready.
  const QString& ShownPreviewFile() const { return ShownPreviewFile_; }
  // True while a preview is being decoded that has not been shown yet.
  bool PreviewPending() const;

 public slots:
  // File commands.
  void btnNewClick();
  void itmOpenClick();
  void itmSaveClick();
  void itmSaveAsClick();
  void itmExitClick();
  // Edit commands: the album's undo history.
  void itmUndoClick();
  void itmRedoClick();
  // Photo list commands.
  void itmAddPhotoClick();
  void itmAddFolderOfPhotosClick();
  void itmRemovePhotoClick();
  void itmMoveUpClick();
  void itmMoveDownClick();
  void itmNextPhotoClick();
  void itmPrevPhotoClick();
  void popitmSortByTitleClick();
  void popitmSortByDateClick();
  void popitmSortByFilenameClick();
  void popupReversePhotoOrderClick();
  void itmRotateClick(TRotation amount);
  void btnMissingPhotosClick();
  void btnLocateClick();
  void DropFileTargetDrop(const QStringList& paths);
  void lstPhotosClick();
  void lblNextTipClick();
  // The wizard, the settings dialogs, the about box, the help and the product's web pages.
  void btnGenerateClick();
  void itmStylesheetTemplateClick();
  void SetAdvancedOptions1Click();
  void btnAboutClick();
  void btnHelpClick();
  void itmVisitWebsiteClick();
  void itmSupportForumsClick();
  void itmCheckForNewerVersionClick();
  void itmDonateClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TBusy;

  // What the form leaves to code: the popup menus, the connections, the theme's icons, the
  // colours and pixel-sized fonts the design fixes, the web commands of a build with a web site
  // and Redo's second key, and the sizes worked out from the desktop's fonts.
  void createPopupMenus();
  void connectCommands();
  void setIcons();
  void setLooks();
  void setCommands();
  void fitSizes();

  // Runs a handler through the general error handler.
  void command(void (TfrmFotoloom::*handler)());

  void beginBusy();
  void endBusy();
  void newAlbum();
  void showStartPanel();
  TPhotograph* currentPhoto();
  void showCurrentPhoto();
  void showPreview(const TPhotograph& photograph);
  // The preview area in device pixels, the size a preview is decoded for.
  QSize previewBox() const;
  void previewLoaded(const TPreviewResult& result);
  void previewResized();
  // Adds a photograph for every path the album can hold, in order, with its line, as one step
  // named text; returns the messages of the paths it refused (see TAlbum::AddPhotograph).
  QStringList addPhotoFiles(const QStringList& paths, const QString& text);
  // After an addition that began with `before` photographs: names the added files that cannot
  // be generated, then the paths that were refused, as the general handler shows failures.
  void reportAdded(int before, const QStringList& refused);
  // Shows the photo list and the edit panel with the commands on photographs enabled.
  void showEditView();
  // The list anew, a line for each photograph of the album.
  void fillPhotoList();
  void photosAdded();
  // After an undo or redo: the list anew, the step's photographs selected and the first of them
  // current (else the photograph that was current, else the line at row).
  void showHistoryStep(const std::vector<const TPhotograph*>& photographs,
                       const TPhotograph* current, int row);
  void refreshPhotoList();
  void refreshPhotoTitles();
  void updateMoveCommands();
  void setPhotoCommandsEnabled(bool enabled);
  void moveSelected(int step);
  void loadWindowState();
  void saveWindowState();
  // Once the window manager's frame is known: the outer size becomes the one remembered, and a
  // first window is fitted into the screen's free area.
  void fitFrame();
  void edtTitleChange();
  void mmoCaptionChange();
  void runSort(TAlbumOrder order);

  // The form's controls and actions, named as in the design. First, so that the pointers stay
  // valid while the other members go: the album's history tells the Edit menu when it empties.
  std::unique_ptr<Ui::TfrmFotoloom> Ui_;
  TDialogService& Dialogs_;
  std::shared_ptr<TSettingsStore> Store_;
  QString TipsPath_;
  std::unique_ptr<TAlbum> Album_;
  TAlbumEditor Editor_;
  std::unique_ptr<TGlobalSettings> GlobalSettings_;
  std::unique_ptr<TTips> Tips_;
  bool FirstShow_ = true;
  // The file named on the command line, opened once the window is first shown.
  QString StartFile_;
  // The outer size loadWindowState set; applied once the frame is known (FramePending_).
  QSize WantedOuterSize_;
  bool FramePending_ = false;
  bool FirstStart_ = false;
  bool StateSaved_ = false;
  // While showCurrentPhoto fills the title and caption boxes, their changes are no edits.
  bool Filling_ = false;
  // Numbers the user's typing in the title and caption boxes: what is typed under one number
  // is one undo step. A new number starts when a box loses the focus or another photograph
  // is shown.
  int Typing_ = 0;

  // Decodes the previews; the newest request wins.
  TPreviewLoader* PreviewLoader_ = nullptr;
  // The preview on display: whose file, turned how, fitted into which box (device pixels).
  QString PreviewFile_;
  TRotation PreviewRotation_ = TRotation::None;
  QSize PreviewBox_;
  QString ShownPreviewFile_;

  // The sort and rotate popup menus of the side bar's links, over the form's popup items.
  QMenu* popmnuSort = nullptr;
  QMenu* popmnuRotate = nullptr;
};
