// The main window's layout and keyboard, driven offscreen: sizes, the smallest window, Tab through
// every control, the tips and the window state across runs, and failures escaping a handler.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/productinfo.h"
#include "testsupport.h"
#include "ui/linklabel.h"
#include "ui/photolistbox.h"
#include "ui/themeicon.h"
#include "uitestsupport.h"

namespace {

// An object whose event handler fails, as a command's handler might.
class TFailingObject : public QObject {
 public:
  // Throws the program's error type for a QEvent::User event and passes every other event to
  // QObject, so the test can make exactly one handler call fail.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw FotoloomError(QStringLiteral("Handler failed."));
    return QObject::event(event);
  }
};

}  // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies rows, and its namesake
// runs once per row with the values it fetches.
class AMainWindow : public TMainWindowTest {
  Q_OBJECT

 private slots:
  void drawsTheToolButtonsOneSize();
  void keepsEveryTextWholeAtTheSmallestSize_data();
  void keepsEveryTextWholeAtTheSmallestSize();
  void fitsTheFirstWindowIntoTheScreensFreeArea();
  void tabsThroughEveryControlShowingTheFocus_data();
  void tabsThroughEveryControlShowingTheFocus();
  void cyclesTipsAcrossRuns();
  void remembersWindowStateAcrossRuns();
  void showsAFailureEscapingAnEventHandler();
};

// Only visible buttons with a default action count. The first one sets the reference size and each
// later one must match it. Its icon, drawn at the button's icon size, must come back at that size
// rather than smaller. The names must appear in the order findChildren returns them.
void AMainWindow::drawsTheToolButtonsOneSize() {
  const QList<QToolButton*> buttons = control<QToolBar>("tbMain")->findChildren<QToolButton*>();
  QStringList names;
  QSize size;
  for (QToolButton* button : buttons) {
    if (!button->isVisible() || button->defaultAction() == nullptr) continue;
    names << button->objectName();
    // size starts invalid, so the first counted button supplies the size the rest are compared
    // against.
    if (!size.isValid()) size = button->size();
    QCOMPARE(button->size(), size);
    const QPixmap icon = button->icon().pixmap(button->iconSize());
    // deviceIndependentSize divides out the pixmap's device pixel ratio, so the comparison is in
    // logical pixels on any screen scale.
    QCOMPARE(icon.deviceIndependentSize().toSize(), button->iconSize());
  }
  QCOMPARE(names,
           (QStringList{"btnNew", "btnOpen", "btnSave", "btnGenerate", "btnHelp", "btnAbout"}));

  // An icon that a theme has in a small size only is drawn as large as the others.
  QPixmap small(16, 16);
  small.fill(Qt::red);
  QCOMPARE(FullSizedIcon(QIcon(small), 24).pixmap(24, 24).deviceIndependentSize().toSize(),
           QSize(24, 24));
  QPixmap large(48, 48);
  large.fill(Qt::blue);
  const QIcon fits(large);
  // An icon that already has a pixmap large enough is returned as it is; an equal cacheKey shows
  // it is the same icon data, not a rescaled copy.
  QCOMPARE(FullSizedIcon(fits, 24).cacheKey(), fits.cacheKey());
}

void AMainWindow::keepsEveryTextWholeAtTheSmallestSize_data() {
  QTest::addColumn<bool>("editView");
  QTest::newRow("start view") << false;
  QTest::newRow("edit view with the missing-photographs warning") << true;
}

