#include "frmgenerate.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "album/album.h"
#include "generator/updatetracker.h"
#include "platform/files.h"
#include "ui/colourchooser.h"
#include "ui/colourpreview.h"
#include "ui/dialogservice.h"
#include "ui/errorhandler.h"
#include "ui/indexpreview.h"
#include "ui/indexpreviewgeometry.h"
#include "ui/launcher.h"
#include "ui/linklabel.h"
#include "ui/photopagepreview.h"
#include "ui/updown.h"

namespace {

// cmbThumbSize's entries in order; "original" has none.
constexpr TPhotoSize kThumbSizes[] = {TPhotoSize::Small, TPhotoSize::Medium, TPhotoSize::Large,
                                      TPhotoSize::Custom};
// cmbPhotoSize's entries in order.
constexpr TPhotoSize kPhotoSizes[] = {TPhotoSize::Small, TPhotoSize::Medium, TPhotoSize::Large,
                                      TPhotoSize::Custom, TPhotoSize::Original};

template <std::size_t N>
int EntryOf(const TPhotoSize (&sizes)[N], TPhotoSize size) {
  for (std::size_t i = 0; i < N; ++i)
    if (sizes[i] == size) return int(i);
  return -1;
}

// The description keeps its lines separated by CR LF; the box works with LF alone.
QString DescriptionToBox(const QString& description) {
  QString text = description;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QString BoxToDescription(const QString& text) {
  QString description = text;
  description.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return description;
}

// Sets a value of the album, marking the album modified only when it really changes.
template <typename T, typename U>
void Edit(TAlbum& album, T& value, const U& newValue) {
  if (value == newValue) return;
  value = newValue;
  album.SetModified();
}

}  // namespace

TfrmGenerate::TfrmGenerate(TDialogService& dialogs, std::shared_ptr<TSettingsStore> store,
                           const QString& seedFilePath, const QString& defaultBaseFolder,
                           QWidget* parent)
    : QDialog(parent),
      Dialogs_(dialogs),
      Schemes_(std::move(store), seedFilePath),
      DefaultBaseFolder_(defaultBaseFolder) {
  setObjectName(QStringLiteral("frmGenerate"));
  setWindowTitle(tr("Album Generation Wizard"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPointSize(8);
  setFont(tahoma);
  createControls();
  setFixedSize(DesignClientSize());
  StepTimer = new QTimer(this);
  StepTimer->setObjectName(QStringLiteral("tmrStep"));
  StepTimer->setInterval(10);
  connectHandlers();
  Schemes_.Load();
}

TfrmGenerate::~TfrmGenerate() {
  // The boxes may lose the focus while they are being destroyed, with this window half gone.
  edtRows->removeEventFilter(this);
  edtCols->removeEventFilter(this);
  StepTimer->stop();
  if (Run_) Run_->Stop();
  storeSchemes();
}

void TfrmGenerate::Setup(TAlbum& album, const TGlobalSettings& globalSettings) {
  Album_ = &album;
  GlobalSettings_ = &globalSettings;
  Run_ = std::make_unique<TGenerationRun>(album, globalSettings, DefaultBaseFolder_);
  // Images are always made on worker threads here, even with one core, so that no tick of the
  // step timer decodes a photograph on the window's thread.
  Run_->SetWorkerCount(std::max(2, QThread::idealThreadCount()));
  Run_->SetListener(this);
  proposeUpdating(proposedOutputFolder());
  showPage(TitlePage);
}

void TfrmGenerate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (Centred_) return;
  Centred_ = true;
  // Centred on the desktop, not on the window that opened it.
  if (QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

bool TfrmGenerate::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a rows or columns box shows the number in use, never an invalid one.
  if (event->type() == QEvent::FocusOut) {
    if (watched == edtRows) udRows->ShowPosition();
    if (watched == edtCols) udCols->ShowPosition();
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmGenerate::done(int result) {
  stopRun();
  storeSchemes();
  QDialog::done(result);
}

void TfrmGenerate::guarded(const std::function<void()>& handler) {
  RunGuarded(Dialogs_, handler);
}

void TfrmGenerate::connectHandlers() {
  connect(btnNext, &QPushButton::clicked, this, &TfrmGenerate::btnNextClick);
  connect(btnPrevious, &QPushButton::clicked, this, &TfrmGenerate::btnPreviousClick);
  connect(btnFinish, &QPushButton::clicked, this, &TfrmGenerate::btnFinishClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1, &QPushButton::clicked, this, &TfrmGenerate::Button1Click);
  connect(btnOpenFolder, &QPushButton::clicked, this, &TfrmGenerate::btnOpenFolderClick);
  connect(btnSelectFolder, &QPushButton::clicked, this, &TfrmGenerate::btnSelectFolderClick);
  connect(StepTimer, &QTimer::timeout, this, &TfrmGenerate::stepTimerTimeout);

  // Page 1.
  connect(edtTitle, &QLineEdit::textChanged, this,
          [this](const QString& text) { Edit(*Album_, Album_->Title, text); });
  connect(mmoDescription, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = mmoDescription->toPlainText();
    if (DescriptionToBox(Album_->Description) != text)
      Edit(*Album_, Album_->Description, BoxToDescription(text));
  });

  // Page 2: the scheme library does the work; the page shows its state afterwards.
  // An editable combo box chooses the entry whose name the user typed when the box loses the
  // focus or Enter is pressed, and reports that as a choice; here typing only names the album's
  // scheme, and only a choice from the drop-down list may replace the colours.
  QObject::disconnect(cmbSchemes->lineEdit(), &QLineEdit::editingFinished, cmbSchemes, nullptr);
  connect(cmbSchemes, &QComboBox::activated, this, [this](int entry) {
    Schemes_.Pick(entry, Album_->Settings().ColourScheme());
    Album_->SetModified();
    showSchemes();
  });
  connect(cmbSchemes->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    Schemes_.Rename(text, Album_->Settings().ColourScheme());
    Album_->SetModified();
  });
  connect(btnSaveScheme, &QPushButton::clicked, this, [this] {
    guarded([this] { Schemes_.SaveScheme(Album_->Settings().ColourScheme(), Dialogs_); });
    showSchemes();
  });
  connect(btnDelete, &QPushButton::clicked, this, [this] {
    guarded([this] { Schemes_.DeleteScheme(Album_->Settings().ColourScheme(), Dialogs_); });
    showSchemes();
  });
  const std::pair<TColourChooser*, TSchemeColour> choosers[] = {
      {colPage, TSchemeColour::Page},
      {colText, TSchemeColour::Text},
      {colLink, TSchemeColour::Link},
      {colActiveLink, TSchemeColour::ActiveLink}};
  for (const auto& [chooser, which] : choosers) {
    connect(chooser, &TColourChooser::colourChosen, this, [this, which = which](TColor colour) {
      Schemes_.Recolour(which, colour, Album_->Settings().ColourScheme());
      Album_->SetModified();
      refreshColourPreview();
    });
  }

  // Page 3. The spinners read their boxes first, so the handlers see the new position.
  udRows->SetBuddy(edtRows);
  udCols->SetBuddy(edtCols);
  connect(cmbThumbSize, &QComboBox::activated, this, [this](int entry) {
    if (entry < 0 || entry >= int(std::size(kThumbSizes))) return;
    if (Album_->Settings().ThumbSize() != kThumbSizes[entry]) Album_->SetModified();
    Album_->Settings().SetThumbSize(kThumbSizes[entry]);
    refreshIndexPreview();
  });
  connect(edtRows, &QLineEdit::textChanged, this, [this] {
    Edit(*Album_, Album_->Settings().ThumbnailRows, udRows->Position());
    refreshIndexPreview();
  });
  connect(edtCols, &QLineEdit::textChanged, this, [this] {
    Edit(*Album_, Album_->Settings().ThumbnailCols, udCols->Position());
    refreshIndexPreview();
  });
  edtRows->installEventFilter(this);
  edtCols->installEventFilter(this);
  connect(chkHomeLink, &QCheckBox::toggled, this, &TfrmGenerate::homeLinkClicked);
  connect(edtHomepageURL, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text != QStringLiteral("http://")) Edit(*Album_, Album_->Settings().HomeURL, text);
    refreshIndexPreview();
  });

  // Page 4.
  connect(chkThumbNavigation, &QCheckBox::toggled, this, [this](bool ticked) {
    Edit(*Album_, Album_->Settings().ThumbNavigationBar, ticked);
    refreshPhotoPreview();
  });
  connect(chkNavLoop, &QCheckBox::toggled, this, [this](bool ticked) {
    Edit(*Album_, Album_->Settings().NavigateInLoop, ticked);
    refreshPhotoPreview();
  });
  connect(rdoAbove, &QRadioButton::clicked, this, [this] {
    Edit(*Album_, Album_->Settings().NavigationBelowPhoto, !rdoAbove->isChecked());
    refreshPhotoPreview();
  });
  connect(rdoBelow, &QRadioButton::clicked, this, [this] {
    Edit(*Album_, Album_->Settings().NavigationBelowPhoto, rdoBelow->isChecked());
    refreshPhotoPreview();
  });
  connect(cmbPhotoSize, &QComboBox::activated, this, [this](int entry) {
    if (entry < 0 || entry >= int(std::size(kPhotoSizes))) return;
    TAlbumSettings& settings = Album_->Settings();
    if (settings.PhotoSize() != kPhotoSizes[entry]) Album_->SetModified();
    settings.SetPhotoSize(kPhotoSizes[entry]);
    if (kPhotoSizes[entry] == TPhotoSize::Custom) {
      settings.PhotoWidth = 1024;
      settings.PhotoHeight = 768;
    }
    refreshPhotoPreview();
  });
  // The preview shows a desktop page, which this setting leaves as it is.
  connect(chkFitPhones, &QCheckBox::toggled, this,
          [this](bool ticked) { Edit(*Album_, Album_->Settings().FitPhoneScreens, ticked); });

  // Page 5.
  connect(edtOutputDirectory, &QLineEdit::textChanged, this, &TfrmGenerate::updateOverwritePanel);
  connect(edtOutputDirectory, &QLineEdit::textChanged, this, &TfrmGenerate::proposeUpdating);
  connect(chkDoNotOverwritePhotos, &QCheckBox::toggled, this,
          [this](bool ticked) { Edit(*Album_, Album_->Settings().OverwritePhotos, !ticked); });

  // Page 7.
  const std::pair<TLinkLabel*, const char*> help[] = {{lnkHowToUpload, "uploading.html"},
                                                      {lnkGetAWebsite, "website.html"},
                                                      {lnkAdditionalHelp, "additionalhelp.html"}};
  for (const auto& [link, page] : help)
    connect(link, &TLinkLabel::clicked, this, [this, page = page] {
      guarded([this, page] { ShowHelpPage(Dialogs_, QString::fromLatin1(page)); });
    });
}

void TfrmGenerate::showPage(int page) {
  CurrentPage_ = page;
  for (int i = 0; i < FinishedPage; ++i) pnlPages[i]->setVisible(i + 1 == page);
  btnPrevious->setEnabled(true);
  btnNext->setEnabled(true);
  btnFinish->setEnabled(page <= OutputPage);
  fillPage(page);
}

void TfrmGenerate::fillPage(int page) {
  TAlbumSettings& settings = Album_->Settings();
  switch (page) {
    case TitlePage:
      edtTitle->setText(Album_->Title);
      if (mmoDescription->toPlainText() != DescriptionToBox(Album_->Description))
        mmoDescription->setPlainText(DescriptionToBox(Album_->Description));
      btnPrevious->setEnabled(false);
      break;
    case ColourPage:
      Schemes_.ShowAlbumScheme(settings.ColourScheme());
      showSchemes();
      break;
    case IndexPage: {
      const int entry = EntryOf(kThumbSizes, settings.ThumbSize());
      // "original" has no entry: the box keeps whatever it shows.
      if (entry >= 0) cmbThumbSize->setCurrentIndex(entry);
      // The spinners take the album's numbers as they are (the range then holds them to
      // 1..25), and the boxes show the spinners.
      const int rows = settings.ThumbnailRows;
      const int cols = settings.ThumbnailCols;
      udRows->SetPosition(rows);
      udCols->SetPosition(cols);
      const bool home = !settings.HomeURL.isEmpty();
      chkHomeLink->setChecked(home);
      homeLinkClicked();
      edtHomepageURL->setText(home ? settings.HomeURL : QStringLiteral("http://"));
      refreshIndexPreview();
      break;
    }
    case PhotoPage:
      chkThumbNavigation->setChecked(settings.ThumbNavigationBar);
      chkNavLoop->setChecked(settings.NavigateInLoop);
      if (settings.NavigationBelowPhoto) rdoBelow->setChecked(true);
      cmbPhotoSize->setCurrentIndex(EntryOf(kPhotoSizes, settings.PhotoSize()));
      chkFitPhones->setChecked(settings.FitPhoneScreens);
      refreshPhotoPreview();
      break;
    case OutputPage:
      btnNext->setEnabled(false);
      edtOutputDirectory->setText(proposedOutputFolder());
      chkDoNotOverwritePhotos->setChecked(!settings.OverwritePhotos);
      updateOverwritePanel();
      break;
    case GeneratingPage:
    case FinishedPage:
      btnNext->setEnabled(false);
      btnPrevious->setEnabled(false);
      btnFinish->setEnabled(false);
      if (page == FinishedPage) showRunReport();
      break;
  }
}

void TfrmGenerate::showSchemes() {
  cmbSchemes->clear();
  for (const TSchemeEntry& entry : Schemes_.Entries()) cmbSchemes->addItem(entry.Name);
  cmbSchemes->setCurrentIndex(Schemes_.SelectedEntry());
  cmbSchemes->setEditText(Schemes_.Text());
  const TColorScheme& colours = Schemes_.Colours();
  colPage->SetColour(colours.PageColor());
  colText->SetColour(colours.TextColor);
  colLink->SetColour(colours.LinkColor);
  colActiveLink->SetColour(colours.HotLinkColor);
  refreshColourPreview();
}

void TfrmGenerate::refreshColourPreview() {
  shpColourPreview->SetColours(colPage->Colour(), colText->Colour(), colLink->Colour(),
                               colActiveLink->Colour());
}

void TfrmGenerate::refreshIndexPreview() {
  const TAlbumSettings& settings = Album_->Settings();
  TIndexPreview::TContent content;
  content.Scheme.Assign(settings.ColourScheme());
  content.Title = Album_->Title;
  content.Description = Album_->Description;
  content.HomeLink = !settings.HomeURL.isEmpty();
  content.Grid =
      IndexPreviewGeometry(settings.ThumbSize(), settings.ThumbnailRows, settings.ThumbnailCols);
  shpPreview->SetContent(std::move(content));
}

void TfrmGenerate::refreshPhotoPreview() {
  const TAlbumSettings& settings = Album_->Settings();
  shpPreview2->SetContent(settings.ColourScheme(), settings.ThumbNavigationBar,
                          settings.NavigationBelowPhoto);
}

void TfrmGenerate::updateOverwritePanel() {
  const QString folder = edtOutputDirectory->text();
  pnlOverwrite->setVisible(!folder.isEmpty() && QFileInfo(folder).isDir());
}

QString TfrmGenerate::proposedOutputFolder() const {
  const QString stored = Album_->Settings().OutputDirectory();
  return !stored.isEmpty() ? stored : JoinFolder(DefaultBaseFolder_, Album_->AlbumFolderName());
}

void TfrmGenerate::proposeUpdating(const QString& folder) {
  const bool holds = HoldsUpdateOf(folder, *Album_);
  if (holds == HoldsUpdate_) return;
  HoldsUpdate_ = holds;
  chkUpdateOnlyChanged->setChecked(holds);
}

QString TfrmGenerate::runReport() const {
  QStringList sections;
  // A heading naming how many, then the items one a line.
  const auto list = [&sections](const QStringList& items, const QString& one,
                                const QString& several) {
    if (items.isEmpty()) return;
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
  return sections.join(QStringLiteral("\n\n"));
}

void TfrmGenerate::showRunReport() {
  const QString report = runReport();
  mmoRunReport->setPlainText(report);
  mmoRunReport->setVisible(!report.isEmpty());
  const int left =
      report.isEmpty() ? (mmoRunReport->parentWidget()->width() - Button1->width()) / 2 : 0;
  for (QPushButton* button : {Button1, btnOpenFolder, Button2}) button->move(left, button->y());
}

void TfrmGenerate::homeLinkClicked() {
  const bool ticked = chkHomeLink->isChecked();
  lblHomePageURL->setEnabled(ticked);
  edtHomepageURL->setEnabled(ticked);
  if (!ticked) Edit(*Album_, Album_->Settings().HomeURL, QString());
  refreshIndexPreview();
}

void TfrmGenerate::btnNextClick() {
  if (CurrentPage_ < OutputPage) showPage(CurrentPage_ + 1);
}

void TfrmGenerate::btnPreviousClick() {
  if (CurrentPage_ > TitlePage && CurrentPage_ <= OutputPage) showPage(CurrentPage_ - 1);
}

void TfrmGenerate::btnFinishClick() {
  if (CurrentPage_ > OutputPage) return;
  guarded([this] {
    Run_->SetUpdating(chkUpdateOnlyChanged->isChecked());
    Run_->SetKeepGoing(chkSkipUnreadable->isChecked());
    const auto result =
        Run_->Start(edtOutputDirectory->text(), CurrentPage_ < OutputPage, Dialogs_);
    if (result != TGenerationRun::TStartResult::Started) return;
    showPage(GeneratingPage);
    ProgressChanged(*Run_);
    StepTimer->start();
  });
}

void TfrmGenerate::btnSelectFolderClick() {
  // The picker starts where the field points, or as near to it as there is a folder.
  const QString folder =
      Dialogs_.PickFolder(tr("Select a folder"), NearestExistingFolder(edtOutputDirectory->text()));
  if (folder.isEmpty()) return;
  edtOutputDirectory->setText(JoinFolder(folder, Album_->AlbumFolderName()));
}

void TfrmGenerate::Button1Click() {
  Dialogs_.OpenUrl(
      QUrl::fromLocalFile(Album_->Settings().OutputDirectory() + QStringLiteral("index.html")));
}

void TfrmGenerate::btnOpenFolderClick() {
  Dialogs_.OpenUrl(QUrl::fromLocalFile(Album_->Settings().OutputDirectory()));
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
    showRunStopped();
    // A run that fails never reaches the finished page, but what it skipped or removed before
    // stays so.
    const QString report = runReport();
    if (!report.isEmpty()) Dialogs_.Inform(report);
    return;
  }
  if (Run_->Running()) StepTimer->start();
}

void TfrmGenerate::showRunStopped() {
  // A bar without a maximum would go on with its busy animation as if work were under way.
  const std::pair<QProgressBar*, TRunProgress> bars[] = {{pbImageProgress, Run_->ImageProgress()},
                                                         {pbPageProgress, Run_->PageProgress()}};
  for (const auto& [bar, progress] : bars) {
    bar->setRange(0, std::max(1, progress.Maximum));
    bar->setValue(std::min(progress.Position, bar->maximum()));
  }
  lblGenerationStopped->setVisible(true);
}

void TfrmGenerate::stopRun() {
  StepTimer->stop();
  if (Run_) Run_->Stop();
}

void TfrmGenerate::storeSchemes() {
  RunGuarded(Dialogs_, [this] { Schemes_.Store(); });
}

void TfrmGenerate::ProgressChanged(const TGenerationRun& run) {
  const TRunProgress images = run.ImageProgress();
  const TRunProgress pages = run.PageProgress();
  pbImageProgress->setRange(0, images.Maximum);
  pbImageProgress->setValue(images.Position);
  pbPageProgress->setRange(0, pages.Maximum);
  pbPageProgress->setValue(pages.Position);
}

void TfrmGenerate::Finished(const TGenerationRun& run) {
  ProgressChanged(run);
  showPage(FinishedPage);
}

void TfrmGenerate::PhotographFailed(const TGenerationRun&, const TPhotographFailure& failure) {
  Skipped_ << failure.Message;
}

void TfrmGenerate::PhotographWarning(const TGenerationRun&, const TPhotographWarning& warning) {
  Incomplete_ << warning.Message;
}
