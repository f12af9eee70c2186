// What the main window's form (frmfotoloom.ui) leaves to code: the popup menus, the connections,
// the desktop theme's icons, the colours and pixel-sized fonts the design fixes, the commands a
// build or a form cannot declare, and the sizes that follow from the desktop's fonts. Behaviour
// lives in frmfotoloom.cpp and photolistcommands.cpp.
#include "frmfotoloom.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include "desktop/productlinks.h"
#include "ui/appearance.h"
#include "ui/errorhandler.h"
#include "ui/themeicon.h"
#include "ui_frmfotoloom.h"

namespace {

// Design measures, in pixels at the usual screen density.
constexpr int kSideBarWidth = 160;
constexpr int kActionsHeight = 129;
constexpr int kStartTextPixels = 13;
constexpr int kStartTitlePixels = 19;

const QColor kCream(255, 255, 225);
const QColor kTipBorder(228, 228, 228);

// A caption bar in the system's active caption colours (the selection colours here).
void PaintCaptionBar(QLabel* bar) {
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::WindowText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  bar->setPalette(palette);
  bar->setAutoFillBackground(true);
  bar->setContentsMargins(0, 3, 0, 3);
}

// A box in the cream of a note, framed in border.
void PaintNote(QFrame* box, const QColor& border) {
  FillBackground(box, kCream);
  QPalette palette = box->palette();
  palette.setColor(QPalette::WindowText, border);
  box->setPalette(palette);
}

// The narrowest width at which label's word-wrapped text is no higher than height.
int NarrowestWidthForHeight(const QLabel* label, int height) {
  const QFontMetrics metrics(label->font());
  const auto fits = [&](int width) {
    return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, label->text())
               .height() <= height;
  };
  int low = 1;
  int high = metrics.horizontalAdvance(label->text()) + 1;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (fits(middle))
      high = middle;
    else
      low = middle + 1;
  }
  return high;
}

}  // namespace

void TfrmFotoloom::createPopupMenus() {
  Ui::TfrmFotoloom& form = *Ui_;
  popmnuSort = new QMenu(this);
  popmnuSort->setObjectName(QStringLiteral("popmnuSort"));
  popmnuSort->addActions(
      {form.popitmSortByTitle, form.popitmSortByDate, form.popitmSortByFilename});
  popmnuSort->addSeparator();
  popmnuSort->addAction(form.popitmReversePhotoOrder);
  popmnuRotate = new QMenu(this);
  popmnuRotate->setObjectName(QStringLiteral("popmnuRotate"));
  popmnuRotate->addActions(
      {form.popitmRotateRight, form.popitmRotateLeft, form.popitmRotateUpsideDown});
}

