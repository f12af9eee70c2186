/*
 * The output page keeps its folder box, its do-not-overwrite box and its update box in step with
 * the album's settings. Setup, and every change of the folder text, runs proposeUpdating. That
 * method asks HoldsUpdateOf only when the text differs from the folder last checked, and it
 * changes the update tick only when that answer changes. Fill writes the proposed folder into the
 * box, which fires both textChanged handlers. The warning panel shows while the box names an
 * existing folder.
 */
#include "outputpage.h"

#include <QFileInfo>
#include <QStyle>

#include "generator/updatetracker.h"
#include "platform/files.h"
#include "ui/appearance.h"
#include "ui/dialogservice.h"
#include "ui/themeicon.h"
#include "ui_outputpage.h"

TOutputPage::TOutputPage(QWidget* parent)
    : TGeneratePage(parent), Ui_(std::make_unique<Ui::TOutputPage>()) {
  Ui_->setupUi(this);
  Ui_->btnSelectFolder->setIcon(ThemeIcon(QStringLiteral("folder-open"), QStyle::SP_DirOpenIcon));
  Ui_->imgOverwrite->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  FillBackground(Ui_->pnlOverwrite, QColor(255, 251, 240));
  SetBlackText(Ui_->pnlOverwrite);
  // The warning starts hidden; updateOverwritePanel, run on every text change and from Fill,
  // decides from then on.
  Ui_->pnlOverwrite->hide();

  connect(Ui_->btnSelectFolder, &QPushButton::clicked, this, &TOutputPage::btnSelectFolderClick);
  connect(Ui_->edtOutputDirectory, &QLineEdit::textChanged, this,
          &TOutputPage::updateOverwritePanel);
  // textChanged also fires on setText, so Fill and the folder picker reach both handlers just as
  // typing does.
  connect(Ui_->edtOutputDirectory, &QLineEdit::textChanged, this, &TOutputPage::proposeUpdating);
  connect(Ui_->chkDoNotOverwritePhotos, &QCheckBox::toggled, this,
          [this](bool ticked) { Edit(Album().Settings().OverwritePhotos, !ticked); });
}

TOutputPage::~TOutputPage() = default;

void TOutputPage::Setup(const TGenerateContext& context) {
  TGeneratePage::Setup(context);
  // Running the proposal here lets Updating() already answer for the proposed folder before Fill
  // puts it in the box.
  proposeUpdating(proposedOutputFolder());
}

void TOutputPage::Fill() {
  Ui_->edtOutputDirectory->setText(proposedOutputFolder());
  // Negated to match the inverted wording of the box.
  Ui_->chkDoNotOverwritePhotos->setChecked(!Album().Settings().OverwritePhotos);
  updateOverwritePanel();
}

QString TOutputPage::OutputFolder() const {
  return Ui_->edtOutputDirectory->text();
}

bool TOutputPage::Updating() const {
  return Ui_->chkUpdateOnlyChanged->isChecked();
}

bool TOutputPage::KeepGoing() const {
  return Ui_->chkSkipUnreadable->isChecked();
}

void TOutputPage::btnSelectFolderClick() {
  // The picker starts where the field points, or as near to it as there is a folder.
  const QString folder = Dialogs().PickFolder(
      tr("Select a folder"), NearestExistingFolder(Ui_->edtOutputDirectory->text()));
  if (folder.isEmpty()) return;
  // The album's own folder name is appended to the chosen folder, so the user picks the parent
  // folder.
  Ui_->edtOutputDirectory->setText(JoinFolder(folder, Album().AlbumFolderName()));
}

void TOutputPage::updateOverwritePanel() {
  const QString folder = Ui_->edtOutputDirectory->text();
  // The warning needs non-empty text that names a folder existing right now; a file or a missing
  // path hides it.
  Ui_->pnlOverwrite->setVisible(!folder.isEmpty() && QFileInfo(folder).isDir());
}

QString TOutputPage::proposedOutputFolder() const {
  const QString stored = Album().Settings().OutputDirectory();
  return !stored.isEmpty() ? stored
                           : JoinFolder(Context().DefaultBaseFolder, Album().AlbumFolderName());
}

void TOutputPage::proposeUpdating(const QString& folder) {
  // The page's first showing sets the text it was set up with: its record is read once.
  if (folder == CheckedFolder_) return;
  CheckedFolder_ = folder;
  const bool holds = HoldsUpdateOf(folder, Album());
  // Typing through several folders that all lack the record leaves HoldsUpdate_ false each time,
  // so a tick the user set is never touched.
  if (holds == HoldsUpdate_) return;
  HoldsUpdate_ = holds;
  Ui_->chkUpdateOnlyChanged->setChecked(holds);
}
