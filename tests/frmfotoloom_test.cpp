// Drives the real main window offscreen through its named controls, with scripted dialogs, a
// temporary settings store and tips file, and photographs made by the test.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "album/album.h"
#include "persistence/tips.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/settingsstore.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "ui/fotoloomapplication.h"
#include "ui/frmfotoloom.h"
#include "ui/linklabel.h"
#include "ui/photolistbox.h"
#include "ui/photopreview.h"
#include "ui/themeicon.h"

namespace {

// An object whose event handler fails, as a command's handler might.
class TFailingObject : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw FotoloomError(QStringLiteral("Handler failed."));
    return QObject::event(event);
  }
};

const QString kNotSaved =
    QStringLiteral("The current album has not been saved. Are you sure you want to %1?");

}  // namespace

class AMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsEmptyInTheStartViewWithTheFirstTip();
  void ignoresAFirstArgumentThatIsNoFile();
  void opensTheFirstArgumentOnlyOnceTheWindowIsShown();
  void movesSelectedLines_data();
  void movesSelectedLines();
  void wrapsNextAndPreviousKeepingTheSelection();
  void showsAPhotographUnselectedAfterACtrlClick();
  void returnsToTheStartViewWhenEveryLineIsRemoved();
  void takesOnlyJpegFilesFromADrop_data();
  void takesOnlyJpegFilesFromADrop();
  void importsAFolderInPatternOrderWithoutJpeFiles();
  void saysWhenAFolderHoldsNoPhotos();
  void addsTheOthersWhenTheAlbumCannotHoldAName();
  void rotatesOnlyTheCurrentPhotograph();
  void drawsTheToolButtonsOneSize();
  void keepsEveryTextWholeAtTheSmallestSize_data();
  void keepsEveryTextWholeAtTheSmallestSize();
  void fitsTheFirstWindowIntoTheScreensFreeArea();
  void tabsThroughEveryControlShowingTheFocus_data();
  void tabsThroughEveryControlShowingTheFocus();
  void keepsTheListInViewWhileBusy_data();
  void keepsTheListInViewWhileBusy();
  void marksTheAlbumModifiedOnlyByEditingCommands_data();
  void marksTheAlbumModifiedOnlyByEditingCommands();
  void asksBeforeDiscardingAModifiedAlbum_data();
  void asksBeforeDiscardingAModifiedAlbum();
  void showsTheWarningBandForAnAlbumWithAMissingPhotograph();
  void findsMissingPhotographsInAChosenFolder();
  void savesAsWhenTheFileNameIsBlank();
  void staysInTheStartViewAfterAFailedOpen_data();
  void staysInTheStartViewAfterAFailedOpen();
  void showsAFailedSaveAndStaysUsable();
  void cyclesTipsAcrossRuns();
  void remembersWindowStateAcrossRuns();
  void showsAFailureEscapingAnEventHandler();

 private:
  void makeWindow(const QStringList& arguments = {});
  template <typename T>
  T* control(const char* name) {
    T* found = Window->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no control named %s", name);
    return found;
  }
  QAction* item(const char* name) { return control<QAction>(name); }
  TPhotoListBox* list() { return control<TPhotoListBox>("lstPhotos"); }
  QString photo(const QString& name, const QString& title, int width = 32, int height = 16);
  QStringList photos(int count);
  // Photographs that all have the title "Same", so browsing among them edits nothing.
  QStringList samePhotos(int count);
  void addPhotos(const QStringList& paths);
  QString saveAlbum(const QStringList& paths, const QString& name = QStringLiteral("a.alb"));
  void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  QStringList lineTexts();
  QStringList albumTitles();
  QList<int> selectedRows();
  bool startView();
  void drop(const QStringList& paths);

  std::unique_ptr<QTemporaryDir> Dir;
  std::unique_ptr<TScriptedDialogs> Dialogs;
  std::shared_ptr<TSettingsStore> Store;
  std::unique_ptr<TfrmFotoloom> Window;
  QString TipsPath;
};

void AMainWindow::init() {
  Dir = std::make_unique<QTemporaryDir>();
  Dialogs = std::make_unique<TScriptedDialogs>();
  static_cast<TFotoloomApplication*>(QCoreApplication::instance())->SetDialogs(Dialogs.get());
  Store = TSettingsStore::Open(Dir->filePath(QStringLiteral("settings.ini")));
  TipsPath = Dir->filePath(QStringLiteral("tips.ini"));
  WriteBytes(TipsPath,
             "[Info]\r\nCount=3\r\n[Tips]\r\nTip0=Tip zero\r\nTip1=Tip one\r\n"
             "Tip2=Tip two\r\n");
  makeWindow();
}

void AMainWindow::cleanup() {
  if (Window) QCOMPARE(Dialogs->Unexpected, QStringList());
  Window.reset();
  Store.reset();
  static_cast<TFotoloomApplication*>(QCoreApplication::instance())->SetDialogs(nullptr);
  Dialogs.reset();
  Dir.reset();
}

void AMainWindow::makeWindow(const QStringList& arguments) {
  Window.reset();
  TfrmFotoloomSetup setup;
  setup.Dialogs = Dialogs.get();
  setup.Store = Store;
  setup.TipsPath = TipsPath;
  setup.Arguments = arguments;
  Window = std::make_unique<TfrmFotoloom>(setup);
  Window->show();
  QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
  // The file named on the command line is opened once the window is shown.
  QCoreApplication::processEvents();
}

