#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QString>

#include "desktop/colourschemelibrary.h"
#include "generator/generationrun.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class TAlbum;
class TColourChooser;
class TColourPreview;
class TDialogService;
class TGlobalSettings;
class TIndexPreview;
class TLinkLabel;
class TPhotoPagePreview;
class TSettingsStore;
class TUpDown;

// The modal "Album Generation Wizard": five pages that edit the album in place (title, colours,
// index layout, photo page layout, output folder), then the progress of the generation run and
// the finished album. Every edit takes effect at once and stays when the wizard closes.
//
// The output page also chooses how the run goes, for this run only: an update (only what changed
// since the last update into the folder; proposed whenever the folder holds this album's update)
// and going on past photographs that cannot be read. The finished page then lists what the run
// has to say: photographs skipped, photographs whose files end early, and what an update removed
// or kept.
class TfrmGenerate : public QDialog, private TGenerationRunListener {
  Q_OBJECT

 public:
  // The client size the dialog is fixed to.
  static QSize DesignClientSize() { return {512, 377}; }

  // The page numbers, shown one at a time.
  enum TPage {
    TitlePage = 1,
    ColourPage,
    IndexPage,
    PhotoPage,
    OutputPage,
    GeneratingPage,
    FinishedPage
  };

  // dialogs answers every question (not owned, must outlive the window). The colour scheme
  // library is kept in store and seeded from seedFilePath; defaultBaseFolder is where a new
  // album's output folder is proposed.
  TfrmGenerate(TDialogService& dialogs, std::shared_ptr<TSettingsStore> store,
               const QString& seedFilePath, const QString& defaultBaseFolder,
               QWidget* parent = nullptr);
  ~TfrmGenerate() override;

  // Hands over the album to prepare and the settings for the run (neither owned; both must
  // outlive the window) and shows the first page.
  void Setup(TAlbum& album, const TGlobalSettings& globalSettings);

  int CurrentPage() const { return CurrentPage_; }
  const TColourSchemeLibrary& Schemes() const { return Schemes_; }
  const TGenerationRun* Run() const { return Run_.get(); }

  // Closing by any path comes here: the run stops first and the scheme library is stored.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void btnNextClick();
  void btnPreviousClick();
  void btnFinishClick();
  void btnSelectFolderClick();
  void Button1Click();
  void btnOpenFolderClick();

 private:
  void createControls();
  QWidget* createHeader();
  QWidget* createTitlePage();
  QWidget* createColourPage();
  QWidget* createIndexPage();
  QWidget* createPhotoPage();
  QWidget* createOutputPage();
  QWidget* createGeneratingPage();
  QWidget* createFinishedPage();
  void connectHandlers();

  // Runs a handler through the general error handler.
  void guarded(const std::function<void()>& handler);
  void showPage(int page);
  void fillPage(int page);
  void showSchemes();
  void refreshColourPreview();
  void refreshIndexPreview();
  void refreshPhotoPreview();
  void updateOverwritePanel();
  // The folder the output page proposes before the user changes it: the stored one, or the
  // default base folder joined with the album's folder name.
  QString proposedOutputFolder() const;
  // Ticks the update box when the folder comes to hold this album's update, and clears it when
  // it no longer does; in between the user's choice stays.
  void proposeUpdating(const QString& folder);
  // Everything the run has to tell after it: photographs skipped or incomplete, files an update
  // removed or kept. Empty when there is nothing.
  QString runReport() const;
  // The finished page, with the report beside its buttons when there is one.
  void showRunReport();
  void homeLinkClicked();
  void stepTimerTimeout();
  // After a step failed: the bars show how far the run came, and a line says it stopped.
  void showRunStopped();
  void stopRun();
  void storeSchemes();

  void ProgressChanged(const TGenerationRun& run) override;
  void Finished(const TGenerationRun& run) override;
  void PhotographFailed(const TGenerationRun& run, const TPhotographFailure& failure) override;
  void PhotographWarning(const TGenerationRun& run, const TPhotographWarning& warning) override;

  TDialogService& Dialogs_;
  TColourSchemeLibrary Schemes_;
  const QString DefaultBaseFolder_;
  TAlbum* Album_ = nullptr;
  const TGlobalSettings* GlobalSettings_ = nullptr;
  std::unique_ptr<TGenerationRun> Run_;
  int CurrentPage_ = TitlePage;
  bool Centred_ = false;
  QTimer* StepTimer = nullptr;
  bool HoldsUpdate_ = false;  // the output folder holds this album's update record
  // What the run reported through the listener, in the order it came.
  QStringList Skipped_;
  QStringList Incomplete_;

  QWidget* pnlPages[FinishedPage] = {};
  QPushButton* btnCancel = nullptr;
  QPushButton* btnPrevious = nullptr;
  QPushButton* btnNext = nullptr;
  QPushButton* btnFinish = nullptr;
  // Page 1.
  QLineEdit* edtTitle = nullptr;
  QPlainTextEdit* mmoDescription = nullptr;
  // Page 2.
  QComboBox* cmbSchemes = nullptr;
  QPushButton* btnSaveScheme = nullptr;
  QPushButton* btnDelete = nullptr;
  TColourChooser* colPage = nullptr;
  TColourChooser* colText = nullptr;
  TColourChooser* colLink = nullptr;
  TColourChooser* colActiveLink = nullptr;
  TColourPreview* shpColourPreview = nullptr;
  // Page 3.
  QComboBox* cmbThumbSize = nullptr;
  QLineEdit* edtRows = nullptr;
  TUpDown* udRows = nullptr;
  QLineEdit* edtCols = nullptr;
  TUpDown* udCols = nullptr;
  QCheckBox* chkHomeLink = nullptr;
  QLabel* lblHomePageURL = nullptr;
  QLineEdit* edtHomepageURL = nullptr;
  TIndexPreview* shpPreview = nullptr;
  // Page 4.
  QCheckBox* chkThumbNavigation = nullptr;
  QCheckBox* chkNavLoop = nullptr;
  QRadioButton* rdoAbove = nullptr;
  QRadioButton* rdoBelow = nullptr;
  QComboBox* cmbPhotoSize = nullptr;
  QCheckBox* chkFitPhones = nullptr;
  TPhotoPagePreview* shpPreview2 = nullptr;
  // Page 5.
  QLineEdit* edtOutputDirectory = nullptr;
  QPushButton* btnSelectFolder = nullptr;
  QCheckBox* chkUpdateOnlyChanged = nullptr;
  QCheckBox* chkSkipUnreadable = nullptr;
  QWidget* pnlOverwrite = nullptr;
  QCheckBox* chkDoNotOverwritePhotos = nullptr;
  // Page 6.
  QProgressBar* pbImageProgress = nullptr;
  QProgressBar* pbPageProgress = nullptr;
  QLabel* lblGenerationStopped = nullptr;
  // Page 7.
  QPushButton* Button1 = nullptr;
  QPushButton* btnOpenFolder = nullptr;
  QPushButton* Button2 = nullptr;
  QPlainTextEdit* mmoRunReport = nullptr;
  TLinkLabel* lnkHowToUpload = nullptr;
  TLinkLabel* lnkGetAWebsite = nullptr;
  TLinkLabel* lnkAdditionalHelp = nullptr;
};
