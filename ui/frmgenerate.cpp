/*
 * Drives the album generation wizard, showing one numbered page at a time and running the
 * generation on a step timer. Setup must come before any page is shown or Finish is pressed,
 * because it builds the context every page works on and the run that Finish, the timer and the
 * report use. Finish hands the output page's choices to the run and starts the step timer. Each
 * tick takes one step. The listener callbacks move the progress bars, gather skipped and
 * incomplete photographs for the report, and turn to the finished page. Closing stops the run
 * before the colour scheme library is stored.
 */
#include "frmgenerate.h"

#include <algorithm>

#include <QScreen>
#include <QTimer>

#include "album/album.h"
#include "generator/photoworkers.h"
#include "ui/appearance.h"
#include "ui/dialogservice.h"
#include "ui/errorhandler.h"
#include "ui/generate/generatepage.h"
#include "ui_frmgenerate.h"

TfrmGenerate::TfrmGenerate(TDialogService& dialogs, std::shared_ptr<TSettingsStore> store,
                           const QString& seedFilePath, const QString& defaultBaseFolder,
                           QWidget* parent)
    : QDialog(parent),
      Ui_(std::make_unique<Ui::TfrmGenerate>()),
      Dialogs_(dialogs),
      Schemes_(std::move(store), seedFilePath),
      DefaultBaseFolder_(defaultBaseFolder) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  Ui_->setupUi(this);
  // Fixed after setupUi has built the controls, so the form's layout cannot resize the dialog.
  setFixedSize(DesignClientSize());
  FillBackground(Ui_->pnlHeader, Qt::white);
  SetBlackText(Ui_->pnlHeader);
  Ui_->imgHeader->setPixmap(QIcon(QStringLiteral(":/icons/fotoloom.svg")).pixmap(56, 56));
  // Parented to the dialog so it is deleted with it. The 10 ms interval keeps the gap between
  // steps short.
  StepTimer = new QTimer(this);
  StepTimer->setObjectName(QStringLiteral("tmrStep"));
  StepTimer->setInterval(10);

  connect(Ui_->btnNext, &QPushButton::clicked, this, &TfrmGenerate::btnNextClick);
  connect(Ui_->btnPrevious, &QPushButton::clicked, this, &TfrmGenerate::btnPreviousClick);
  connect(Ui_->btnFinish, &QPushButton::clicked, this, &TfrmGenerate::btnFinishClick);
  connect(Ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Ui_->pnlFinishedPage, &TFinishedPage::closeClicked, this, &QDialog::reject);
  connect(StepTimer, &QTimer::timeout, this, &TfrmGenerate::stepTimerTimeout);
  // Loaded here, before Setup hands the library to the pages through the context.
  Schemes_.Load();
}

// Stops the timer and the run before the members they use are destroyed. It stores the schemes
// even when the window is destroyed without going through done.
TfrmGenerate::~TfrmGenerate() {
  StepTimer->stop();
  if (Run_) Run_->Stop();
  storeSchemes();
}

void TfrmGenerate::Setup(TAlbum& album, const TGlobalSettings& globalSettings) {
  Context_ = std::make_unique<TGenerateContext>(album, Dialogs_, Schemes_, DefaultBaseFolder_);
  // Calling Setup again replaces both the context and the run.
  Run_ = std::make_unique<TGenerationRun>(album, globalSettings, DefaultBaseFolder_);
  // Images are always made on worker threads here, even with one core, so that no tick of the
  // step timer decodes a photograph on the window's thread.
  Run_->SetWorkerCount(std::max(2, DefaultPhotoWorkerCount()));
  Run_->SetListener(this);
  for (TGeneratePage* page : pages()) page->Setup(*Context_);
  showPage(TitlePage);
}