QString AMainWindow::photo(const QString& name, const QString& title, int width, int height) {
  const QString path = Dir->filePath(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  FixtureMetadata metadata;
  metadata.HasIptc = true;
  metadata.Headline = title.toUtf8();
  WriteFixtureJpeg(path, metadata, width, height);
  return path;
}

QStringList AMainWindow::photos(int count) {
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    const QString letter(QChar(u'A' + i));
    paths << photo(letter + QStringLiteral(".jpg"), letter);
  }
  return paths;
}

QStringList AMainWindow::samePhotos(int count) {
  QStringList paths;
  for (int i = 0; i < count; ++i)
    paths << photo(QStringLiteral("same%1.jpg").arg(i), QStringLiteral("Same"));
  return paths;
}

void AMainWindow::addPhotos(const QStringList& paths) {
  Dialogs->FilesAnswers << paths;
  item("itmAddPhoto")->trigger();
}

// An album file of the given photographs, saved by the core.
QString AMainWindow::saveAlbum(const QStringList& paths, const QString& name) {
  TAlbum album;
  for (const QString& path : paths) album.AddPhotograph(path);
  album.FileName = Dir->filePath(name);
  album.Save();
  return album.FileName;
}

void AMainWindow::clickRow(int row, Qt::KeyboardModifiers modifiers) {
  const QRect rect = list()->visualItemRect(list()->item(row));
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rect.center());
}

QStringList AMainWindow::lineTexts() {
  QStringList texts;
  for (int row = 0; row < list()->count(); ++row) texts << list()->item(row)->text();
  return texts;
}

QStringList AMainWindow::albumTitles() {
  QStringList titles;
  for (const auto& photograph : Window->Album().Photographs) titles << photograph->DisplayTitle();
  return titles;
}

QList<int> AMainWindow::selectedRows() {
  QList<int> rows;
  for (int row = 0; row < list()->count(); ++row)
    if (list()->item(row)->isSelected()) rows << row;
  return rows;
}

bool AMainWindow::startView() {
  return control<QWidget>("pnlStart")->isVisible() &&
         !control<QWidget>("pnlPhotoEdit")->isVisible();
}

void AMainWindow::drop(const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list()->viewport(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list()->viewport(), &dropped);
}

// ----- start-up -----

void AMainWindow::startsEmptyInTheStartViewWithTheFirstTip() {
  QCOMPARE(Window->windowTitle(), QStringLiteral("Fotoloom"));
  QVERIFY(startView());
  QVERIFY(!control<QWidget>("pnlError")->isVisible());
  for (const char* name :
       {"itmRemovePhoto", "itmMovePhotoUp", "itmMovePhotoDown", "itmNextPhoto", "itmPreviousPhoto"})
    QVERIFY2(!item(name)->isEnabled(), name);
  QVERIFY(item("itmAddPhoto")->isEnabled());
  QCOMPARE(item("itmAddPhoto")->text(), QStringLiteral("&Add Photo...\tIns"));
  QCOMPARE(item("itmRemovePhoto")->text(), QStringLiteral("&Remove Photo\tDel"));
  QCOMPARE(control<QLabel>("lblTip")->text(), QStringLiteral("Tip zero"));
  QVERIFY(Window->Album().Saved());
  QCOMPARE(Window->Album().Photographs.Count(), 0);
  // The application icon is compiled in.
  QVERIFY(!QIcon(QStringLiteral(":/icons/fotoloom.svg")).pixmap(32, 32).isNull());
}

void AMainWindow::ignoresAFirstArgumentThatIsNoFile() {
  makeWindow({Dir->filePath(QStringLiteral("absent.alb"))});
  QVERIFY(startView());
  QVERIFY(Dialogs->Errors.isEmpty());
  QVERIFY(Window->Album().FileName.isEmpty());

  makeWindow({saveAlbum(photos(2)), QStringLiteral("ignored")});
  QCOMPARE(lineTexts(), QStringList({"A", "B"}));
  QVERIFY(!startView());
}

