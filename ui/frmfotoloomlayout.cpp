// The main window's controls, menus and tool bar, built in code so that every control carries
// its design name as objectName. Behaviour lives in frmfotoloom.cpp and photolistcommands.cpp.
#include "frmfotoloom.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "desktop/productlinks.h"
#include "ui/errorhandler.h"
#include "ui/linklabel.h"
#include "ui/photolistbox.h"
#include "ui/photopreview.h"
#include "ui/themeicon.h"

namespace {

// Design measures, in pixels at the usual screen density.
constexpr int kSideBarWidth = 160;
constexpr int kActionsHeight = 129;
constexpr int kMainSplitterWidth = 5;
constexpr int kSideSplitterWidth = 6;
constexpr int kWarningBoxHeight = 100;
constexpr int kWarningGap = 5;
constexpr int kPreviewMargin = 9;
constexpr int kTextStripHeight = 138;
constexpr int kCaptionBoxHeight = 89;
constexpr int kTipBoxHeight = 140;
constexpr int kStartTextPixels = 13;
constexpr int kStartTitlePixels = 19;

const QColor kCream(255, 255, 225);
const QColor kTipBorder(228, 228, 228);

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QWidget* NamedPanel(const char* name, QWidget* parent = nullptr) {
  return Named(new QWidget(parent), name);
}

void Fill(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void Fill(QWidget* widget, QPalette::ColorRole role) {
  Fill(widget, widget->palette().color(QPalette::Active, role));
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

QFont PixelSized(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

// A caption bar in the system's active caption colours (the selection colours here).
QLabel* CaptionBar(const QString& text, const char* name) {
  auto* bar = Named(new QLabel(text), name);
  bar->setFont(Bold(bar->font()));
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::WindowText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  bar->setPalette(palette);
  bar->setAutoFillBackground(true);
  bar->setContentsMargins(0, 3, 0, 3);
  return bar;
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

QLabel* IconLabel(const QIcon& icon, int size, const char* name) {
  auto* label = Named(new QLabel, name);
  label->setPixmap(icon.pixmap(size, size));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return label;
}

}  // namespace

void TfrmFotoloom::createActions() {
  const auto action = [this](const QString& text, const char* name) {
    auto* item = Named(new QAction(text, this), name);
    return item;
  };
  const auto connectTo = [this](QAction* item, void (TfrmFotoloom::*handler)()) {
    connect(item, &QAction::triggered, this, [this, handler] { command(handler); });
  };

  itmNew = action(tr("&New Album"), "itmNew");
  itmOpen = action(tr("&Open Album..."), "itmOpen");
  itmSave = action(tr("&Save Album Data"), "itmSave");
  itmSaveAs = action(tr("Save Album Data &As..."), "itmSaveAs");
  itmGenerate = action(tr("&Generate Web Album..."), "itmGenerate");
  itmStylesheetTemplate = action(tr("Edit Stylesheet &Template..."), "itmStylesheetTemplate");
  SetAdvancedOptions1 = action(tr("Set Advanced O&ptions..."), "SetAdvancedOptions1");
  itmExit = action(tr("E&xit"), "itmExit");
  itmUndo = action(tr("&Undo"), "itmUndo");
  itmRedo = action(tr("&Redo"), "itmRedo");
  itmAddPhoto = action(tr("&Add Photo..."), "itmAddPhoto");
  itmAddFolderOfPhotos = action(tr("&Import Folder of Photos..."), "itmAddFolderOfPhotos");
  itmRemovePhoto = action(tr("&Remove Photo"), "itmRemovePhoto");
  itmRotateLeft = action(tr("Rotate &Left"), "itmRotateLeft");
  itmRotateRight = action(tr("Rotate &Right"), "itmRotateRight");
  itmRotateUpsideDown = action(tr("Rotate &Upside Down"), "itmRotateUpsideDown");
  itmMovePhotoUp = action(tr("Move Photo &Up"), "itmMovePhotoUp");
  itmMovePhotoDown = action(tr("Move Photo &Down"), "itmMovePhotoDown");
  itmNextPhoto = action(tr("&Next Photo"), "itmNextPhoto");
  itmPreviousPhoto = action(tr("&Previous Photo"), "itmPreviousPhoto");
  itmHelpContents = action(tr("&Help Contents"), "itmHelpContents");
  itmVisitWebsite = action(tr("&Visit Product Website"), "itmVisitWebsite");
  itmSupportForums = action(tr("Visit the Online &Support Forums"), "itmSupportForums");
  itmCheckForNewerVersion = action(tr("Check for &Newer Version"), "itmCheckForNewerVersion");
  itmDonate = action(tr("Make a &Donation"), "itmDonate");
  itmAbout = action(tr("&About..."), "itmAbout");
  // A build that names no web site has nowhere to send the user: its web commands are left out.
  const std::pair<QAction*, TProductLink> webItems[] = {
      {itmVisitWebsite, TProductLink::WebSite},
      {itmSupportForums, TProductLink::SupportForums},
      {itmCheckForNewerVersion, TProductLink::Updates},
      {itmDonate, TProductLink::Donation},
  };
  for (const auto& [item, link] : webItems) item->setVisible(HasProductLink(link));

  itmMovePhotoUp->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
  itmMovePhotoDown->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
  itmNextPhoto->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  itmPreviousPhoto->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  itmUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  itmRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  itmUndo->setIcon(ThemeIcon(QStringLiteral("edit-undo"), QStyle::SP_ArrowBack));
  itmRedo->setIcon(ThemeIcon(QStringLiteral("edit-redo"), QStyle::SP_ArrowForward));

  btnNew = action(tr("New"), "btnNew");
  btnOpen = action(tr("Open"), "btnOpen");
  btnSave = action(tr("Save"), "btnSave");
  btnGenerate = action(tr("Generate"), "btnGenerate");
  btnHelp = action(tr("Help"), "btnHelp");
  btnAbout = action(tr("About"), "btnAbout");
  btnNew->setToolTip(tr("Create a New Album"));
  btnOpen->setToolTip(tr("Open an Existing Album"));
  btnSave->setToolTip(tr("Save the Current Album"));
  btnGenerate->setToolTip(tr("Generate Your Web Album"));
  btnHelp->setToolTip(tr("View the Help File"));
  btnAbout->setToolTip(tr("About Fotoloom"));
  btnNew->setIcon(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
  btnOpen->setIcon(ThemeIcon(QStringLiteral("document-open"), QStyle::SP_DialogOpenButton));
  btnSave->setIcon(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
  btnGenerate->setIcon(ThemeIcon(QStringLiteral("applications-internet"), QStyle::SP_DriveNetIcon));
  btnHelp->setIcon(ThemeIcon(QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton));
  btnAbout->setIcon(ThemeIcon(QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation));
  itmNew->setIcon(btnNew->icon());
  itmOpen->setIcon(btnOpen->icon());
  itmSave->setIcon(btnSave->icon());

  for (QAction* item : {itmNew, btnNew}) connectTo(item, &TfrmFotoloom::btnNewClick);
  for (QAction* item : {itmOpen, btnOpen}) connectTo(item, &TfrmFotoloom::itmOpenClick);
  for (QAction* item : {itmSave, btnSave}) connectTo(item, &TfrmFotoloom::itmSaveClick);
  connectTo(itmSaveAs, &TfrmFotoloom::itmSaveAsClick);
  for (QAction* item : {itmGenerate, btnGenerate}) connectTo(item, &TfrmFotoloom::btnGenerateClick);
  connectTo(itmStylesheetTemplate, &TfrmFotoloom::itmStylesheetTemplateClick);
  connectTo(SetAdvancedOptions1, &TfrmFotoloom::SetAdvancedOptions1Click);
  connectTo(itmExit, &TfrmFotoloom::itmExitClick);
  connectTo(itmUndo, &TfrmFotoloom::itmUndoClick);
  connectTo(itmRedo, &TfrmFotoloom::itmRedoClick);
  // The items name the step they take back or do again, and are enabled while there is one.
  const QUndoStack& history = Editor_.History();
  const auto stepCaption = [](const QString& caption, const QString& step) {
    return step.isEmpty() ? caption : caption + u' ' + step;
  };
  itmUndo->setEnabled(false);
  itmRedo->setEnabled(false);
  connect(&history, &QUndoStack::canUndoChanged, itmUndo, &QAction::setEnabled);
  connect(&history, &QUndoStack::canRedoChanged, itmRedo, &QAction::setEnabled);
  connect(&history, &QUndoStack::undoTextChanged, itmUndo,
          [this, stepCaption](const QString& step) {
            itmUndo->setText(stepCaption(tr("&Undo"), step));
          });
  connect(&history, &QUndoStack::redoTextChanged, itmRedo,
          [this, stepCaption](const QString& step) {
            itmRedo->setText(stepCaption(tr("&Redo"), step));
          });
  connectTo(itmAddPhoto, &TfrmFotoloom::itmAddPhotoClick);
  connectTo(itmAddFolderOfPhotos, &TfrmFotoloom::itmAddFolderOfPhotosClick);
  connectTo(itmRemovePhoto, &TfrmFotoloom::itmRemovePhotoClick);
  connectTo(itmMovePhotoUp, &TfrmFotoloom::itmMoveUpClick);
  connectTo(itmMovePhotoDown, &TfrmFotoloom::itmMoveDownClick);
  connectTo(itmNextPhoto, &TfrmFotoloom::itmNextPhotoClick);
  connectTo(itmPreviousPhoto, &TfrmFotoloom::itmPrevPhotoClick);
  for (QAction* item : {itmHelpContents, btnHelp}) connectTo(item, &TfrmFotoloom::btnHelpClick);
  connectTo(itmVisitWebsite, &TfrmFotoloom::itmVisitWebsiteClick);
  connectTo(itmSupportForums, &TfrmFotoloom::itmSupportForumsClick);
  connectTo(itmCheckForNewerVersion, &TfrmFotoloom::itmCheckForNewerVersionClick);
  connectTo(itmDonate, &TfrmFotoloom::itmDonateClick);
  for (QAction* item : {itmAbout, btnAbout}) connectTo(item, &TfrmFotoloom::btnAboutClick);

  // The sort and rotate commands, reached from the Photos submenus and from two popup menus.
  const auto sortItems = [&](const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    QList<QAction*> items;
    const std::pair<QString, void (TfrmFotoloom::*)()> sorts[] = {
        {tr("Sort by &Title"), &TfrmFotoloom::popitmSortByTitleClick},
        {tr("Sort by &Date Taken"), &TfrmFotoloom::popitmSortByDateClick},
        {tr("Sort by &Filename"), &TfrmFotoloom::popitmSortByFilenameClick},
        {tr("&Reverse Photo Order"), &TfrmFotoloom::popupReversePhotoOrderClick},
    };
    const char* names[] = {"SortByTitle", "SortByDate", "SortByFilename", "ReversePhotoOrder"};
    for (std::size_t i = 0; i < std::size(sorts); ++i) {
      auto* item = new QAction(sorts[i].first, this);
      item->setObjectName(p + QString::fromLatin1(names[i]));
      connectTo(item, sorts[i].second);
      items << item;
    }
    return items;
  };
  const QList<QAction*> menuSorts = sortItems("itm");
  itmSortByTitle = menuSorts[0];
  itmSortByDate = menuSorts[1];
  itmSortByFilename = menuSorts[2];
  itmReversePhotoOrder = menuSorts[3];

  popmnuSort = Named(new QMenu(this), "popmnuSort");
  const QList<QAction*> popupSorts = sortItems("popitm");
  popmnuSort->addActions(popupSorts.mid(0, 3));
  popmnuSort->addSeparator();
  popmnuSort->addAction(popupSorts[3]);

  const auto connectRotate = [this](QAction* item, TRotation amount) {
    connect(item, &QAction::triggered, this,
            [this, amount] { RunGuarded(Dialogs_, [&] { itmRotateClick(amount); }); });
  };
  connectRotate(itmRotateLeft, TRotation::Left);
  connectRotate(itmRotateRight, TRotation::Right);
  connectRotate(itmRotateUpsideDown, TRotation::UpsideDown);
  popmnuRotate = Named(new QMenu(this), "popmnuRotate");
  auto* popitmRotateRight =
      Named(popmnuRotate->addAction(tr("Rotate &Right")), "popitmRotateRight");
  auto* popitmRotateLeft = Named(popmnuRotate->addAction(tr("Rotate &Left")), "popitmRotateLeft");
  auto* popitmRotateUpsideDown =
      Named(popmnuRotate->addAction(tr("Rotate &Upside-Down")), "popitmRotateUpsideDown");
  connectRotate(popitmRotateRight, TRotation::Right);
  connectRotate(popitmRotateLeft, TRotation::Left);
  connectRotate(popitmRotateUpsideDown, TRotation::UpsideDown);
}

void TfrmFotoloom::createMenus() {
  QMenu* file = Named(menuBar()->addMenu(tr("&File")), "mnuFile");
  file->addActions({itmNew, itmOpen, itmSave, itmSaveAs});
  file->addSeparator();
  file->addAction(itmGenerate);
  file->addSeparator();
  file->addActions({itmStylesheetTemplate, SetAdvancedOptions1});
  file->addSeparator();
  file->addAction(itmExit);

  QMenu* edit = Named(menuBar()->addMenu(tr("&Edit")), "mnuEdit");
  edit->addActions({itmUndo, itmRedo});

  QMenu* photos = Named(menuBar()->addMenu(tr("&Photos")), "mnuPhotos");
  photos->addActions({itmAddPhoto, itmAddFolderOfPhotos, itmRemovePhoto});
  photos->addSeparator();
  QMenu* sort = Named(photos->addMenu(tr("&Sort Photos")), "itmSortPhotos");
  sort->addActions({itmSortByTitle, itmSortByDate, itmSortByFilename});
  sort->addSeparator();
  sort->addAction(itmReversePhotoOrder);
  QMenu* rotate = Named(photos->addMenu(tr("R&otate Photo")), "itmRotatePhoto");
  rotate->addActions({itmRotateLeft, itmRotateRight, itmRotateUpsideDown});
  photos->addActions({itmMovePhotoUp, itmMovePhotoDown});
  photos->addSeparator();
  photos->addActions({itmNextPhoto, itmPreviousPhoto});

  QMenu* help = Named(menuBar()->addMenu(tr("&Help")), "mnuHelp");
  help->addAction(itmHelpContents);
  help->addSeparator();
  help->addActions({itmVisitWebsite, itmSupportForums, itmCheckForNewerVersion});
  help->addSeparator();
  help->addAction(itmDonate);
  help->addSeparator();
  help->addAction(itmAbout);
}

void TfrmFotoloom::createToolBar() {
  tbMain = Named(addToolBar(tr("Main")), "tbMain");
  tbMain->setMovable(false);
  tbMain->setFloatable(false);
  tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tbMain->setIconSize(QSize(24, 24));
  tbMain->toggleViewAction()->setVisible(false);
  tbMain->addActions({btnNew, btnOpen, btnSave});
  tbMain->addSeparator();
  tbMain->addAction(btnGenerate);
  tbMain->addSeparator();
  tbMain->addActions({btnHelp, btnAbout});
  // Tool buttons have no access keys of their own; their hints are the tool tips. All take the
  // room of the largest, with icons of one size, so that their labels stand on one line.
  QSize largest;
  for (QAction* item : tbMain->actions()) {
    if (QWidget* button = tbMain->widgetForAction(item)) {
      button->setObjectName(item->objectName());
      item->setIcon(FullSizedIcon(item->icon(), tbMain->iconSize().width()));
      largest = largest.expandedTo(button->sizeHint());
    }
  }
  for (QAction* item : tbMain->actions())
    if (QWidget* button = tbMain->widgetForAction(item)) button->setMinimumSize(largest);
  // The window is never so narrow that a button goes behind the tool bar's overflow arrow.
  tbMain->setMinimumWidth(tbMain->sizeHint().width());
}

QWidget* TfrmFotoloom::createMainSplitter() {
  auto* splitMain = new QSplitter(Qt::Horizontal);
  splitMain->setObjectName(QStringLiteral("splitMain"));
  splitMain->setHandleWidth(kMainSplitterWidth);
  splitMain->setOpaqueResize(true);
  splitMain->setChildrenCollapsible(false);
  splitMain->addWidget(createSideBar());
  splitMain->addWidget(createMainArea());
  splitMain->setStretchFactor(0, 0);
  splitMain->setStretchFactor(1, 1);
  splitMain->setSizes(
      {kSideBarWidth, DesignClientSize().width() - kSideBarWidth - kMainSplitterWidth});

  // Tab goes down the side bar, then through the main area; hidden controls are passed over.
  const char* const order[] = {"lnkAddPhotos",
                               "lnkRemovePhotos",
                               "lnkSortPhotos",
                               "lnkRotatePhoto",
                               "lnkGenerate",
                               "lstPhotos",
                               "btnMovePhotoUp",
                               "btnMovePhotoDown",
                               "btnMissingPhotos",
                               "btnLocate",
                               "edtTitle",
                               "mmoCaption",
                               "lnkStartAddPhotos",
                               "lnkStartOpenAlbum",
                               "lnkStartHelp",
                               "lnkStartSupportForums",
                               "lnkStartCheckForNewerVersion",
                               "lblNextTip"};
  QWidget* previous = nullptr;
  for (const char* name : order) {
    auto* control = splitMain->findChild<QWidget*>(QString::fromLatin1(name));
    if (previous != nullptr && control != nullptr) setTabOrder(previous, control);
    if (control != nullptr) previous = control;
  }
  return splitMain;
}

QWidget* TfrmFotoloom::createSideBar() {
  pnlSideBar = NamedPanel("pnlSideBar");
  auto* sideLayout = new QVBoxLayout(pnlSideBar);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  auto* Splitter1 = Named(new QSplitter(Qt::Vertical), "Splitter1");
  Splitter1->setHandleWidth(kSideSplitterWidth);
  Splitter1->setChildrenCollapsible(false);
  sideLayout->addWidget(Splitter1);

  // Actions box: caption bar and the five task links, scrolling when the box is short.
  auto* pnlActions = Named(new QScrollArea, "pnlActions");
  pnlActions->setWidgetResizable(true);
  pnlActions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pnlActions->setFrameShape(QFrame::StyledPanel);
  // The links inside take the focus; the box itself is no stop of its own.
  pnlActions->setFocusPolicy(Qt::NoFocus);
  auto* actions = NamedPanel("pnlActionLinks");
  Fill(actions, QPalette::Base);
  auto* actionsLayout = new QVBoxLayout(actions);
  actionsLayout->setContentsMargins(0, 0, 0, 4);
  actionsLayout->setSpacing(4);
  actionsLayout->addWidget(CaptionBar(tr("  Photograph Tasks"), "lblPhotographTasks"));
  const std::pair<QString, const char*> links[] = {
      {tr("Add Photos"), "lnkAddPhotos"},        {tr("Remove Selected Photos"), "lnkRemovePhotos"},
      {tr("Sort Photos"), "lnkSortPhotos"},      {tr("Rotate Current Photo"), "lnkRotatePhoto"},
      {tr("Generate Web Album"), "lnkGenerate"},
  };
  for (const auto& [text, name] : links) {
    auto* link = Named(new TLinkLabel(text), name);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 2, 0);
    row->addWidget(link);
    row->addStretch();
    actionsLayout->addLayout(row);
  }
  actionsLayout->addStretch();
  pnlActions->setWidget(actions);
  Splitter1->addWidget(pnlActions);

  // Photographs box: caption bar, the photo list and the two move buttons under it.
  auto* pnlPhotographs = NamedPanel("pnlPhotographs");
  auto* photosLayout = new QVBoxLayout(pnlPhotographs);
  photosLayout->setContentsMargins(0, 0, 0, 0);
  photosLayout->setSpacing(0);
  photosLayout->addWidget(CaptionBar(tr("  Photographs"), "lblPhotographs"));
  lstPhotos = Named(new TPhotoListBox, "lstPhotos");
  photosLayout->addWidget(lstPhotos, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 2, 2, 2);
  buttons->setSpacing(2);
  buttons->addStretch();
  const auto moveButton = [&](const char* name, const QString& hint, const QString& icon,
                              QStyle::StandardPixmap fallback, void (TfrmFotoloom::*handler)()) {
    auto* button = Named(new QToolButton, name);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setIcon(ThemeIcon(icon, fallback));
    button->setIconSize(QSize(16, 16));
    connect(button, &QToolButton::clicked, this, [this, handler] { command(handler); });
    buttons->addWidget(button);
  };
  moveButton("btnMovePhotoUp", tr("Move Selected Photographs Up"), QStringLiteral("go-up"),
             QStyle::SP_ArrowUp, &TfrmFotoloom::itmMoveUpClick);
  moveButton("btnMovePhotoDown", tr("Move Selected Photographs Down"), QStringLiteral("go-down"),
             QStyle::SP_ArrowDown, &TfrmFotoloom::itmMoveDownClick);
  photosLayout->addLayout(buttons);
  Splitter1->addWidget(pnlPhotographs);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({kActionsHeight, 1000});

  auto* lnkAddPhotos = pnlSideBar->findChild<TLinkLabel*>(QStringLiteral("lnkAddPhotos"));
  auto* lnkRemovePhotos = pnlSideBar->findChild<TLinkLabel*>(QStringLiteral("lnkRemovePhotos"));
  auto* lnkSortPhotos = pnlSideBar->findChild<TLinkLabel*>(QStringLiteral("lnkSortPhotos"));
  auto* lnkRotatePhoto = pnlSideBar->findChild<TLinkLabel*>(QStringLiteral("lnkRotatePhoto"));
  auto* lnkGenerate = pnlSideBar->findChild<TLinkLabel*>(QStringLiteral("lnkGenerate"));
  connect(lnkAddPhotos, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::itmAddPhotoClick); });
  connect(lnkRemovePhotos, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::itmRemovePhotoClick); });
  connect(lnkSortPhotos, &TLinkLabel::clicked, this,
          [this](const QPoint& at) { popmnuSort->popup(at); });
  lnkSortPhotos->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lnkSortPhotos, &QWidget::customContextMenuRequested, this,
          [this, lnkSortPhotos](const QPoint& at) {
            popmnuSort->popup(lnkSortPhotos->mapToGlobal(at));
          });
  connect(lnkRotatePhoto, &TLinkLabel::clicked, this,
          [this](const QPoint& at) { popmnuRotate->popup(at); });
  connect(lnkGenerate, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::btnGenerateClick); });

  connect(lstPhotos, &TPhotoListBox::mouseClicked, this,
          [this] { command(&TfrmFotoloom::lstPhotosClick); });
  connect(lstPhotos, &TPhotoListBox::keyboardMoved, this,
          [this] { command(&TfrmFotoloom::lstPhotosClick); });
  connect(lstPhotos, &TPhotoListBox::insertPressed, this, [this] { itmAddPhoto->trigger(); });
  connect(lstPhotos, &TPhotoListBox::deletePressed, this, [this] {
    if (itmRemovePhoto->isEnabled()) itmRemovePhoto->trigger();
  });
  connect(lstPhotos, &TPhotoListBox::filesDropped, this, [this](const QStringList& paths) {
    RunGuarded(Dialogs_, [&] { DropFileTargetDrop(paths); });
  });

  // Never narrower than its links and captions, so that none of them is cut.
  const int scrollBar = pnlActions->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  pnlSideBar->setMinimumWidth(actions->minimumSizeHint().width() + 2 * pnlActions->frameWidth() +
                              scrollBar);
  return pnlSideBar;
}