void TfrmFotoloom::connectCommands() {
  Ui::TfrmFotoloom& form = *Ui_;
  const auto connectTo = [this](QAction* item, void (TfrmFotoloom::*handler)()) {
    connect(item, &QAction::triggered, this, [this, handler] { command(handler); });
  };
  for (QAction* item : {form.itmNew, form.btnNew}) connectTo(item, &TfrmFotoloom::btnNewClick);
  for (QAction* item : {form.itmOpen, form.btnOpen}) connectTo(item, &TfrmFotoloom::itmOpenClick);
  for (QAction* item : {form.itmSave, form.btnSave}) connectTo(item, &TfrmFotoloom::itmSaveClick);
  connectTo(form.itmSaveAs, &TfrmFotoloom::itmSaveAsClick);
  for (QAction* item : {form.itmGenerate, form.btnGenerate})
    connectTo(item, &TfrmFotoloom::btnGenerateClick);
  connectTo(form.itmStylesheetTemplate, &TfrmFotoloom::itmStylesheetTemplateClick);
  connectTo(form.SetAdvancedOptions1, &TfrmFotoloom::SetAdvancedOptions1Click);
  connectTo(form.itmExit, &TfrmFotoloom::itmExitClick);
  connectTo(form.itmUndo, &TfrmFotoloom::itmUndoClick);
  connectTo(form.itmRedo, &TfrmFotoloom::itmRedoClick);
  // The items name the step they take back or do again, and are enabled while there is one.
  const QUndoStack& history = Editor_.History();
  const auto stepCaption = [](const QString& caption, const QString& step) {
    return step.isEmpty() ? caption : caption + u' ' + step;
  };
  form.itmUndo->setEnabled(false);
  form.itmRedo->setEnabled(false);
  connect(&history, &QUndoStack::canUndoChanged, form.itmUndo, &QAction::setEnabled);
  connect(&history, &QUndoStack::canRedoChanged, form.itmRedo, &QAction::setEnabled);
  connect(&history, &QUndoStack::undoTextChanged, form.itmUndo,
          [this, stepCaption](const QString& step) {
            Ui_->itmUndo->setText(stepCaption(tr("&Undo"), step));
          });
  connect(&history, &QUndoStack::redoTextChanged, form.itmRedo,
          [this, stepCaption](const QString& step) {
            Ui_->itmRedo->setText(stepCaption(tr("&Redo"), step));
          });
  connectTo(form.itmAddPhoto, &TfrmFotoloom::itmAddPhotoClick);
  connectTo(form.itmAddFolderOfPhotos, &TfrmFotoloom::itmAddFolderOfPhotosClick);
  connectTo(form.itmRemovePhoto, &TfrmFotoloom::itmRemovePhotoClick);
  connectTo(form.itmMovePhotoUp, &TfrmFotoloom::itmMoveUpClick);
  connectTo(form.itmMovePhotoDown, &TfrmFotoloom::itmMoveDownClick);
  connectTo(form.itmNextPhoto, &TfrmFotoloom::itmNextPhotoClick);
  connectTo(form.itmPreviousPhoto, &TfrmFotoloom::itmPrevPhotoClick);
  for (QAction* item : {form.itmHelpContents, form.btnHelp})
    connectTo(item, &TfrmFotoloom::btnHelpClick);
  connectTo(form.itmVisitWebsite, &TfrmFotoloom::itmVisitWebsiteClick);
  connectTo(form.itmSupportForums, &TfrmFotoloom::itmSupportForumsClick);
  connectTo(form.itmCheckForNewerVersion, &TfrmFotoloom::itmCheckForNewerVersionClick);
  connectTo(form.itmDonate, &TfrmFotoloom::itmDonateClick);
  for (QAction* item : {form.itmAbout, form.btnAbout})
    connectTo(item, &TfrmFotoloom::btnAboutClick);

  // The sort and rotate commands, reached from the Photos submenus and from the popup menus.
  const std::pair<QAction*, void (TfrmFotoloom::*)()> sorts[] = {
      {form.itmSortByTitle, &TfrmFotoloom::popitmSortByTitleClick},
      {form.popitmSortByTitle, &TfrmFotoloom::popitmSortByTitleClick},
      {form.itmSortByDate, &TfrmFotoloom::popitmSortByDateClick},
      {form.popitmSortByDate, &TfrmFotoloom::popitmSortByDateClick},
      {form.itmSortByFilename, &TfrmFotoloom::popitmSortByFilenameClick},
      {form.popitmSortByFilename, &TfrmFotoloom::popitmSortByFilenameClick},
      {form.itmReversePhotoOrder, &TfrmFotoloom::popupReversePhotoOrderClick},
      {form.popitmReversePhotoOrder, &TfrmFotoloom::popupReversePhotoOrderClick},
  };
  for (const auto& [item, handler] : sorts) connectTo(item, handler);
  const std::pair<QAction*, TRotation> rotations[] = {
      {form.itmRotateLeft, TRotation::Left},
      {form.itmRotateRight, TRotation::Right},
      {form.itmRotateUpsideDown, TRotation::UpsideDown},
      {form.popitmRotateRight, TRotation::Right},
      {form.popitmRotateLeft, TRotation::Left},
      {form.popitmRotateUpsideDown, TRotation::UpsideDown},
  };
  for (const auto& [item, amount] : rotations) {
    connect(item, &QAction::triggered, this,
            [this, amount = amount] { RunGuarded(Dialogs_, [&] { itmRotateClick(amount); }); });
  }

  // The side bar.
  connect(form.lnkAddPhotos, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::itmAddPhotoClick); });
  connect(form.lnkRemovePhotos, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::itmRemovePhotoClick); });
  connect(form.lnkSortPhotos, &TLinkLabel::clicked, this,
          [this](const QPoint& at) { popmnuSort->popup(at); });
  form.lnkSortPhotos->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form.lnkSortPhotos, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popmnuSort->popup(Ui_->lnkSortPhotos->mapToGlobal(at)); });
  connect(form.lnkRotatePhoto, &TLinkLabel::clicked, this,
          [this](const QPoint& at) { popmnuRotate->popup(at); });
  connect(form.lnkGenerate, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::btnGenerateClick); });
  connect(form.lstPhotos, &TPhotoListBox::mouseClicked, this,
          [this] { command(&TfrmFotoloom::lstPhotosClick); });
  connect(form.lstPhotos, &TPhotoListBox::keyboardMoved, this,
          [this] { command(&TfrmFotoloom::lstPhotosClick); });
  connect(form.lstPhotos, &TPhotoListBox::insertPressed, this,
          [this] { Ui_->itmAddPhoto->trigger(); });
  connect(form.lstPhotos, &TPhotoListBox::deletePressed, this, [this] {
    if (Ui_->itmRemovePhoto->isEnabled()) Ui_->itmRemovePhoto->trigger();
  });
  connect(form.lstPhotos, &TPhotoListBox::filesDropped, this, [this](const QStringList& paths) {
    RunGuarded(Dialogs_, [&] { DropFileTargetDrop(paths); });
  });
  connect(form.btnMovePhotoUp, &QToolButton::clicked, this,
          [this] { command(&TfrmFotoloom::itmMoveUpClick); });
  connect(form.btnMovePhotoDown, &QToolButton::clicked, this,
          [this] { command(&TfrmFotoloom::itmMoveDownClick); });

  // The main area.
  connect(form.btnMissingPhotos, &QPushButton::clicked, this,
          [this] { command(&TfrmFotoloom::btnMissingPhotosClick); });
  connect(form.imgPhotoPreview, &TPhotoPreview::resized, this,
          [this] { RunGuarded(Dialogs_, [this] { previewResized(); }); });
  connect(form.btnLocate, &QPushButton::clicked, this,
          [this] { command(&TfrmFotoloom::btnLocateClick); });
  connect(form.edtTitle, &QLineEdit::textChanged, this,
          [this] { RunGuarded(Dialogs_, [this] { edtTitleChange(); }); });
  connect(form.mmoCaption, &QPlainTextEdit::textChanged, this,
          [this] { RunGuarded(Dialogs_, [this] { mmoCaptionChange(); }); });
  form.edtTitle->installEventFilter(this);
  form.mmoCaption->installEventFilter(this);
  connect(form.lblNextTip, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::lblNextTipClick); });
  const std::pair<TLinkLabel*, void (TfrmFotoloom::*)()> startLinks[] = {
      {form.lnkStartAddPhotos, &TfrmFotoloom::itmAddPhotoClick},
      {form.lnkStartOpenAlbum, &TfrmFotoloom::itmOpenClick},
      {form.lnkStartHelp, &TfrmFotoloom::btnHelpClick},
      {form.lnkStartSupportForums, &TfrmFotoloom::itmSupportForumsClick},
      {form.lnkStartCheckForNewerVersion, &TfrmFotoloom::itmCheckForNewerVersionClick},
  };
  for (const auto& [link, handler] : startLinks)
    connect(link, &TLinkLabel::clicked, this, [this, handler = handler] { command(handler); });
}