void AMainWindow::opensTheFirstArgumentOnlyOnceTheWindowIsShown() {
  // A picture that is no album: the message must come after the window, and be readable.
  const QString picture = Dir->filePath(QStringLiteral("picture.alb"));
  WriteBytes(picture, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
  Window.reset();
  TfrmFotoloomSetup setup;
  setup.Dialogs = Dialogs.get();
  setup.Store = Store;
  setup.Arguments = {picture};
  Window = std::make_unique<TfrmFotoloom>(setup);
  QCoreApplication::processEvents();
  QVERIFY(Dialogs->Errors.isEmpty());
  Window->show();
  QVERIFY(Dialogs->Errors.isEmpty());
  QTRY_COMPARE(Dialogs->Errors.size(), 1);
  const QString message = Dialogs->Errors.first();
  QVERIFY2(message.contains(QStringLiteral("is not an album file")), qPrintable(message));
  for (const QChar c : message)
    QVERIFY2(c.isPrint() && c != QChar::ReplacementCharacter, qPrintable(message));
  QVERIFY(startView());
  QCOMPARE(Window->Album().FileName, picture);
}

// ----- Move Up and Move Down -----

void AMainWindow::movesSelectedLines_data() {
  QTest::addColumn<QList<int>>("selection");
  QTest::addColumn<int>("focus");
  QTest::addColumn<bool>("up");
  QTest::addColumn<QStringList>("order");
  QTest::addColumn<QList<int>>("selectedAfter");
  QTest::addColumn<bool>("upEnabled");
  QTest::addColumn<bool>("downEnabled");

  QTest::newRow("up with lines 0 and 2: line 2 moves past the unselected line 1")
      << QList<int>{0, 2} << 2 << true << QStringList{"A", "C", "B", "D", "E"} << QList<int>{0, 1}
      << false << true;
  QTest::newRow("up with lines 0 and 1: nothing moves and up is disabled")
      << QList<int>{0, 1} << 1 << true << QStringList{"A", "B", "C", "D", "E"} << QList<int>{0, 1}
      << false << true;
  QTest::newRow("down with lines 1 and 2 of five: the run moves as a whole")
      << QList<int>{1, 2} << 1 << false << QStringList{"A", "D", "B", "C", "E"} << QList<int>{2, 3}
      << true << true;
  QTest::newRow("down with the last line: nothing moves and down is disabled")
      << QList<int>{4} << 4 << false << QStringList{"A", "B", "C", "D", "E"} << QList<int>{4}
      << true << false;
  QTest::newRow("up with lines 1 and 3: both move one place")
      << QList<int>{1, 3} << 3 << true << QStringList{"B", "A", "D", "C", "E"} << QList<int>{0, 2}
      << true << true;
}

void AMainWindow::movesSelectedLines() {
  QFETCH(QList<int>, selection);
  QFETCH(int, focus);
  QFETCH(bool, up);
  QFETCH(QStringList, order);
  QFETCH(QList<int>, selectedAfter);
  QFETCH(bool, upEnabled);
  QFETCH(bool, downEnabled);

  makeWindow({saveAlbum(photos(5))});
  clickRow(selection.first());
  for (int row : selection.mid(1)) clickRow(row, Qt::ControlModifier);
  if (list()->currentRow() != focus) {
    list()->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
  }
  const TPhotograph* focused = &Window->Album().Photographs[focus];
  const QString titleShown = control<QLineEdit>("edtTitle")->text();

  QTest::mouseClick(control<QToolButton>(up ? "btnMovePhotoUp" : "btnMovePhotoDown"),
                    Qt::LeftButton);

  QCOMPARE(lineTexts(), order);
  QCOMPARE(albumTitles(), order);
  QCOMPARE(selectedRows(), selectedAfter);
  QCOMPARE(item("itmMovePhotoUp")->isEnabled(), upEnabled);
  QCOMPARE(item("itmMovePhotoDown")->isEnabled(), downEnabled);
  QCOMPARE(&Window->Album().Photographs[list()->currentRow()], focused);
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), titleShown);
  QVERIFY(!Window->Album().Saved());
}

// ----- browsing and clicks -----

void AMainWindow::wrapsNextAndPreviousKeepingTheSelection() {
  addPhotos(photos(3));
  QCOMPARE(list()->currentRow(), 2);
  QCOMPARE(selectedRows(), QList<int>({2}));

  item("itmNextPhoto")->trigger();
  QCOMPARE(list()->currentRow(), 0);
  QCOMPARE(selectedRows(), QList<int>({0, 2}));
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), QStringLiteral("A"));

  clickRow(0);
  item("itmPreviousPhoto")->trigger();
  QCOMPARE(list()->currentRow(), 2);
  QCOMPARE(selectedRows(), QList<int>({0, 2}));
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), QStringLiteral("C"));

  item("itmPreviousPhoto")->trigger();
  QCOMPARE(list()->currentRow(), 1);
  QCOMPARE(selectedRows(), QList<int>({0, 1, 2}));
}

void AMainWindow::showsAPhotographUnselectedAfterACtrlClick() {
  addPhotos(photos(3));
  clickRow(0);
  clickRow(1, Qt::ControlModifier);
  QCOMPARE(selectedRows(), QList<int>({0, 1}));
  clickRow(1, Qt::ControlModifier);
  QCOMPARE(list()->currentRow(), 1);
  QCOMPARE(selectedRows(), QList<int>({0}));
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), QStringLiteral("B"));
  // One selected line at the top: it can only go down.
  QVERIFY(!item("itmMovePhotoUp")->isEnabled());
  QVERIFY(item("itmMovePhotoDown")->isEnabled());

  // A click beside the lines clears the selection, and with it both move commands.
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(5, list()->viewport()->height() - 3));
  QCOMPARE(selectedRows(), QList<int>());
  QVERIFY(!item("itmMovePhotoUp")->isEnabled());
  QVERIFY(!item("itmMovePhotoDown")->isEnabled());
}

// ----- Remove -----

void AMainWindow::returnsToTheStartViewWhenEveryLineIsRemoved() {
  makeWindow({saveAlbum(samePhotos(3))});
  clickRow(0);
  clickRow(2, Qt::ShiftModifier);
  QCOMPARE(selectedRows(), QList<int>({0, 1, 2}));

  // Delete acts only while the photo list has the focus.
  control<QLineEdit>("edtTitle")->setFocus();
  QTest::keyClick(control<QLineEdit>("edtTitle"), Qt::Key_Delete);
  QCOMPARE(list()->count(), 3);

  list()->setFocus();
  const bool savedBefore = Window->Album().Saved();
  QTest::keyClick(list(), Qt::Key_Delete);
  QCOMPARE(list()->count(), 0);
  QCOMPARE(Window->Album().Photographs.Count(), 0);
  QVERIFY(startView());
  QVERIFY(control<QLabel>("lblTip")->isVisible());
  for (const char* name :
       {"itmRemovePhoto", "itmMovePhotoUp", "itmMovePhotoDown", "itmNextPhoto", "itmPreviousPhoto"})
    QVERIFY2(!item(name)->isEnabled(), name);
  QCOMPARE(Window->Album().Saved(), savedBefore);
  QVERIFY(Dialogs->Questions.isEmpty());
}