void AMainWindow::keepsEveryTextWholeAtTheSmallestSize() {
  QFETCH(bool, editView);
  // Two photographs are saved, and then the second file is deleted so the reopened album must show
  // the missing-photographs panel, pnlError.
  if (editView) {
    const QStringList paths = photos(2);
    const QString album = saveAlbum(paths);
    QFile::remove(paths[1]);
    makeWindow({album});
    QVERIFY(control<QWidget>("pnlError")->isVisible());
  }
  // 100 by 100 is below the minimum, so the window is clamped to minimumSize; QTRY waits for the
  // resize to arrive.
  Window->resize(100, 100);
  QTRY_COMPARE(Window->size(), Window->minimumSize());
  // Makes sure the smallest size really is narrower than the design size, so the label checks
  // below test a squeezed layout.
  QVERIFY(Window->width() < TfrmFotoloom::DesignClientSize().width());
  QTest::qWait(20);
  int checked = 0;
  for (QLabel* label : Window->findChildren<QLabel*>()) {
    // The tip is cut at the height of its box by design.
    if (!label->isVisible() || label->text().isEmpty() || label->objectName() == "lblTip") continue;
    ++checked;
    // A word-wrapped label passes if the height it needs at its current width fits its contents
    // rect; any other label must be at least as wide as its size hint.
    if (label->wordWrap())
      QVERIFY2(
          label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height(),
          qPrintable(label->objectName()));
    else
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
  }
  // Guards against the loop passing with nothing to check, for example if labels were hidden or
  // renamed.
  QVERIFY(checked > 8);
  // No tool button goes behind the tool bar's overflow arrow.
  int buttons = 0;
  for (QToolButton* button : control<QToolBar>("tbMain")->findChildren<QToolButton*>())
    if (button->defaultAction() != nullptr && button->isVisible()) ++buttons;
  // All six action buttons must still be visible; a button moved behind the overflow arrow would
  // be hidden and drop the count.
  QCOMPARE(buttons, 6);
}

void AMainWindow::fitsTheFirstWindowIntoTheScreensFreeArea() {
  // The offscreen screen is smaller than the design size with its menu and tool bars.
  const QRect available = Window->screen()->availableGeometry();
  QTRY_VERIFY(available.contains(Window->frameGeometry()));
  const QRect outer = Window->frameGeometry();
  // The left and right margins may differ by at most one pixel. For example, 800 pixels of free
  // width and a 701-pixel frame leave margins of 49 and 50.
  QVERIFY(qAbs((outer.left() - available.left()) - (available.right() - outer.right())) <= 1);
  QVERIFY(qAbs((outer.top() - available.top()) - (available.bottom() - outer.bottom())) <= 1);

  // A remembered size is used as it is, larger than the screen or not.
  Window->resize(1000, 900);
  QTRY_COMPARE(Window->size(), QSize(1000, 900));
  const QSize remembered = Window->frameGeometry().size();
  // Closing stores the frame size, and the next makeWindow must restore it exactly, even though
  // 1000 by 900 is larger than the offscreen screen.
  QVERIFY(Window->close());
  makeWindow();
  QTRY_COMPARE(Window->frameGeometry().size(), remembered);
}

void AMainWindow::tabsThroughEveryControlShowingTheFocus_data() {
  QTest::addColumn<bool>("editView");
  QTest::addColumn<QStringList>("stops");
  const QStringList sideBar = {"lnkAddPhotos",   "lnkRemovePhotos", "lnkSortPhotos",
                               "lnkRotatePhoto", "lnkGenerate",     "lstPhotos",
                               "btnMovePhotoUp", "btnMovePhotoDown"};
  QStringList start = {"lnkStartAddPhotos", "lnkStartOpenAlbum", "lnkStartHelp"};
  // The web links are there only in a build that names the product's web site.
  if (!ProductAddresses().WebSite.isEmpty())
    start << "lnkStartSupportForums"
          << "lnkStartCheckForNewerVersion";
  // The stops list is the expected Tab order, starting at lnkAddPhotos; the start view ends on the
  // next-tip link.
  QTest::newRow("start view") << false << sideBar + start + QStringList{"lblNextTip"};
  QTest::newRow("edit view") << true << sideBar + QStringList{"edtTitle", "mmoCaption"};
}

void AMainWindow::tabsThroughEveryControlShowingTheFocus() {
  QFETCH(bool, editView);
  QFETCH(QStringList, stops);
  if (editView) makeWindow({saveAlbum(photos(2))});
  // The window must be active before focus changes and key clicks take effect.
  QApplication::setActiveWindow(Window.get());
  QVERIFY(QTest::qWaitForWindowActive(Window.get()));
  // Focus goes to the photo list first so that no link has focus while its unfocused look is
  // grabbed below.
  list()->setFocus();
  // Each link as it looks without the focus.
  QHash<QString, QImage> unfocused;
  for (TLinkLabel* link : Window->findChildren<TLinkLabel*>())
    unfocused[link->objectName()] = link->grab().toImage();

  control<QWidget>("lnkAddPhotos")->setFocus(Qt::TabFocusReason);
  QStringList visited;
  // One Tab per stop: each focused link must look different from its unfocused grab. After the
  // last Tab, focus must be back on the first stop, which shows the Tab chain is closed and
  // contains no other widget.
  for (int i = 0; i < stops.size(); ++i) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    visited << focused->objectName();
    if (auto* link = qobject_cast<TLinkLabel*>(focused))
      QVERIFY2(link->grab().toImage() != unfocused[link->objectName()], qPrintable(visited.last()));
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  // No stop shows nothing, and the round ends where it began.
  QCOMPARE(visited, stops);
  QCOMPARE(QApplication::focusWidget()->objectName(), stops.first());
}

