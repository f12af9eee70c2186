/*
 * Builds the wizard's last page. The heading is sized in pixels, and the run report stays hidden
 * until ShowReport gets a non-empty one. The buttons open the generated index page, open the
 * output folder, or pass the close request on through closeClicked. Each help link opens its own
 * help page, and any failure is reported through the dialog service.
 */
#include "finishedpage.h"

#include <utility>

#include <QUrl>

#include "ui/appearance.h"
#include "ui/dialogservice.h"
#include "ui/errorhandler.h"
#include "ui/launcher.h"
#include "ui/themeicon.h"
#include "ui_finishedpage.h"

namespace {

constexpr int kCompletedPixels = 16;

}  // namespace

TFinishedPage::TFinishedPage(QWidget* parent)
    : TGeneratePage(parent), Ui_(std::make_unique<Ui::TFinishedPage>()) {
  Ui_->setupUi(this);
  Ui_->lblCompleted->setFont(PixelSized(Ui_->lblCompleted->font(), kCompletedPixels));
  Ui_->mmoRunReport->hide();
  Ui_->pnlHelp->setBackgroundRole(QPalette::Base);
  Ui_->imgHelp->setPixmap(
      ThemeIcon(QStringLiteral("help-browser"), QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

  connect(Ui_->Button1, &QPushButton::clicked, this, &TFinishedPage::Button1Click);
  connect(Ui_->btnOpenFolder, &QPushButton::clicked, this, &TFinishedPage::btnOpenFolderClick);
  connect(Ui_->Button2, &QPushButton::clicked, this, &TFinishedPage::closeClicked);
  const std::pair<TLinkLabel*, const char*> help[] = {
      {Ui_->lnkHowToUpload, "uploading.html"},
      {Ui_->lnkGetAWebsite, "website.html"},
      {Ui_->lnkAdditionalHelp, "additionalhelp.html"}};
  for (const auto& [link, page] : help)
    connect(link, &TLinkLabel::clicked, this, [this, page = page] {
      RunGuarded(Dialogs(), [this, page] { ShowHelpPage(Dialogs(), QString::fromLatin1(page)); });
    });
}

TFinishedPage::~TFinishedPage() = default;

void TFinishedPage::ShowReport(const QString& report) {
  Ui_->mmoRunReport->setPlainText(report);
  Ui_->mmoRunReport->setVisible(!report.isEmpty());
  // Worked example: a page 400 wide with Button1 120 wide gives left 140, which centres that
  // button. With a report, every button moves to x 0.
  const int left = report.isEmpty() ? (width() - Ui_->Button1->width()) / 2 : 0;
  for (QPushButton* button : {Ui_->Button1, Ui_->btnOpenFolder, Ui_->Button2})
    button->move(left, button->y());
}

void TFinishedPage::Button1Click() {
  // The file name is appended with no separator added.
  Dialogs().OpenUrl(
      QUrl::fromLocalFile(Album().Settings().OutputDirectory() + QStringLiteral("index.html")));
}

void TFinishedPage::btnOpenFolderClick() {
  Dialogs().OpenUrl(QUrl::fromLocalFile(Album().Settings().OutputDirectory()));
}