// ----- Drop -----

void AMainWindow::takesOnlyJpegFilesFromADrop_data() {
  QTest::addColumn<int>("photosBefore");
  QTest::addColumn<QStringList>("dropped");
  QTest::addColumn<QStringList>("linesAfter");
  QTest::addColumn<bool>("modified");

  QTest::newRow("non-JPEG files on a list with photographs: the last line is shown")
      << 2 << QStringList{"notes.txt", "old.alb", "folder.jpg.d", "picture.png"}
      << QStringList{"A", "B"} << true;
  QTest::newRow("non-JPEG files on an empty list: nothing happens")
      << 0 << QStringList{"notes.txt", "old.alb"} << QStringList{} << false;
  QTest::newRow("every JPEG extension in any case, in drop order")
      << 0 << QStringList{"x.JPG", "skip.gif", "y.jpeg", "z.Jpe"}
      << QStringList{"[?] x", "[?] y", "[?] z"} << true;
}

void AMainWindow::takesOnlyJpegFilesFromADrop() {
  QFETCH(int, photosBefore);
  QFETCH(QStringList, dropped);
  QFETCH(QStringList, linesAfter);
  QFETCH(bool, modified);

  if (photosBefore > 0) makeWindow({saveAlbum(photos(photosBefore))});
  QStringList paths;
  for (const QString& name : dropped) paths << Dir->filePath(name);
  QDir().mkpath(Dir->filePath(QStringLiteral("folder.jpg.d")));
  drop(paths);

  QCOMPARE(lineTexts(), linesAfter);
  QCOMPARE(Window->Album().Saved(), !modified);
  if (linesAfter.isEmpty()) {
    QVERIFY(startView());
  } else {
    QCOMPARE(list()->currentRow(), linesAfter.size() - 1);
    QVERIFY(selectedRows().contains(linesAfter.size() - 1));
    QVERIFY(!startView());
  }
}

// ----- Import Folder -----

void AMainWindow::importsAFolderInPatternOrderWithoutJpeFiles() {
  photo(QStringLiteral("import/b.jpeg"), {});
  photo(QStringLiteral("import/a.JPG"), {});
  photo(QStringLiteral("import/c.jpe"), {});
  photo(QStringLiteral("import/sub/d.jpg"), {});
  Dialogs->FolderAnswers << Dir->filePath(QStringLiteral("import"));
  item("itmAddFolderOfPhotos")->trigger();

  QCOMPARE(Dialogs->FolderTitles,
           QStringList{"Select a folder containing photos that you'd like to add."});
  QCOMPARE(lineTexts(), QStringList({"a", "b"}));
  QCOMPARE(list()->currentRow(), 1);
  QVERIFY(Window->Album().Saved());
  QVERIFY(!startView());
  QVERIFY(item("itmRemovePhoto")->isEnabled());
  QVERIFY(list()->isVisible());  // the busy state has ended
  QVERIFY(Window->findChild<QWidget*>(QStringLiteral("pnlMain"))->isEnabled());
}

void AMainWindow::saysWhenAFolderHoldsNoPhotos() {
  const QString folder = Dir->filePath(QStringLiteral("empty"));
  QDir().mkpath(folder);
  photo(QStringLiteral("empty/only.jpe"), {});
  Dialogs->FolderAnswers << folder;
  item("itmAddFolderOfPhotos")->trigger();
  QCOMPARE(Dialogs->Messages,
           QStringList{QStringLiteral("Couldn't find any JPEG photos in %1.").arg(folder)});
  QVERIFY(startView());
  QVERIFY(list()->isVisible());
}

void AMainWindow::addsTheOthersWhenTheAlbumCannotHoldAName() {
  // A control character in a file name: the album file could not give it back.
  photo(QStringLiteral("import/a.jpg"), {});
  photo(QStringLiteral("import/b\x01.jpg"), {});
  photo(QStringLiteral("import/c.jpg"), {});
  Dialogs->FolderAnswers << Dir->filePath(QStringLiteral("import"));
  item("itmAddFolderOfPhotos")->trigger();

  QCOMPARE(lineTexts(), QStringList({"a", "c"}));
  QVERIFY(!startView());
  QVERIFY(item("itmRemovePhoto")->isEnabled());
  QCOMPARE(Dialogs->Errors.size(), 1);
  QVERIFY(Dialogs->Errors[0].startsWith(QStringLiteral("Cannot add photograph")));
}

// ----- Rotate -----

void AMainWindow::rotatesOnlyTheCurrentPhotograph() {
  makeWindow({saveAlbum({photo(QStringLiteral("wide1.jpg"), QStringLiteral("Same"), 64, 32),
                         photo(QStringLiteral("wide2.jpg"), QStringLiteral("Same"), 64, 32)})});
  clickRow(0);
  clickRow(1, Qt::ControlModifier);
  auto* preview = control<TPhotoPreview>("imgPhotoPreview");
  // The preview is decoded on its own thread and shown when it is ready.
  const auto settled = [&] { return QTest::qWaitFor([&] { return !Window->PreviewPending(); }); };
  const auto standing = [&] { return preview->Image().height() > preview->Image().width(); };
  QVERIFY(settled());
  QVERIFY(!standing());

  const auto rotate = [&](const char* popupItem) {
    control<QAction>(popupItem)->trigger();
    return Window->Album().Photographs[1].Rotation;
  };
  QCOMPARE(rotate("popitmRotateLeft"), TRotation::Left);
  QVERIFY(settled());
  QVERIFY(standing());
  QCOMPARE(rotate("itmRotateLeft"), TRotation::UpsideDown);
  QVERIFY(settled());
  QVERIFY(!standing());
  QCOMPARE(rotate("popitmRotateRight"), TRotation::Left);
  QCOMPARE(Window->Album().Photographs[0].Rotation, TRotation::None);
  QCOMPARE(rotate("popitmRotateUpsideDown"), TRotation::Right);
  QVERIFY(Window->Album().Saved());
}