QWidget* TfrmFotoloom::createWarningBand() {
  pnlError = NamedPanel("pnlError");
  auto* errorLayout = new QVBoxLayout(pnlError);
  errorLayout->setContentsMargins(0, 0, 0, kWarningGap);
  auto* pnlMissingPhotos = Named(new QFrame, "pnlMissingPhotos");
  pnlMissingPhotos->setFrameShape(QFrame::Box);
  pnlMissingPhotos->setFixedHeight(kWarningBoxHeight);
  Fill(pnlMissingPhotos, kCream);
  QPalette border = pnlMissingPhotos->palette();
  border.setColor(QPalette::WindowText, kTipBorder.darker(130));
  pnlMissingPhotos->setPalette(border);
  auto* band = new QHBoxLayout(pnlMissingPhotos);
  band->setContentsMargins(10, 8, 10, 8);
  band->setSpacing(10);
  band->addWidget(
      IconLabel(ThemeIcon(QStringLiteral("dialog-warning"), QStyle::SP_MessageBoxWarning), 32,
                "imgWarning"),
      0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* lblWarning = Named(new QLabel(tr("Warning:")), "lblWarning");
  lblWarning->setFont(Bold(lblWarning->font()));
  auto* lblMissing = Named(new QLabel(tr("Some of the original photographs could not be found. "
                                         "They may have been moved to a different folder or "
                                         "renamed since you first added them to this album.")),
                           "lblMissingPhotos");
  lblMissing->setWordWrap(true);
  lblMissing->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // As narrow as the band's height still shows the whole text in.
  const int textHeight = kWarningBoxHeight - 2 * 8 - lblWarning->sizeHint().height() - 4;
  lblMissing->setMinimumWidth(NarrowestWidthForHeight(lblMissing, textHeight));
  for (QLabel* label : {lblWarning, lblMissing}) {
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
  }
  texts->addWidget(lblWarning);
  texts->addWidget(lblMissing, 1);
  band->addLayout(texts, 1);
  auto* btnMissingPhotos = Named(new QPushButton(tr("Find Missing Photos")), "btnMissingPhotos");
  connect(btnMissingPhotos, &QPushButton::clicked, this,
          [this] { command(&TfrmFotoloom::btnMissingPhotosClick); });
  band->addWidget(btnMissingPhotos, 0, Qt::AlignVCenter);
  errorLayout->addWidget(pnlMissingPhotos);
  pnlError->setVisible(false);
  return pnlError;
}

QWidget* TfrmFotoloom::createPhotoEditPanel() {
  pnlPhotoEdit = NamedPanel("pnlPhotoEdit");
  auto* editLayout = new QVBoxLayout(pnlPhotoEdit);
  editLayout->setContentsMargins(0, 0, 0, 0);
  editLayout->setSpacing(0);

  // The preview or the photo error panel, exactly one of them at a time.
  pnlPhoto = NamedPanel("pnlPhoto");
  Fill(pnlPhoto, QColor(0x80, 0x80, 0x80));  // the application workspace colour
  auto* photoLayout = new QVBoxLayout(pnlPhoto);
  photoLayout->setContentsMargins(kPreviewMargin, kPreviewMargin, kPreviewMargin, kPreviewMargin);
  imgPhotoPreview = Named(new TPhotoPreview, "imgPhotoPreview");
  photoLayout->addWidget(imgPhotoPreview);
  connect(imgPhotoPreview, &TPhotoPreview::resized, this,
          [this] { RunGuarded(Dialogs_, [this] { previewResized(); }); });
  editLayout->addWidget(pnlPhoto, 1);
  // Room for a preview one can still make out when the window is at its smallest.
  pnlPhoto->setMinimumHeight(120);

  pnlPhotoError = NamedPanel("pnlPhotoError");
  Fill(pnlPhotoError, QPalette::Base);
  auto* errorLayout = new QVBoxLayout(pnlPhotoError);
  errorLayout->setContentsMargins(20, 20, 20, 20);
  errorLayout->setSpacing(10);
  auto* lblPhotoErrorTitle =
      Named(new QLabel(tr("Error displaying this photo")), "lblPhotoErrorTitle");
  lblPhotoErrorTitle->setFont(Bold(lblPhotoErrorTitle->font()));
  lblPhotoError = Named(new QLabel, "lblPhotoError");
  lblPhotoError->setWordWrap(true);
  auto* btnLocate = Named(new QPushButton(tr("Choose Another Photo")), "btnLocate");
  btnLocate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(btnLocate, &QPushButton::clicked, this,
          [this] { command(&TfrmFotoloom::btnLocateClick); });
  errorLayout->addWidget(lblPhotoErrorTitle);
  errorLayout->addWidget(lblPhotoError);
  errorLayout->addWidget(btnLocate);
  errorLayout->addStretch();
  pnlPhotoError->setVisible(false);
  editLayout->addWidget(pnlPhotoError, 1);

  // Title and caption boxes.
  auto* strip = NamedPanel("pnlPhotoText");
  auto* stripLayout = new QVBoxLayout(strip);
  stripLayout->setContentsMargins(8, 6, 8, 6);
  stripLayout->setSpacing(2);
  auto* lblTitle = Named(new QLabel(tr("Photo Title:")), "lblPhotoTitle");
  edtTitle = Named(new QLineEdit, "edtTitle");
  auto* lblCaption = Named(new QLabel(tr("Photo Caption:")), "lblPhotoCaption");
  mmoCaption = Named(new QPlainTextEdit, "mmoCaption");
  mmoCaption->setFixedHeight(kCaptionBoxHeight);
  mmoCaption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoCaption->setTabChangesFocus(true);
  // Its own undo would cover a few keystrokes and then disagree with the album's history.
  mmoCaption->setUndoRedoEnabled(false);
  lblTitle->setBuddy(edtTitle);
  lblCaption->setBuddy(mmoCaption);
  stripLayout->addWidget(lblTitle);
  stripLayout->addWidget(edtTitle);
  stripLayout->addSpacing(2);
  stripLayout->addWidget(lblCaption);
  stripLayout->addWidget(mmoCaption);
  // The design height, or more when the desktop's font needs it for the caption box to show.
  strip->setFixedHeight(std::max(kTextStripHeight, stripLayout->sizeHint().height()));
  editLayout->addWidget(strip);
  connect(edtTitle, &QLineEdit::textChanged, this,
          [this] { RunGuarded(Dialogs_, [this] { edtTitleChange(); }); });
  connect(mmoCaption, &QPlainTextEdit::textChanged, this,
          [this] { RunGuarded(Dialogs_, [this] { mmoCaptionChange(); }); });
  edtTitle->installEventFilter(this);
  mmoCaption->installEventFilter(this);

  pnlPhotoEdit->setVisible(false);
  return pnlPhotoEdit;
}

QWidget* TfrmFotoloom::createTipBox() {
  auto* box = Named(new QFrame, "pnlTip");
  box->setFixedHeight(kTipBoxHeight);
  box->setFrameShape(QFrame::Box);
  Fill(box, kCream);
  QPalette palette = box->palette();
  palette.setColor(QPalette::WindowText, kTipBorder);
  box->setPalette(palette);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->setSpacing(12);
  layout->addWidget(
      IconLabel(ThemeIcon(QStringLiteral("dialog-information"), QStyle::SP_MessageBoxInformation),
                32, "imgTip"),
      0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  auto* title = Named(new QLabel(tr("Tip of the Day")), "lblTipTitle");
  title->setFont(Bold(PixelSized(title->font(), kStartTextPixels)));
  lblTip = Named(new QLabel, "lblTip");
  lblTip->setWordWrap(true);
  lblTip->setTextFormat(Qt::PlainText);
  lblTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblTip->setFont(PixelSized(lblTip->font(), kStartTextPixels));
  // Whatever does not fit in the box's height is cut off.
  lblTip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  lblNextTip = Named(new TLinkLabel(tr("Next Tip")), "lblNextTip");
  lblNextTip->setFont(PixelSized(lblNextTip->font(), kStartTextPixels));
  connect(lblNextTip, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::lblNextTipClick); });
  for (QLabel* label : {title, lblTip}) {
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
  }
  texts->addWidget(title);
  texts->addWidget(lblTip, 1);
  texts->addWidget(lblNextTip, 0, Qt::AlignRight);
  layout->addLayout(texts, 1);
  return box;
}