void AMainWindow::cyclesTipsAcrossRuns() {
  auto* tip = control<QLabel>("lblTip");
  auto* next = control<TLinkLabel>("lblNextTip");
  // The three tips come from the test's tips file. Three clicks step through them and wrap back to
  // the first.
  QCOMPARE(tip->text(), QStringLiteral("Tip zero"));
  QStringList shown;
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(next, Qt::LeftButton);
    shown << tip->text();
  }
  QCOMPARE(shown, QStringList({"Tip one", "Tip two", "Tip zero"}));
  QVERIFY(Window->close());
  // On close, the settings store holds the index of the tip on show, here 0, and the next run
  // opens on the tip after it.
  QCOMPARE(Store->OpenKey(QStringLiteral("Software/Fotoloom/Settings"), false)
               ->ReadString(QStringLiteral("CurrentTip")),
           QStringLiteral("0"));

  makeWindow();
  QCOMPARE(control<QLabel>("lblTip")->text(), QStringLiteral("Tip one"));

  QVERIFY(Window->close());
  // The file declares two tips but has only Tip0. The window opens on that tip, and stepping to
  // the second finds no entry, so the label shows the load error instead.
  WriteBytes(TipsPath, "[Info]\nCount=2\n[Tips]\nTip0=Only tip\n");
  makeWindow();
  QCOMPARE(control<QLabel>("lblTip")->text(), QStringLiteral("Only tip"));
  QTest::mouseClick(control<TLinkLabel>("lblNextTip"), Qt::LeftButton);
  QCOMPARE(control<QLabel>("lblTip")->text(), QStringLiteral("Error loading tips."));
}

void AMainWindow::remembersWindowStateAcrossRuns() {
  Window->showNormal();
  Window->move(31, 42);
  Window->resize(700, 500);
  QTRY_COMPARE(Window->size(), QSize(700, 500));
  // What is stored is the outer frame, and it comes back exactly.
  const QRect outer = Window->frameGeometry();
  QVERIFY(Window->close());
  const auto position = Store->OpenKey(QStringLiteral("Software/Fotoloom/WindowPos"), false);
  QCOMPARE(QRect(position->ReadInteger(QStringLiteral("Left"), 0),
                 position->ReadInteger(QStringLiteral("Top"), 0),
                 position->ReadInteger(QStringLiteral("Width"), 0),
                 position->ReadInteger(QStringLiteral("Height"), 0)),
           outer);

  makeWindow();
  QTRY_COMPARE(Window->frameGeometry(), outer);
  QCOMPARE(Window->size(), QSize(700, 500));
  // Closing while maximized stores Maximized as "1" and leaves the normal frame width in
  // WindowPos, so un-maximizing the next window returns to 700 by 500.
  Window->showMaximized();
  QTRY_VERIFY(Window->isMaximized());
  QVERIFY(Window->close());
  const auto key = Store->OpenKey(QStringLiteral("Software/Fotoloom"), false);
  QCOMPARE(key->OpenKey(QStringLiteral("Settings"), false)->ReadString(QStringLiteral("Maximized")),
           QStringLiteral("1"));
  QCOMPARE(
      key->OpenKey(QStringLiteral("WindowPos"), false)->ReadInteger(QStringLiteral("Width"), 0),
      outer.width());

  makeWindow();
  QVERIFY(Window->isMaximized());
  Window->showNormal();
  QTRY_COMPARE(Window->size(), QSize(700, 500));
}

void AMainWindow::showsAFailureEscapingAnEventHandler() {
  TFailingObject failing;
  // The exception leaves event() while sendPostedEvents delivers the User event. The test expects
  // its message recorded once in Dialogs->Errors and the window still able to add a photograph
  // afterwards.
  QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
  QCoreApplication::sendPostedEvents(&failing);
  QCOMPARE(Dialogs->Errors, QStringList{"Handler failed."});
  addPhotos(photos(1));
  QCOMPARE(list()->count(), 1);
}

FOTOLOOM_WINDOW_TEST_MAIN(AMainWindow)

#include "mainwindowlayout_test.moc"