// ----- layout -----

void AMainWindow::drawsTheToolButtonsOneSize() {
  const QList<QToolButton*> buttons = control<QToolBar>("tbMain")->findChildren<QToolButton*>();
  QStringList names;
  QSize size;
  for (QToolButton* button : buttons) {
    if (!button->isVisible() || button->defaultAction() == nullptr) continue;
    names << button->objectName();
    if (!size.isValid()) size = button->size();
    QCOMPARE(button->size(), size);
    const QPixmap icon = button->icon().pixmap(button->iconSize());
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
  QCOMPARE(FullSizedIcon(fits, 24).cacheKey(), fits.cacheKey());
}

void AMainWindow::keepsEveryTextWholeAtTheSmallestSize_data() {
  QTest::addColumn<bool>("editView");
  QTest::newRow("start view") << false;
  QTest::newRow("edit view with the missing-photographs warning") << true;
}

void AMainWindow::keepsEveryTextWholeAtTheSmallestSize() {
  QFETCH(bool, editView);
  if (editView) {
    const QStringList paths = photos(2);
    const QString album = saveAlbum(paths);
    QFile::remove(paths[1]);
    makeWindow({album});
    QVERIFY(control<QWidget>("pnlError")->isVisible());
  }
  Window->resize(100, 100);
  QTRY_COMPARE(Window->size(), Window->minimumSize());
  QVERIFY(Window->width() < TfrmFotoloom::DesignClientSize().width());
  QTest::qWait(20);
  int checked = 0;
  for (QLabel* label : Window->findChildren<QLabel*>()) {
    // The tip is cut at the height of its box by design.
    if (!label->isVisible() || label->text().isEmpty() || label->objectName() == "lblTip") continue;
    ++checked;
    if (label->wordWrap())
      QVERIFY2(
          label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height(),
          qPrintable(label->objectName()));
    else
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
  }
  QVERIFY(checked > 8);
  // No tool button goes behind the tool bar's overflow arrow.
  int buttons = 0;
  for (QToolButton* button : control<QToolBar>("tbMain")->findChildren<QToolButton*>())
    if (button->defaultAction() != nullptr && button->isVisible()) ++buttons;
  QCOMPARE(buttons, 6);
}

void AMainWindow::fitsTheFirstWindowIntoTheScreensFreeArea() {
  // The offscreen screen is smaller than the design size with its menu and tool bars.
  const QRect available = Window->screen()->availableGeometry();
  QTRY_VERIFY(available.contains(Window->frameGeometry()));
  const QRect outer = Window->frameGeometry();
  QVERIFY(qAbs((outer.left() - available.left()) - (available.right() - outer.right())) <= 1);
  QVERIFY(qAbs((outer.top() - available.top()) - (available.bottom() - outer.bottom())) <= 1);

  // A remembered size is used as it is, larger than the screen or not.
  Window->resize(1000, 900);
  QTRY_COMPARE(Window->size(), QSize(1000, 900));
  const QSize remembered = Window->frameGeometry().size();
  QVERIFY(Window->close());
  makeWindow();
  QTRY_COMPARE(Window->frameGeometry().size(), remembered);
}

// ----- keyboard -----

void AMainWindow::tabsThroughEveryControlShowingTheFocus_data() {
  QTest::addColumn<bool>("editView");
  QTest::addColumn<QStringList>("stops");
  const QStringList sideBar = {"lnkAddPhotos",   "lnkRemovePhotos", "lnkSortPhotos",
                               "lnkRotatePhoto", "lnkGenerate",     "lstPhotos",
                               "btnMovePhotoUp", "btnMovePhotoDown"};
  QTest::newRow("start view") << false
                              << sideBar + QStringList{"lnkStartAddPhotos",
                                                       "lnkStartOpenAlbum",
                                                       "lnkStartHelp",
                                                       "lnkStartSupportForums",
                                                       "lnkStartCheckForNewerVersion",
                                                       "lblNextTip"};
  QTest::newRow("edit view") << true << sideBar + QStringList{"edtTitle", "mmoCaption"};
}

void AMainWindow::tabsThroughEveryControlShowingTheFocus() {
  QFETCH(bool, editView);
  QFETCH(QStringList, stops);
  if (editView) makeWindow({saveAlbum(photos(2))});
  QApplication::setActiveWindow(Window.get());
  QVERIFY(QTest::qWaitForWindowActive(Window.get()));
  list()->setFocus();
  // Each link as it looks without the focus.
  QHash<QString, QImage> unfocused;
  for (TLinkLabel* link : Window->findChildren<TLinkLabel*>())
    unfocused[link->objectName()] = link->grab().toImage();

  control<QWidget>("lnkAddPhotos")->setFocus(Qt::TabFocusReason);
  QStringList visited;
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

// ----- busy state -----

void AMainWindow::keepsTheListInViewWhileBusy_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("Add Photos") << "add";
  QTest::newRow("Import Folder") << "import";
  QTest::newRow("Import Folder of a folder without photographs") << "import-empty";
  QTest::newRow("sort") << "sort";
  QTest::newRow("rotate") << "rotate";
}

void AMainWindow::keepsTheListInViewWhileBusy() {
  QFETCH(QString, command);
  makeWindow({saveAlbum(photos(2))});
  const QString folder = Dir->filePath(QStringLiteral("import"));
  QDir().mkpath(folder);
  if (command == QLatin1String("import")) photo(QStringLiteral("import/x.jpg"), {});

  // Runs while the command lets the change to the busy state be painted.
  bool listShown = false;
  Qt::CursorShape cursor = Qt::ArrowCursor;
  QTimer::singleShot(0, this, [&] {
    listShown = list()->isVisible() && list()->isVisibleTo(Window.get());
    if (const QCursor* busy = QApplication::overrideCursor()) cursor = busy->shape();
  });
  if (command == QLatin1String("add")) {
    addPhotos(photos(3));
  } else if (command.startsWith(QLatin1String("import"))) {
    Dialogs->FolderAnswers << folder;
    item("itmAddFolderOfPhotos")->trigger();
  } else if (command == QLatin1String("sort")) {
    item("itmSortByFilename")->trigger();
  } else {
    item("itmRotateRight")->trigger();
  }
  QVERIFY(listShown);
  QCOMPARE(cursor, Qt::WaitCursor);
  // Afterwards, and before any message, the window is itself again.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QVERIFY(control<QWidget>("pnlMain")->isEnabled());
  QVERIFY(control<QWidget>("pnlSideBar")->isEnabled());
  QCOMPARE(Dialogs->Messages.size(), command == QLatin1String("import-empty") ? 1 : 0);
}

// ----- modified state -----

void AMainWindow::marksTheAlbumModifiedOnlyByEditingCommands_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("modified");

  // Every row but the first browses only among photographs titled alike, so that what is
  // measured is the command itself, not the boxes being filled with another title.
  QTest::newRow("browsing to a photograph with another title") << "next-other" << true;
  QTest::newRow("browsing to a photograph with the same title and caption") << "next" << false;
  QTest::newRow("typing in the title box") << "type-title" << true;
  QTest::newRow("typing in the caption box") << "type-caption" << true;
  QTest::newRow("merely leaving the title box") << "leave-title" << true;
  QTest::newRow("Move Up that moves nothing") << "move-up" << true;
  QTest::newRow("sorting by title") << "sort" << false;
  QTest::newRow("reversing") << "reverse" << false;
  QTest::newRow("rotating") << "rotate" << false;
  QTest::newRow("removing") << "remove" << false;
  QTest::newRow("Find Missing Photos, cancelled") << "find-missing" << false;
  QTest::newRow("Choose Another Photo") << "locate" << false;
  QTest::newRow("Save after typing") << "save" << false;
}