QWidget* TfrmFotoloom::createStartPanel() {
  pnlStart = NamedPanel("pnlStart");
  Fill(pnlStart, Qt::white);
  auto* layout = new QVBoxLayout(pnlStart);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(8);

  const auto blackLabel = [](QLabel* label) {
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
    return label;
  };
  auto* title = blackLabel(Named(new QLabel(tr("Welcome to Fotoloom")), "lblWelcome"));
  title->setFont(Bold(PixelSized(title->font(), kStartTitlePixels)));
  auto* intro = blackLabel(
      Named(new QLabel(tr("This album is currently empty, but you may select one of the following "
                          "options to get started.")),
            "lblWelcomeText"));
  intro->setWordWrap(true);
  intro->setFont(PixelSized(intro->font(), kStartTextPixels));
  layout->addWidget(title);
  layout->addSpacing(6);
  layout->addWidget(intro);
  layout->addSpacing(6);

  const QPixmap arrow =
      ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowRight).pixmap(QSize(12, 12));
  const auto addLink = [&](const QString& text, const char* name) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 0, 0);
    row->setSpacing(6);
    auto* image = new QLabel;
    image->setObjectName(QString::fromLatin1(name) + QStringLiteral("Arrow"));
    image->setPixmap(arrow);
    auto* link = Named(new TLinkLabel(text), name);
    link->setFont(PixelSized(link->font(), kStartTextPixels));
    row->addWidget(image);
    row->addWidget(link);
    row->addStretch();
    layout->addLayout(row);
    return link;
  };
  auto* lnkAddPhotographs = addLink(tr("Add photographs to this album"), "lnkStartAddPhotos");
  auto* lnkOpenAlbum = addLink(tr("Open a previously saved album"), "lnkStartOpenAlbum");
  auto* lnkHelp = addLink(tr("Read the Fotoloom help file"), "lnkStartHelp");
  layout->addSpacing(10);
  auto* support =
      blackLabel(Named(new QLabel(tr("Support is also available on the web:")), "lblStartSupport"));
  support->setFont(PixelSized(support->font(), kStartTextPixels));
  layout->addWidget(support);
  auto* lnkForums = addLink(tr("Visit the online support forums"), "lnkStartSupportForums");
  auto* lnkNewer = addLink(tr("Check for newer version"), "lnkStartCheckForNewerVersion");
  if (!HasProductLink(TProductLink::SupportForums)) {
    support->hide();
    for (TLinkLabel* link : {lnkForums, lnkNewer}) {
      link->hide();
      pnlStart->findChild<QLabel*>(link->objectName() + QStringLiteral("Arrow"))->hide();
    }
  }
  layout->addStretch(1);
  layout->addWidget(createTipBox());

  connect(lnkAddPhotographs, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::itmAddPhotoClick); });
  connect(lnkOpenAlbum, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::itmOpenClick); });
  connect(lnkHelp, &TLinkLabel::clicked, this, [this] { command(&TfrmFotoloom::btnHelpClick); });
  connect(lnkForums, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::itmSupportForumsClick); });
  connect(lnkNewer, &TLinkLabel::clicked, this,
          [this] { command(&TfrmFotoloom::itmCheckForNewerVersionClick); });
  return pnlStart;
}

QWidget* TfrmFotoloom::createMainArea() {
  pnlMain = NamedPanel("pnlMain");
  auto* layout = new QVBoxLayout(pnlMain);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(createWarningBand());
  layout->addWidget(createPhotoEditPanel(), 1);
  layout->addWidget(createStartPanel(), 1);
  return pnlMain;
}
