#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QDialog>
#include <QString>

#include "desktop/colourschemelibrary.h"
#include "generator/generationrun.h"

class QTimer;
class QWidget;
class TAlbum;
class TDialogService;
class TGlobalSettings;
class TSettingsStore;
struct TGenerateContext;
class TGeneratePage;
namespace Ui {
class TfrmGenerate;
}

// The modal "Album Generation Wizard": five pages that edit the album in place (title, colours,
// index layout, photo page layout, output folder), then the progress of the generation run and
// the finished album. Every edit takes effect at once and stays when the wizard closes. Each page
// is a form and a class of its own (ui/generate/); the wizard turns the pages, runs the
// generation on its step timer and listens to it.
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

 private slots:
  void btnNextClick();
  void btnPreviousClick();
  void btnFinishClick();

 private:
  // Runs a handler through the general error handler.
  void guarded(const std::function<void()>& handler);
  // The pages in their order.
  std::array<TGeneratePage*, FinishedPage> pages() const;
  void showPage(int page);
  // Everything the run has to tell after it: photographs skipped or incomplete, files an update
  // removed or kept. Empty when there is nothing.
  QString runReport() const;
  void stepTimerTimeout();
  void stopRun();
  void storeSchemes();

  void ProgressChanged(const TGenerationRun& run) override;
  void Finished(const TGenerationRun& run) override;
  void PhotographFailed(const TGenerationRun& run, const TPhotographFailure& failure) override;
  void PhotographWarning(const TGenerationRun& run, const TPhotographWarning& warning) override;

  std::unique_ptr<Ui::TfrmGenerate> Ui_;
  TDialogService& Dialogs_;
  TColourSchemeLibrary Schemes_;
  const QString DefaultBaseFolder_;
  // What the pages work on, from Setup on.
  std::unique_ptr<TGenerateContext> Context_;
  std::unique_ptr<TGenerationRun> Run_;
  int CurrentPage_ = TitlePage;
  bool Centred_ = false;
  QTimer* StepTimer = nullptr;
  // What the run reported through the listener, in the order it came.
  QStringList Skipped_;
  QStringList Incomplete_;
};