void AMainWindow::marksTheAlbumModifiedOnlyByEditingCommands() {
  QFETCH(QString, command);
  QFETCH(bool, modified);

  const QStringList paths = command == QLatin1String("next-other") ? photos(3) : samePhotos(3);
  makeWindow({saveAlbum(paths)});
  QVERIFY(Window->Album().Saved());
  auto* title = control<QLineEdit>("edtTitle");
  auto* caption = control<QPlainTextEdit>("mmoCaption");

  if (command.startsWith(QLatin1String("next"))) {
    item("itmNextPhoto")->trigger();
    QCOMPARE(list()->currentRow(), 1);
  } else if (command == QLatin1String("type-title")) {
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("!"));
    QCOMPARE(list()->item(0)->text(), QStringLiteral("Same!"));
    QCOMPARE(Window->Album().Photographs[0].Title, QStringLiteral("Same!"));
  } else if (command == QLatin1String("type-caption")) {
    caption->setFocus();
    QTest::keyClicks(caption, QStringLiteral("x"));
    QTest::keyClick(caption, Qt::Key_Return);
    QTest::keyClicks(caption, QStringLiteral("y"));
    QCOMPARE(Window->Album().Photographs[0].Caption, QStringLiteral("x\r\ny"));
  } else if (command == QLatin1String("leave-title")) {
    title->setFocus();
    list()->setFocus();
  } else if (command == QLatin1String("move-up")) {
    clickRow(0);
    QTest::mouseClick(control<QToolButton>("btnMovePhotoUp"), Qt::LeftButton);
  } else if (command == QLatin1String("sort")) {
    control<QAction>("popitmSortByTitle")->trigger();
  } else if (command == QLatin1String("reverse")) {
    item("itmReversePhotoOrder")->trigger();
    QCOMPARE(Window->Album().Photographs[0].FileName(), paths[2]);
    QCOMPARE(selectedRows(), QList<int>({0}));
  } else if (command == QLatin1String("rotate")) {
    item("itmRotateRight")->trigger();
  } else if (command == QLatin1String("remove")) {
    list()->item(1)->setSelected(true);
    item("itmRemovePhoto")->trigger();
    // The line shown when the album was opened is selected too.
    QCOMPARE(Window->Album().Photographs.Count(), 1);
  } else if (command == QLatin1String("find-missing")) {
    Dialogs->FolderAnswers << QString();
    control<QPushButton>("btnMissingPhotos")->click();
  } else if (command == QLatin1String("locate")) {
    Dialogs->FileAnswers << paths[0];
    control<QPushButton>("btnLocate")->click();
    QCOMPARE(Dialogs->InitialPaths, QStringList{paths[0]});
  } else if (command == QLatin1String("save")) {
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("!"));
    item("itmSave")->trigger();
  }
  QCOMPARE(!Window->Album().Saved(), modified);
}