void TfrmGenerate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show centres the dialog; later shows keep wherever it was moved.
  if (Centred_) return;
  Centred_ = true;
  // Centred on the desktop, not on the window that opened it.
  if (QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

void TfrmGenerate::done(int result) {
  // The run stops before the dialog closes, so no timer tick can step a run whose window is gone.
  stopRun();
  storeSchemes();
  QDialog::done(result);
}

void TfrmGenerate::guarded(const std::function<void()>& handler) {
  RunGuarded(Dialogs_, handler);
}

std::array<TGeneratePage*, TfrmGenerate::FinishedPage> TfrmGenerate::pages() const {
  // The index is the page number minus one, which is why the array holds FinishedPage (7) entries.
  return {Ui_->pnlTitlePage,  Ui_->pnlColourPage,     Ui_->pnlIndexPage,   Ui_->pnlPhotoPage,
          Ui_->pnlOutputPage, Ui_->pnlGeneratingPage, Ui_->pnlFinishedPage};
}

void TfrmGenerate::showPage(int page) {
  CurrentPage_ = page;
  const auto shown = pages();
  // On OutputPage (5), only index 4 is visible.
  for (int i = 0; i < FinishedPage; ++i) shown[i]->setVisible(i + 1 == page);
  // Back and forth among the settings pages only; Finish starts the run from any of them.
  Ui_->btnPrevious->setEnabled(page > TitlePage && page <= OutputPage);
  // Example: on TitlePage, Previous is off and Next and Finish are on. On OutputPage, Next is off.
  // On GeneratingPage (6) and FinishedPage, all three are off.
  Ui_->btnNext->setEnabled(page < OutputPage);
  Ui_->btnFinish->setEnabled(page <= OutputPage);
  // Refilled every time it is shown, so a page reflects edits made on the others.
  shown[page - 1]->Fill();
  if (page == FinishedPage) Ui_->pnlFinishedPage->ShowReport(runReport());
}

QString TfrmGenerate::runReport() const {
  QStringList sections;
  // A heading naming how many, then the items one a line.
  const auto list = [&sections](const QStringList& items, const QString& one,
                                const QString& several) {
    if (items.isEmpty()) return;
    // Three skipped photographs give the heading "Skipped 3 photographs…", then each message on
    // its own line indented by two spaces.
    const QString heading = items.size() == 1 ? one : several.arg(items.size());
    sections << heading + QStringLiteral("\n  ") + items.join(QStringLiteral("\n  "));
  };
  list(Skipped_, tr("Skipped 1 photograph that could not be read; its page has no image:"),
       tr("Skipped %1 photographs that could not be read; their pages have no image:"));
  list(Incomplete_, tr("The album shows 1 photograph incomplete:"),
       tr("The album shows %1 photographs incomplete:"));
  list(Run_->RemovedFiles(), tr("Removed 1 file an earlier run made that the album no longer has:"),
       tr("Removed %1 files an earlier run made that the album no longer has:"));
  QStringList warnings;
  for (const QString& warning : Run_->RemovalWarnings()) warnings << tr("Warning: %1").arg(warning);
  if (!warnings.isEmpty()) sections << warnings.join(u'\n');
  // Sections are separated by a blank line. The result is empty when every list and warning is
  // empty.
  return sections.join(QStringLiteral("\n\n"));
}

void TfrmGenerate::btnNextClick() {
  // Checked again here as well as through the buttons' enabled state, so a click reaching the slot
  // on another page changes nothing.
  if (CurrentPage_ < OutputPage) showPage(CurrentPage_ + 1);
}

void TfrmGenerate::btnPreviousClick() {
  if (CurrentPage_ > TitlePage && CurrentPage_ <= OutputPage) showPage(CurrentPage_ - 1);
}

void TfrmGenerate::btnFinishClick() {
  // Once the wizard is generating or finished, Finish cannot start another run.
  if (CurrentPage_ > OutputPage) return;
  guarded([this] {
    const TOutputPage& output = *Ui_->pnlOutputPage;
    Run_->SetUpdating(output.Updating());
    Run_->SetKeepGoing(output.KeepGoing());
    // The second argument is true when Finish is pressed before the output page was reached.
    const auto result = Run_->Start(output.OutputFolder(), CurrentPage_ < OutputPage, Dialogs_);
    // Any other result leaves the wizard on the page it was on.
    if (result != TGenerationRun::TStartResult::Started) return;
    showPage(GeneratingPage);
    // Shows the starting progress before the first tick.
    ProgressChanged(*Run_);
    StepTimer->start();
  });
}

void TfrmGenerate::stepTimerTimeout() {
  // The timer waits while a step runs, so a slow step never has another queued behind it.
  StepTimer->stop();
  // A tick whose photograph is still being made returns at once rather than wait on a worker.
  if (!Run_->NextStepReady()) {
    StepTimer->start();
    return;
  }
  const bool stepped = RunGuarded(Dialogs_, [this] { Run_->Step(); });
  if (!stepped) {
    // The timer stays stopped, and the wizard stays on the generating page with its stopped
    // notice.
    Ui_->pnlGeneratingPage->ShowStopped(Run_->ImageProgress(), Run_->PageProgress());
    // A run that fails never reaches the finished page, but what it skipped or removed before
    // stays so.
    const QString report = runReport();
    if (!report.isEmpty()) Dialogs_.Inform(report);
    return;
  }
  // Once the run is no longer running, the timer stays stopped.
  if (Run_->Running()) StepTimer->start();
}

void TfrmGenerate::stopRun() {
  StepTimer->stop();
  if (Run_) Run_->Stop();
}

void TfrmGenerate::storeSchemes() {
  // Errors from storing go to the error handler rather than escaping done or the destructor.
  RunGuarded(Dialogs_, [this] { Schemes_.Store(); });
}

void TfrmGenerate::ProgressChanged(const TGenerationRun& run) {
  Ui_->pnlGeneratingPage->ShowProgress(run.ImageProgress(), run.PageProgress());
}

void TfrmGenerate::Finished(const TGenerationRun& run) {
  ProgressChanged(run);
  // Showing the finished page builds the report from what the callbacks gathered.
  showPage(FinishedPage);
}

void TfrmGenerate::PhotographFailed(const TGenerationRun&, const TPhotographFailure& failure) {
  Skipped_ << failure.Message;
}

void TfrmGenerate::PhotographWarning(const TGenerationRun&, const TPhotographWarning& warning) {
  Incomplete_ << warning.Message;
}
