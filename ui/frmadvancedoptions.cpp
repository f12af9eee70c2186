/*
 * Lets the user tick five global settings in a checkable list. The list rows and Option's pointer
 * table are matched by position, so the two orders must stay in step. showEvent copies the
 * settings into the checks each time the dialog opens. OK copies the checks back and saves, and
 * RunGuarded shows any failure to save.
 */
#include "frmadvancedoptions.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "album/globalsettings.h"
#include "ui/errorhandler.h"
#include "ui/infoheader.h"

namespace {

// The number of list rows and of entries in Option's table. Both loops assume the list has at
// least this many rows.
constexpr int kOptionCount = 5;

}  // namespace

TfrmAdvancedOptions::TfrmAdvancedOptions(TGlobalSettings& settings, TDialogService& dialogs,
                                         QWidget* owner)
    : QDialog(owner), Settings_(settings), Dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmAdvancedOptions"));
  setWindowTitle(tr("Advanced Options"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);

  QHBoxLayout* top = MakeInfoHeader(
      imgIcon, tr("You can tweak additional advanced options here. These changes will affect "
                  "all albums, not just the currently opened one."));

  lstOptions = new QListWidget;
  lstOptions->setObjectName(QStringLiteral("lstOptions"));
  lstOptions->addItems({
      tr("Don't use filenames as the photo titles when no title is specified"),
      tr("Resize portrait oriented photos along the top edge for larger photos"),
      tr("Output images and HTML pages using \"photoX\" file naming convention"),
      tr("Allow HTML markup in titles and captions"),
      tr("Make small images bigger to fit the desired size"),
  });
  for (int row = 0; row < lstOptions->count(); ++row) {
    QListWidgetItem* item = lstOptions->item(row);
    // Checkable so the user can toggle each row. The real check states are set in showEvent.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }

  auto* btnCancel = new QPushButton(tr("Cancel"));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  auto* btnOK = new QPushButton(tr("OK"));
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnOK);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(lstOptions, 1);
  layout->addLayout(buttons);

  // The item texts are long for the desktop's font; the dialog starts wide enough to show them.
  const int listWidth = lstOptions->sizeHintForColumn(0) + 2 * lstOptions->frameWidth() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  const QMargins margins = layout->contentsMargins();
  resize(std::max(417, listWidth + margins.left() + margins.right()), 337);

  connect(btnOK, &QPushButton::clicked, this, &TfrmAdvancedOptions::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmAdvancedOptions::btnCancelClick);
}

bool* TfrmAdvancedOptions::Option(int item) {
  // item must be 0 to 4. The pointers follow the list rows in order, so the first row maps to
  // SuppressFilenameTitles.
  bool* const options[kOptionCount] = {
      &Settings_.SuppressFilenameTitles, &Settings_.LargePortraitResize,
      &Settings_.SequentialNamingConvention, &Settings_.AllowHTML, &Settings_.UpsizeSmallImages};
  return options[item];
}

void TfrmAdvancedOptions::showEvent(QShowEvent* event) {
  // FormShow: each opening starts from the values in force.
  imgIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  for (int item = 0; item < kOptionCount; ++item)
    lstOptions->item(item)->setCheckState(*Option(item) ? Qt::Checked : Qt::Unchecked);
  QDialog::showEvent(event);
}

void TfrmAdvancedOptions::btnOKClick() {
  accept();
  // The dialog is already accepted when the checks are written back. A Save failure is shown, but
  // the new values stay in Settings_.
  for (int item = 0; item < kOptionCount; ++item)
    *Option(item) = lstOptions->item(item)->checkState() == Qt::Checked;
  RunGuarded(Dialogs_, [this] { Settings_.Save(); });
}

void TfrmAdvancedOptions::btnCancelClick() {
  reject();
}