// ----- the three questions -----

void AMainWindow::asksBeforeDiscardingAModifiedAlbum_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("modified");
  QTest::addColumn<QList<bool>>("answers");
  QTest::addColumn<QString>("question");
  QTest::addColumn<bool>("albumKept");

  const QString create = kNotSaved.arg(QStringLiteral("create a new one"));
  const QString open = kNotSaved.arg(QStringLiteral("open a new one"));
  const QString quit = kNotSaved.arg(QStringLiteral("quit"));
  QTest::newRow("New, No keeps the album") << "new" << true << QList<bool>{false} << create << true;
  QTest::newRow("New, Yes empties it") << "new" << true << QList<bool>{true} << create << false;
  QTest::newRow("New of a saved album asks nothing")
      << "new" << false << QList<bool>{} << QString() << false;
  QTest::newRow("Open, No ends the command")
      << "open" << true << QList<bool>{false} << open << true;
  QTest::newRow("Open, Yes then a cancelled dialog leaves the album")
      << "open-cancel" << true << QList<bool>{true} << open << true;
  QTest::newRow("Open, Yes opens the other album")
      << "open" << true << QList<bool>{true} << open << false;
  QTest::newRow("Quit, No keeps the window open")
      << "quit" << true << QList<bool>{false} << quit << true;
  QTest::newRow("Quit, Yes closes") << "quit" << true << QList<bool>{true} << quit << false;
  QTest::newRow("Quit of a saved album asks nothing")
      << "quit" << false << QList<bool>{} << QString() << false;
}

void AMainWindow::asksBeforeDiscardingAModifiedAlbum() {
  QFETCH(QString, command);
  QFETCH(bool, modified);
  QFETCH(QList<bool>, answers);
  QFETCH(QString, question);
  QFETCH(bool, albumKept);

  const QString other = saveAlbum({photo(QStringLiteral("other.jpg"), QStringLiteral("Other"))},
                                  QStringLiteral("other.alb"));
  addPhotos(photos(2));
  if (!modified) {
    Dialogs->SaveAnswers << Dir->filePath(QStringLiteral("saved.alb"));
    item("itmSave")->trigger();
  }
  QCOMPARE(Window->Album().Saved(), !modified);
  Dialogs->YesNoAnswers = answers;

  if (command == QLatin1String("new")) {
    item("itmNew")->trigger();
    QCOMPARE(Window->Album().Photographs.Count() == 2, albumKept);
  } else if (command.startsWith(QLatin1String("open"))) {
    if (!albumKept || command == QLatin1String("open-cancel"))
      Dialogs->OpenAnswers << (command == QLatin1String("open") ? other : QString());
    control<QAction>("btnOpen")->trigger();
    QCOMPARE(lineTexts(), albumKept ? QStringList({"A", "B"}) : QStringList({"Other"}));
  } else {
    item("itmExit")->trigger();
    QCOMPARE(Window->isVisible(), albumKept);
  }
  QCOMPARE(Dialogs->Questions, question.isEmpty() ? QStringList() : QStringList{question});
}

// ----- missing photographs -----

void AMainWindow::showsTheWarningBandForAnAlbumWithAMissingPhotograph() {
  const QStringList paths = photos(2);
  const QString album = saveAlbum(paths);
  QFile::remove(paths[0]);
  Dialogs->OpenAnswers << album;
  item("itmOpen")->trigger();

  QCOMPARE(lineTexts(), QStringList({"[?] A", "B"}));
  QVERIFY(control<QWidget>("pnlError")->isVisible());
  QTRY_VERIFY(control<QWidget>("pnlPhotoError")->isVisible());
  QVERIFY(!control<QWidget>("pnlPhoto")->isVisible());
  QCOMPARE(control<QLabel>("lblPhotoError")->text(),
           QStringLiteral("This photograph could not be found. It may have been moved to a "
                          "different folder or renamed since it was first added to this album."));

  item("itmNextPhoto")->trigger();
  QVERIFY(control<QWidget>("pnlError")->isVisible());
  QTRY_VERIFY(control<QWidget>("pnlPhoto")->isVisible());
  QVERIFY(!control<QWidget>("pnlPhotoError")->isVisible());

  // A file that is there but is no JPEG gets the other message.
  WriteBytes(paths[1], "not a JPEG");
  item("itmPreviousPhoto")->trigger();
  item("itmNextPhoto")->trigger();
  QTRY_VERIFY(!Window->PreviewPending());
  QCOMPARE(control<QLabel>("lblPhotoError")->text(),
           QStringLiteral("There was an error displaying this photograph. It may be corrupted or "
                          "not a proper JPEG file."));
  QVERIFY(Dialogs->Errors.isEmpty());
}