void TfrmFotoloom::setIcons() {
  Ui::TfrmFotoloom& form = *Ui_;
  form.itmUndo->setIcon(ThemeIcon(QStringLiteral("edit-undo"), QStyle::SP_ArrowBack));
  form.itmRedo->setIcon(ThemeIcon(QStringLiteral("edit-redo"), QStyle::SP_ArrowForward));
  form.btnNew->setIcon(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
  form.btnOpen->setIcon(ThemeIcon(QStringLiteral("document-open"), QStyle::SP_DialogOpenButton));
  form.btnSave->setIcon(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
  form.btnGenerate->setIcon(
      ThemeIcon(QStringLiteral("applications-internet"), QStyle::SP_DriveNetIcon));
  form.btnHelp->setIcon(ThemeIcon(QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton));
  form.btnAbout->setIcon(ThemeIcon(QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation));
  form.itmNew->setIcon(form.btnNew->icon());
  form.itmOpen->setIcon(form.btnOpen->icon());
  form.itmSave->setIcon(form.btnSave->icon());
  form.btnMovePhotoUp->setIcon(ThemeIcon(QStringLiteral("go-up"), QStyle::SP_ArrowUp));
  form.btnMovePhotoDown->setIcon(ThemeIcon(QStringLiteral("go-down"), QStyle::SP_ArrowDown));

  const std::pair<QLabel*, QIcon> pictures[] = {
      {form.imgWarning, ThemeIcon(QStringLiteral("dialog-warning"), QStyle::SP_MessageBoxWarning)},
      {form.imgTip,
       ThemeIcon(QStringLiteral("dialog-information"), QStyle::SP_MessageBoxInformation)},
  };
  for (const auto& [label, icon] : pictures) label->setPixmap(icon.pixmap(32, 32));
  const QPixmap arrow =
      ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowRight).pixmap(QSize(12, 12));
  for (QLabel* label :
       {form.lnkStartAddPhotosArrow, form.lnkStartOpenAlbumArrow, form.lnkStartHelpArrow,
        form.lnkStartSupportForumsArrow, form.lnkStartCheckForNewerVersionArrow})
    label->setPixmap(arrow);
}

void TfrmFotoloom::setLooks() {
  Ui::TfrmFotoloom& form = *Ui_;
  for (QLabel* bar : {form.lblPhotographTasks, form.lblPhotographs}) PaintCaptionBar(bar);
  FillBackground(form.pnlActionLinks,
                 form.pnlActionLinks->palette().color(QPalette::Active, QPalette::Base));
  PaintNote(form.pnlMissingPhotos, kTipBorder.darker(130));
  FillBackground(form.pnlPhoto, QColor(0x80, 0x80, 0x80));  // the application workspace colour
  FillBackground(form.pnlPhotoError,
                 form.pnlPhotoError->palette().color(QPalette::Active, QPalette::Base));
  FillBackground(form.pnlStart, Qt::white);
  PaintNote(form.pnlTip, kTipBorder);
  for (QLabel* label : {form.lblWarning, form.lblMissingPhotos, form.lblTipTitle, form.lblTip,
                        form.lblWelcome, form.lblWelcomeText, form.lblStartSupport})
    SetBlackText(label);

  form.lblWelcome->setFont(Bold(PixelSized(form.lblWelcome->font(), kStartTitlePixels)));
  form.lblTipTitle->setFont(Bold(PixelSized(form.lblTipTitle->font(), kStartTextPixels)));
  for (QLabel* label : std::initializer_list<QLabel*>{
           form.lblWelcomeText, form.lblStartSupport, form.lblTip, form.lblNextTip,
           form.lnkStartAddPhotos, form.lnkStartOpenAlbum, form.lnkStartHelp,
           form.lnkStartSupportForums, form.lnkStartCheckForNewerVersion})
    label->setFont(PixelSized(label->font(), kStartTextPixels));
}

void TfrmFotoloom::setCommands() {
  Ui::TfrmFotoloom& form = *Ui_;
  // A build that names no web site has nowhere to send the user: its web commands are left out.
  const std::pair<QAction*, TProductLink> webItems[] = {
      {form.itmVisitWebsite, TProductLink::WebSite},
      {form.itmSupportForums, TProductLink::SupportForums},
      {form.itmCheckForNewerVersion, TProductLink::Updates},
      {form.itmDonate, TProductLink::Donation},
  };
  for (const auto& [item, link] : webItems) item->setVisible(HasProductLink(link));
  if (!HasProductLink(TProductLink::SupportForums)) {
    for (QLabel* control : std::initializer_list<QLabel*>{
             form.lblStartSupport, form.lnkStartSupportForums, form.lnkStartSupportForumsArrow,
             form.lnkStartCheckForNewerVersion, form.lnkStartCheckForNewerVersionArrow})
      control->hide();
  }
  form.itmRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  form.tbMain->toggleViewAction()->setVisible(false);
}

void TfrmFotoloom::fitSizes() {
  Ui::TfrmFotoloom& form = *Ui_;
  // Tool buttons have no access keys of their own; their hints are the tool tips. All take the
  // room of the largest, with icons of one size, so that their labels stand on one line.
  QToolBar* bar = form.tbMain;
  QSize largest;
  for (QAction* item : bar->actions()) {
    if (QWidget* button = bar->widgetForAction(item)) {
      button->setObjectName(item->objectName());
      item->setIcon(FullSizedIcon(item->icon(), bar->iconSize().width()));
      largest = largest.expandedTo(button->sizeHint());
    }
  }
  for (QAction* item : bar->actions())
    if (QWidget* button = bar->widgetForAction(item)) button->setMinimumSize(largest);
  // The window is never so narrow that a button goes behind the tool bar's overflow arrow.
  bar->setMinimumWidth(bar->sizeHint().width());

  form.splitMain->setStretchFactor(0, 0);
  form.splitMain->setStretchFactor(1, 1);
  form.splitMain->setSizes(
      {kSideBarWidth, DesignClientSize().width() - kSideBarWidth - form.splitMain->handleWidth()});
  form.Splitter1->setStretchFactor(0, 0);
  form.Splitter1->setStretchFactor(1, 1);
  form.Splitter1->setSizes({kActionsHeight, 1000});
  // The side bar is never narrower than its links and captions, so that none of them is cut.
  // The rows of links measured themselves before the form gave the links their texts; activating
  // the box's layout measures them anew.
  form.layActionLinks->activate();
  const int scrollBar = form.pnlActions->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  form.pnlSideBar->setMinimumWidth(form.pnlActionLinks->minimumSizeHint().width() +
                                   2 * form.pnlActions->frameWidth() + scrollBar);

  // The warning is as narrow as the band's height still shows the whole text in. The band has
  // a fixed height, so the text's height does not follow its width.
  const QMargins band = form.layMissingPhotos->contentsMargins();
  const int textHeight = form.pnlMissingPhotos->maximumHeight() - band.top() - band.bottom() -
                         form.lblWarning->sizeHint().height() - form.layWarningTexts->spacing();
  form.lblMissingPhotos->setMinimumWidth(
      NarrowestWidthForHeight(form.lblMissingPhotos, textHeight));
  form.lblMissingPhotos->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Whatever does not fit in the tip box's height is cut off.
  form.lblTip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // The title and caption boxes: the design height, or more when the desktop's font needs it
  // for the caption box to show.
  form.pnlPhotoText->setFixedHeight(
      std::max(form.pnlPhotoText->minimumHeight(), form.layPhotoText->sizeHint().height()));
}