void AMainWindow::findsMissingPhotographsInAChosenFolder() {
  const QString moved = Dir->filePath(QStringLiteral("moved"));
  const QStringList paths = {photo(QStringLiteral("gone/one.jpg"), QStringLiteral("One")),
                             photo(QStringLiteral("gone/two.jpg"), QStringLiteral("Two")),
                             photo(QStringLiteral("three.jpg"), QStringLiteral("Three"))};
  const QString album = saveAlbum(paths);
  QDir().mkpath(moved);
  QVERIFY(QFile::rename(paths[0], moved + QStringLiteral("/one.jpg")));
  QFile::remove(paths[1]);
  makeWindow({album});
  QCOMPARE(lineTexts(), QStringList({"[?] One", "[?] Two", "Three"}));

  Dialogs->FolderAnswers << moved;
  QTest::mouseClick(control<QWidget>("btnMissingPhotos"), Qt::LeftButton);

  QCOMPARE(Dialogs->FolderTitles,
           QStringList{"Fotoloom will search for your missing photos in the folder you choose."});
  QCOMPARE(lineTexts(), QStringList({"One", "[?] Two", "Three"}));
  QCOMPARE(Window->Album().Photographs[0].FileName(), moved + QStringLiteral("/one.jpg"));
  QCOMPARE(Window->Album().Photographs[1].FileName(), moved + QStringLiteral("/two.jpg"));
  QVERIFY(control<QWidget>("pnlError")->isVisible());
  QTRY_VERIFY(control<QWidget>("pnlPhoto")->isVisible());
  QVERIFY(Window->Album().Saved());
}

// ----- Save, Open failures -----

void AMainWindow::savesAsWhenTheFileNameIsBlank() {
  addPhotos(photos(1));
  Window->Album().FileName = QStringLiteral(" \t ");
  const QString target = Dir->filePath(QStringLiteral("chosen.alb"));
  Dialogs->SaveAnswers << target;
  item("itmSave")->trigger();
  QCOMPARE(Dialogs->Filters.last(), QStringLiteral("Web Album Files (*.alb)"));
  QCOMPARE(Window->Album().FileName, target);
  QVERIFY(FileExists(target));
  QVERIFY(Window->Album().Saved());

  // With a file name, Save writes there without a dialog.
  control<QLineEdit>("edtTitle")->setText(QStringLiteral("Renamed"));
  item("itmSave")->trigger();
  TAlbum reread;
  reread.FileName = target;
  reread.Load();
  QCOMPARE(reread.Photographs[0].Title, QStringLiteral("Renamed"));
}

void AMainWindow::staysInTheStartViewAfterAFailedOpen_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("message");
  QTest::newRow("not an album file") << QByteArray("<nonsense") << QString();
  QTest::newRow("a photograph with a bad rotation after a good one")
      << QByteArray("second-bad") << QStringLiteral("Can't convert to rotation");
}

void AMainWindow::staysInTheStartViewAfterAFailedOpen() {
  QFETCH(QByteArray, content);
  QFETCH(QString, message);
  addPhotos(photos(1));
  Dialogs->SaveAnswers << Dir->filePath(QStringLiteral("first.alb"));
  item("itmSaveAs")->trigger();

  QString path = Dir->filePath(QStringLiteral("broken.alb"));
  if (content == "second-bad") {
    path = saveAlbum(photos(2), QStringLiteral("broken.alb"));
    QByteArray text = ReadWholeFile(path);
    const qsizetype last = text.lastIndexOf("</filename>");
    QVERIFY(last > 0);
    text.insert(last + 11, "<rotation>sideways</rotation>");
    WriteBytes(path, text);
  } else {
    WriteBytes(path, content);
  }
  Dialogs->OpenAnswers << path;
  item("itmOpen")->trigger();

  QCOMPARE(Dialogs->Errors.size(), 1);
  if (!message.isEmpty())
    QVERIFY2(Dialogs->Errors[0].contains(message), qPrintable(Dialogs->Errors[0]));
  QVERIFY(startView());
  QCOMPARE(list()->count(), 0);
  QCOMPARE(Window->Album().Photographs.Count(), 0);
  QCOMPARE(Window->Album().FileName, path);
  QVERIFY(!item("itmRemovePhoto")->isEnabled());
}

void AMainWindow::showsAFailedSaveAndStaysUsable() {
  addPhotos(photos(1));
  Dialogs->SaveAnswers << Dir->filePath(QStringLiteral("no/such/folder/x.alb"));
  item("itmSave")->trigger();
  QCOMPARE(Dialogs->Errors.size(), 1);
  addPhotos(photos(2));
  QCOMPARE(list()->count(), 3);
}

// ----- tips and window state -----

void AMainWindow::cyclesTipsAcrossRuns() {
  auto* tip = control<QLabel>("lblTip");
  auto* next = control<TLinkLabel>("lblNextTip");
  QCOMPARE(tip->text(), QStringLiteral("Tip zero"));
  QStringList shown;
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(next, Qt::LeftButton);
    shown << tip->text();
  }
  QCOMPARE(shown, QStringList({"Tip one", "Tip two", "Tip zero"}));
  QVERIFY(Window->close());
  QCOMPARE(Store->OpenKey(QStringLiteral("Software/Fotoloom/Settings"), false)
               ->ReadString(QStringLiteral("CurrentTip")),
           QStringLiteral("0"));

  makeWindow();
  QCOMPARE(control<QLabel>("lblTip")->text(), QStringLiteral("Tip one"));

  QVERIFY(Window->close());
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
  QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
  QCoreApplication::sendPostedEvents(&failing);
  QCOMPARE(Dialogs->Errors, QStringList{"Handler failed."});
  addPhotos(photos(1));
  QCOMPARE(list()->count(), 1);
}

int main(int argc, char** argv) {
  // The window reads and writes only the test's own settings.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TFotoloomApplication application(argc, argv);
  AMainWindow test;
  return QTest::qExec(&test, argc, argv);
}

#include "frmfotoloom_test.moc"
