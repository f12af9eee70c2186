// Drives the real main window offscreen through its named controls, with scripted dialogs, a
// temporary settings store and tips file, and photographs made by the test.
#include <unistd.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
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
#include "desktop/tips.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/productinfo.h"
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
  // Throws only for QEvent::User, so the test can post that one event and see what the application
  // does with an escaping failure; every other event goes to QObject as usual.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw FotoloomError(QStringLiteral("Handler failed."));
    return QObject::event(event);
  }
};

// The question asked before unsaved changes are lost; %1 is the action, filled in by the tests as
// quit, open a new one or create a new one.
const QString kNotSaved =
    QStringLiteral("The current album has not been saved. Are you sure you want to %1?");

}  // namespace

// A Qt Test object: each private slot is one test, init and cleanup run around every test, and a
// slot ending in _data supplies the table rows for the slot of the same name without that suffix.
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
  void movesASingleSelectionWithNextAndPrevious();
  void showsAPhotographUnselectedAfterACtrlClick();
  void returnsToTheStartViewWhenEveryLineIsRemoved();
  void takesOnlyJpegFilesFromADrop_data();
  void takesOnlyJpegFilesFromADrop();
  void takesDropsAsCopiesNeverAsMoves_data();
  void takesDropsAsCopiesNeverAsMoves();
  void importsAFolderInPatternOrderWithoutJpeFiles();
  void saysWhenAFolderHoldsNoPhotos();
  void addsTheOthersWhenTheAlbumCannotHoldAName();
  void namesAddedFilesThatCannotBeGenerated();
  void rotatesOnlyTheCurrentPhotograph();
  void asksBeforeClosingAfterEveryAlbumChange_data();
  void asksBeforeClosingAfterEveryAlbumChange();
  void drawsTheToolButtonsOneSize();
  void keepsEveryTextWholeAtTheSmallestSize_data();
  void keepsEveryTextWholeAtTheSmallestSize();
  void fitsTheFirstWindowIntoTheScreensFreeArea();
  void tabsThroughEveryControlShowingTheFocus_data();
  void tabsThroughEveryControlShowingTheFocus();
  void keepsTheListInViewWhileBusy_data();
  void keepsTheListInViewWhileBusy();
  void asksBeforeDiscardingAModifiedAlbum_data();
  void asksBeforeDiscardingAModifiedAlbum();
  void showsTheWarningBandForAnAlbumWithAMissingPhotograph();
  void findsMissingPhotographsInAChosenFolder();
  void savesAsWhenTheFileNameIsBlank();
  void keepsEveryFileAndTheChangesWhenSavingFails_data();
  void keepsEveryFileAndTheChangesWhenSavingFails();
  void replacesAnAlbumFileOnlyWhenTheUserSaysSo();
  void neverWritesAFileThatFailedToOpen_data();
  void neverWritesAFileThatFailedToOpen();
  void undoesEveryAlbumChangeBackToTheSavedState_data();
  void undoesEveryAlbumChangeBackToTheSavedState();
  void undoesWhatWasTypedInOneBoxAsOneStep();
  void cyclesTipsAcrossRuns();
  void remembersWindowStateAcrossRuns();
  void showsAFailureEscapingAnEventHandler();

 private:
  // Replaces the window by a new one started with these command-line arguments, sharing the same
  // store, dialogs and tips file, so a second window acts as the next run of the program.
  void makeWindow(const QStringList& arguments = {});
  template <typename T>
  T* control(const char* name) {
    // Looks a child up by object name and type; a missing name stops the whole run with qFatal,
    // since every later step would act on null.
    T* found = Window->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no control named %s", name);
    return found;
  }
  QAction* item(const char* name) { return control<QAction>(name); }
  TPhotoListBox* list() { return control<TPhotoListBox>("lstPhotos"); }
  // Writes a JPEG of the given size with an IPTC headline carrying the title, creating any
  // subfolder named in the path, and returns the full path.
  QString photo(const QString& name, const QString& title, int width = 32, int height = 16);
  // Photographs A.jpg, B.jpg and so on, each titled with its letter.
  QStringList photos(int count);
  // Photographs that all have the title "Same", so browsing among them edits nothing.
  QStringList samePhotos(int count);
  // Queues the paths as the answer to the next multi-file dialog, then runs Add Photo, which takes
  // that answer.
  void addPhotos(const QStringList& paths);
  // Writes the album with the core classes alone, not through the window, and returns the album
  // file's path.
  QString saveAlbum(const QStringList& paths, const QString& name = QStringLiteral("a.alb"));
  // Clicks the centre of the row, so Ctrl and Shift selections can be built as a user would.
  void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  QStringList lineTexts();
  QStringList albumTitles();
  QList<int> selectedRows();
  bool startView();
  // Sends a drag-enter and then a drop of these files, both as copies, straight to the list's
  // viewport.
  void drop(const QStringList& paths);
  // An album of the photographs C, A and B (titles and file names), in that order, open in a
  // new window and saved. Before the command "find-missing" B is moved away first.
  void openThreePhotos(const QString& command = {});
  // One album-changing (or not changing) command of the window, by name; see the tables.
  void perform(const QString& command);
  // Title, caption, rotation and file of every photograph of the open album.
  QStringList albumState();

  // Every field is rebuilt for each test by init and torn down by cleanup, so no test sees
  // another's files, settings or window.
  std::unique_ptr<QTemporaryDir> Dir;
  std::unique_ptr<TScriptedDialogs> Dialogs;
  std::shared_ptr<TSettingsStore> Store;
  std::unique_ptr<TfrmFotoloom> Window;
  // Tips file of the test; cyclesTipsAcrossRuns rewrites it between runs.
  QString TipsPath;
};

// Order matters: the dialogs are set on the application and the tips file is written before
// makeWindow builds the window that uses them.
void AMainWindow::init() {
  Dir = std::make_unique<QTemporaryDir>();
  Dialogs = std::make_unique<TScriptedDialogs>();
  // From here on the window's dialogs are answered by the scripted ones, and cleanup checks their
  // Unexpected list.
  static_cast<TFotoloomApplication*>(QCoreApplication::instance())->SetDialogs(Dialogs.get());
  Store = TSettingsStore::Open(Dir->filePath(QStringLiteral("settings.ini")));
  TipsPath = Dir->filePath(QStringLiteral("tips.ini"));
  // Three tips in INI form with CRLF line ends; cyclesTipsAcrossRuns relies on their order, zero,
  // one, two.
  WriteBytes(TipsPath,
             "[Info]\r\nCount=3\r\n[Tips]\r\nTip0=Tip zero\r\nTip1=Tip one\r\n"
             "Tip2=Tip two\r\n");
  makeWindow();
}

void AMainWindow::cleanup() {
  // Any dialog that had no scripted answer fails the test here; a test that has destroyed its
  // window skips this check.
  if (Window) QCOMPARE(Dialogs->Unexpected, QStringList());
  // Torn down in the reverse of init: the window before the store it writes into, and the
  // application's pointer cleared before the dialogs it points at are freed.
  Window.reset();
  Store.reset();
  static_cast<TFotoloomApplication*>(QCoreApplication::instance())->SetDialogs(nullptr);
  Dialogs.reset();
  Dir.reset();
}

void AMainWindow::makeWindow(const QStringList& arguments) {
  // The old window is destroyed before the new one is built, so only one window exists at a time.
  Window.reset();
  TfrmFotoloomSetup setup;
  setup.Dialogs = Dialogs.get();
  setup.Store = Store;
  setup.TipsPath = TipsPath;
  setup.Arguments = arguments;
  Window = std::make_unique<TfrmFotoloom>(setup);
  Window->show();
  // Waiting for exposure makes later clicks, focus and geometry checks act on a mapped window.
  QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
  // The file named on the command line is opened once the window is shown.
  QCoreApplication::processEvents();
}

QString AMainWindow::photo(const QString& name, const QString& title, int width, int height) {
  const QString path = Dir->filePath(name);
  // mkpath creates subfolders named in the path, as in "import/x.jpg".
  QDir().mkpath(QFileInfo(path).absolutePath());
  FixtureMetadata metadata;
  metadata.HasIptc = true;
  // The line texts the tests expect are these headlines, so an empty title leaves the line to show
  // the file's base name.
  metadata.Headline = title.toUtf8();
  WriteFixtureJpeg(path, metadata, width, height);
  return path;
}

QStringList AMainWindow::photos(int count) {
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    // u'A' + i gives A, B, C and so on, so count must stay within the alphabet.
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
  // Appended before the command runs, because the command's file dialog takes the next queued
  // answer.
  Dialogs->FilesAnswers << paths;
  item("itmAddPhoto")->trigger();
}

// An album file of the given photographs, saved by the core.
QString AMainWindow::saveAlbum(const QStringList& paths, const QString& name) {
  TAlbum album;
  for (const QString& path : paths) album.AddPhotograph(path);
  // Save writes to FileName, so the name is set first.
  album.FileName = Dir->filePath(name);
  album.Save();
  return album.FileName;
}

void AMainWindow::clickRow(int row, Qt::KeyboardModifiers modifiers) {
  // visualItemRect is in viewport coordinates, which is why the click goes to the viewport and not
  // to the list itself.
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
  // DisplayTitle is compared rather than Title, so photographs without a title still show in the
  // order checks.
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
  // The start view means both conditions: the start panel shown and the photo-edit panel hidden.
  return control<QWidget>("pnlStart")->isVisible() &&
         !control<QWidget>("pnlPhotoEdit")->isVisible();
}

void AMainWindow::drop(const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  // The test requires the enter to be accepted before it sends the drop.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list()->viewport(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list()->viewport(), &dropped);
}

void AMainWindow::openThreePhotos(const QString& command) {
  const QStringList paths = photos(3);
  // Saved out of order, C, A, B, so that sorting and reversing both change the album.
  const QString album = saveAlbum({paths[2], paths[0], paths[1]});
  if (command == QLatin1String("find-missing")) {
    QDir().mkpath(Dir->filePath(QStringLiteral("moved")));
    // B is moved, not deleted, so Find Missing Photos can later find it in the "moved" folder.
    QVERIFY(QFile::rename(paths[1], Dir->filePath(QStringLiteral("moved/B.jpg"))));
  }
  makeWindow({album});
  // Only the first two lines are compared, because B shows as missing when the find-missing row
  // has moved it.
  QCOMPARE(lineTexts().mid(0, 2), QStringList({"C", "A"}));
  // Opening must leave the album saved, so every later change is the command's own.
  QVERIFY(Window->Album().Saved());
}

void AMainWindow::perform(const QString& command) {
  // Fetched once for the commands that type in or leave the title box.
  auto* title = control<QLineEdit>("edtTitle");
  if (command == QLatin1String("add")) {
    addPhotos({photo(QStringLiteral("new.jpg"), QStringLiteral("New"))});
  } else if (command == QLatin1String("import")) {
    photo(QStringLiteral("import/x.jpg"), QStringLiteral("X"));
    Dialogs->FolderAnswers << Dir->filePath(QStringLiteral("import"));
    item("itmAddFolderOfPhotos")->trigger();
  } else if (command == QLatin1String("drop")) {
    drop({photo(QStringLiteral("dropped.jpg"), QStringLiteral("Dropped"))});
  } else if (command == QLatin1String("drop-other")) {
    WriteBytes(Dir->filePath(QStringLiteral("notes.txt")), "notes");
    drop({Dir->filePath(QStringLiteral("notes.txt"))});
  } else if (command == QLatin1String("remove")) {
    // Row 1 is selected so Remove has a line to remove and Move Up has a line above it.
    clickRow(1);
    item("itmRemovePhoto")->trigger();
  } else if (command == QLatin1String("move-up")) {
    clickRow(1);
    QTest::mouseClick(control<QToolButton>("btnMovePhotoUp"), Qt::LeftButton);
  } else if (command == QLatin1String("move-up-top")) {
    // Row 0 cannot move up, so this command must leave the album saved.
    clickRow(0);
    QTest::mouseClick(control<QToolButton>("btnMovePhotoUp"), Qt::LeftButton);
  } else if (command == QLatin1String("sort-title")) {
    control<QAction>("popitmSortByTitle")->trigger();
  } else if (command == QLatin1String("sort-filename")) {
    item("itmSortByFilename")->trigger();
  } else if (command == QLatin1String("reverse")) {
    item("itmReversePhotoOrder")->trigger();
  } else if (command == QLatin1String("rotate")) {
    item("itmRotateRight")->trigger();
  } else if (command == QLatin1String("find-missing")) {
    // "[?] " marks a photograph whose file is missing; once found in the chosen folder the mark
    // goes.
    QCOMPARE(list()->item(2)->text(), QStringLiteral("[?] B"));
    Dialogs->FolderAnswers << Dir->filePath(QStringLiteral("moved"));
    control<QPushButton>("btnMissingPhotos")->click();
    QCOMPARE(list()->item(2)->text(), QStringLiteral("B"));
  } else if (command == QLatin1String("find-missing-cancelled")) {
    // The folder dialog answers with an empty path, so no folder is searched and the album must
    // stay saved.
    Dialogs->FolderAnswers << QString();
    control<QPushButton>("btnMissingPhotos")->click();
  } else if (command == QLatin1String("locate")) {
    Dialogs->FileAnswers << photo(QStringLiteral("other.jpg"), QStringLiteral("Other"));
    control<QPushButton>("btnLocate")->click();
  } else if (command == QLatin1String("locate-same")) {
    // Choosing the photograph's own file again must not count as a change.
    Dialogs->FileAnswers << Window->Album().Photographs[0].FileName();
    control<QPushButton>("btnLocate")->click();
  } else if (command == QLatin1String("type-title")) {
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("!"));
    // The current photograph after opening is C, and its line text follows the title while it is
    // typed.
    QCOMPARE(list()->item(0)->text(), QStringLiteral("C!"));
  } else if (command == QLatin1String("type-caption")) {
    auto* caption = control<QPlainTextEdit>("mmoCaption");
    caption->setFocus();
    QTest::keyClicks(caption, QStringLiteral("x"));
    QTest::keyClick(caption, Qt::Key_Return);
    QTest::keyClicks(caption, QStringLiteral("y"));
    // Return in the caption box is kept in the caption as CR LF.
    QCOMPARE(Window->Album().Photographs[0].Caption, QStringLiteral("x\r\ny"));
  } else if (command == QLatin1String("browse")) {
    // From C, two Next steps pass A and reach B, only changing which photograph is shown.
    item("itmNextPhoto")->trigger();
    item("itmNextPhoto")->trigger();
    QCOMPARE(title->text(), QStringLiteral("B"));
  } else if (command == QLatin1String("leave-boxes")) {
    // Focus moves through both boxes and away without typing; leaving them must not mark the album
    // changed.
    title->setFocus();
    control<QPlainTextEdit>("mmoCaption")->setFocus();
    list()->setFocus();
  } else if (command == QLatin1String("menu-and-other-window")) {
    title->setFocus();
    // Focus losses for a popup menu and then for another window are sent straight to the box as
    // events; neither may count as an edit.
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
      QFocusEvent focusOut(QEvent::FocusOut, reason);
      QApplication::sendEvent(title, &focusOut);
    }
  } else if (command == QLatin1String("save-after-typing")) {
    // Typing then Save: the typed title must be part of what is saved, so the album ends saved.
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("!"));
    item("itmSave")->trigger();
  } else {
    // A command name that the tables use but this chain does not know fails the test instead of
    // silently doing nothing.
    QFAIL(qPrintable(QStringLiteral("no command ") + command));
  }
}

QStringList AMainWindow::albumState() {
  QStringList state;
  for (const auto& photograph : Window->Album().Photographs) {
    // Joined with '|' so one string compares all of a photograph's state, file included, between
    // steps.
    state << QStringList{photograph->Title, photograph->Caption,
                         RotationToText(photograph->Rotation), photograph->FileName()}
                 .join(u'|');
  }
  return state;
}

// ----- start-up -----

void AMainWindow::startsEmptyInTheStartViewWithTheFirstTip() {
  QCOMPARE(Window->windowTitle(), QStringLiteral("Fotoloom"));
  QVERIFY(startView());
  QVERIFY(!control<QWidget>("pnlError")->isVisible());
  // With no photographs, every command that acts on a line is disabled.
  for (const char* name :
       {"itmRemovePhoto", "itmMovePhotoUp", "itmMovePhotoDown", "itmNextPhoto", "itmPreviousPhoto"})
    QVERIFY2(!item(name)->isEnabled(), name);
  QVERIFY(item("itmAddPhoto")->isEnabled());
  // The menu text carries its shortcut after a tab.
  QCOMPARE(item("itmAddPhoto")->text(), QStringLiteral("&Add Photo...\tIns"));
  QCOMPARE(item("itmRemovePhoto")->text(), QStringLiteral("&Remove Photo\tDel"));
  // The first tip of the tips file, since this store has never recorded a tip.
  QCOMPARE(control<QLabel>("lblTip")->text(), QStringLiteral("Tip zero"));
  QVERIFY(Window->Album().Saved());
  QCOMPARE(Window->Album().Photographs.Count(), 0);
  // The application icon is compiled in.
  QVERIFY(!QIcon(QStringLiteral(":/icons/fotoloom.svg")).pixmap(32, 32).isNull());
}

void AMainWindow::ignoresAFirstArgumentThatIsNoFile() {
  // A file named on the command line that does not exist is passed over without an error and
  // leaves the album unnamed.
  makeWindow({Dir->filePath(QStringLiteral("absent.alb"))});
  QVERIFY(startView());
  QVERIFY(Dialogs->Errors.isEmpty());
  QVERIFY(Window->Album().FileName.isEmpty());

  // Only the first argument is opened; the second is not treated as a file.
  makeWindow({saveAlbum(photos(2)), QStringLiteral("ignored")});
  QCOMPARE(lineTexts(), QStringList({"A", "B"}));
  QVERIFY(!startView());
}

void AMainWindow::opensTheFirstArgumentOnlyOnceTheWindowIsShown() {
  // A picture that is no album: the message must come after the window, and be readable.
  const QString picture = Dir->filePath(QStringLiteral("picture.alb"));
  // Twenty bytes that are no album file; the window must say so in a message with only printable
  // characters.
  WriteBytes(picture, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
  // Built by hand and not shown yet, so the test can check that nothing is opened before the
  // window appears.
  Window.reset();
  TfrmFotoloomSetup setup;
  setup.Dialogs = Dialogs.get();
  setup.Store = Store;
  setup.Arguments = {picture};
  Window = std::make_unique<TfrmFotoloom>(setup);
  // Events processed before show must not yet open the file.
  QCoreApplication::processEvents();
  QVERIFY(Dialogs->Errors.isEmpty());
  Window->show();
  QVERIFY(Dialogs->Errors.isEmpty());
  // QTRY_COMPARE waits, since the error only comes some time after show.
  QTRY_COMPARE(Dialogs->Errors.size(), 1);
  const QString message = Dialogs->Errors.first();
  QVERIFY2(message.contains(QStringLiteral("is not an album file")), qPrintable(message));
  // Every character must print, so raw bytes of the file never reach the message.
  for (const QChar c : message)
    QVERIFY2(c.isPrint() && c != QChar::ReplacementCharacter, qPrintable(message));
  QVERIFY(startView());
  // A file that failed to open is not the album's: Save must not write over it.
  QVERIFY(Window->Album().FileName.isEmpty());
}

// ----- Move Up and Move Down -----

void AMainWindow::movesSelectedLines_data() {
  // Rows clicked, the first plainly and the rest with Ctrl; the focus row is then made current;
  // the button pressed and the expected order, selection and command states follow.
  QTest::addColumn<QList<int>>("selection");
  QTest::addColumn<int>("focus");
  QTest::addColumn<bool>("up");
  QTest::addColumn<QStringList>("order");
  QTest::addColumn<QList<int>>("selectedAfter");
  QTest::addColumn<bool>("upEnabled");
  QTest::addColumn<bool>("downEnabled");

  // Rows 0 and 2 (A, C) go up: A is already at the top, C passes B, giving A C B D E with rows 0
  // and 1 selected.
  QTest::newRow("up with lines 0 and 2: line 2 moves past the unselected line 1")
      << QList<int>{0, 2} << 2 << true << QStringList{"A", "C", "B", "D", "E"} << QList<int>{0, 1}
      << false << true;
  // A selected run at the top stays where it is as a whole.
  QTest::newRow("up with lines 0 and 1: nothing moves and up is disabled")
      << QList<int>{0, 1} << 1 << true << QStringList{"A", "B", "C", "D", "E"} << QList<int>{0, 1}
      << false << true;
  // Rows 1 and 2 (B, C) go down together past D, giving A D B C E with rows 2 and 3 selected.
  QTest::newRow("down with lines 1 and 2 of five: the run moves as a whole")
      << QList<int>{1, 2} << 1 << false << QStringList{"A", "D", "B", "C", "E"} << QList<int>{2, 3}
      << true << true;
  QTest::newRow("down with the last line: nothing moves and down is disabled")
      << QList<int>{4} << 4 << false << QStringList{"A", "B", "C", "D", "E"} << QList<int>{4}
      << true << false;
  // Rows 1 and 3 (B, D) each go up one, giving B A D C E with rows 0 and 2 selected.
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
  // NoUpdate makes the focus row current without touching the selection the clicks built.
  if (list()->currentRow() != focus) {
    list()->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
  }
  // Address of the focused photograph, so the test can check it is still current after it moves.
  const TPhotograph* focused = &Window->Album().Photographs[focus];
  const QString titleShown = control<QLineEdit>("edtTitle")->text();

  QTest::mouseClick(control<QToolButton>(up ? "btnMovePhotoUp" : "btnMovePhotoDown"),
                    Qt::LeftButton);

  QCOMPARE(lineTexts(), order);
  QCOMPARE(albumTitles(), order);
  QCOMPARE(selectedRows(), selectedAfter);
  QCOMPARE(item("itmMovePhotoUp")->isEnabled(), upEnabled);
  QCOMPARE(item("itmMovePhotoDown")->isEnabled(), downEnabled);
  // The current row must follow the focused photograph to its new place.
  QCOMPARE(&Window->Album().Photographs[list()->currentRow()], focused);
  // The title box still shows the same photograph, so a move never switches the photograph shown.
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), titleShown);
  // Only a move that moves something changes the album.
  QCOMPARE(Window->Album().Saved(), order == QStringList({"A", "B", "C", "D", "E"}));
}

// ----- browsing and clicks -----

void AMainWindow::movesASingleSelectionWithNextAndPrevious() {
  addPhotos(photos(3));
  // After Add, the last added line is current and the only one selected.
  QCOMPARE(list()->currentRow(), 2);
  QCOMPARE(selectedRows(), QList<int>({2}));

  // Next wraps from the last line to the first.
  item("itmNextPhoto")->trigger();
  QCOMPARE(list()->currentRow(), 0);
  QCOMPARE(selectedRows(), QList<int>({0}));
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), QStringLiteral("A"));
  // Previous wraps from the first line back to the last.
  item("itmPreviousPhoto")->trigger();
  QCOMPARE(list()->currentRow(), 2);
  QCOMPARE(selectedRows(), QList<int>({2}));
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), QStringLiteral("C"));
  item("itmPreviousPhoto")->trigger();
  // From C, Previous gives B at row 1, which has a line above it, so Move Up is enabled.
  QCOMPARE(selectedRows(), QList<int>({1}));
  QVERIFY(item("itmMovePhotoUp")->isEnabled());

  // Line 1 clicked, a caption typed, Next twice, Remove: only the line shown goes.
  clickRow(0);
  // The caption is typed while A, row 0, is shown; two Next steps reach C, so Remove takes C and A
  // keeps the typed caption.
  auto* caption = control<QPlainTextEdit>("mmoCaption");
  caption->setFocus();
  QTest::keyClicks(caption, QStringLiteral("typed"));
  item("itmNextPhoto")->trigger();
  item("itmNextPhoto")->trigger();
  item("itmRemovePhoto")->trigger();
  QCOMPARE(lineTexts(), QStringList({"A", "B"}));
  QCOMPARE(Window->Album().Photographs[0].Caption, QStringLiteral("typed"));
}

void AMainWindow::showsAPhotographUnselectedAfterACtrlClick() {
  addPhotos(photos(3));
  clickRow(0);
  clickRow(1, Qt::ControlModifier);
  QCOMPARE(selectedRows(), QList<int>({0, 1}));
  // A Ctrl-click on a selected line deselects it, yet it becomes current and its photograph is
  // shown.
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
  // One title for all three, so selecting across them edits nothing and the later check on Saved
  // holds.
  makeWindow({saveAlbum(samePhotos(3))});
  clickRow(0);
  // Shift-click from row 0 selects the run 0 to 2.
  clickRow(2, Qt::ShiftModifier);
  QCOMPARE(selectedRows(), QList<int>({0, 1, 2}));

  // Delete acts only while the photo list has the focus.
  control<QLineEdit>("edtTitle")->setFocus();
  // Delete typed in the title box must not remove lines.
  QTest::keyClick(control<QLineEdit>("edtTitle"), Qt::Key_Delete);
  QCOMPARE(list()->count(), 3);

  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_Delete);
  QCOMPARE(list()->count(), 0);
  QCOMPARE(Window->Album().Photographs.Count(), 0);
  QVERIFY(startView());
  QVERIFY(control<QLabel>("lblTip")->isVisible());
  for (const char* name :
       {"itmRemovePhoto", "itmMovePhotoUp", "itmMovePhotoDown", "itmNextPhoto", "itmPreviousPhoto"})
    QVERIFY2(!item(name)->isEnabled(), name);
  // Removing every line is still a change, and removing asks no question.
  QVERIFY(!Window->Album().Saved());
  QVERIFY(Dialogs->Questions.isEmpty());
}

// ----- Drop -----

void AMainWindow::takesOnlyJpegFilesFromADrop_data() {
  // The dropped names are files in the test folder; most are never created, and "folder.jpg.d" is
  // made a folder below.
  QTest::addColumn<int>("photosBefore");
  QTest::addColumn<QStringList>("dropped");
  QTest::addColumn<QStringList>("linesAfter");
  QTest::addColumn<bool>("modified");

  // None of these is taken as a JPEG, the folder included, so nothing is added and the last
  // existing line becomes current.
  QTest::newRow("non-JPEG files on a list with photographs: the last line is shown")
      << 2 << QStringList{"notes.txt", "old.alb", "folder.jpg.d", "picture.png"}
      << QStringList{"A", "B"} << false;
  QTest::newRow("non-JPEG files on an empty list: nothing happens")
      << 0 << QStringList{"notes.txt", "old.alb"} << QStringList{} << false;
  // Names never created but ending in .jpg, .jpeg or .jpe in any case are added in drop order and
  // shown missing with "[?] "; the .gif is skipped.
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
    // The last line becomes current and stays selected after a drop.
    QCOMPARE(list()->currentRow(), linesAfter.size() - 1);
    QVERIFY(selectedRows().contains(linesAfter.size() - 1));
    QVERIFY(!startView());
  }
}

void AMainWindow::takesDropsAsCopiesNeverAsMoves_data() {
  // Actions the source offers, modifier keys held during the drag, and the action each event must
  // be accepted with.
  QTest::addColumn<int>("actions");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("taken");  // the action the source is told, or IgnoreAction

  // With copy offered, a proposed move is taken as a copy.
  QTest::newRow("copy or move, proposed as a move (Shift): taken as a copy")
      << int(Qt::CopyAction | Qt::MoveAction) << int(Qt::ShiftModifier) << int(Qt::CopyAction);
  QTest::newRow("copy or move, proposed as a copy")
      << int(Qt::CopyAction | Qt::MoveAction) << int(Qt::NoModifier) << int(Qt::CopyAction);
  // With no copy offered, a link is taken rather than a move.
  QTest::newRow("move or link, proposed as a move: taken as a link")
      << int(Qt::MoveAction | Qt::LinkAction) << int(Qt::ShiftModifier) << int(Qt::LinkAction);
  QTest::newRow("every action, proposed as a link (Ctrl+Shift): a link")
      << int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
      << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::LinkAction);
  // A drag that offers only a move is refused, and nothing is added.
  QTest::newRow("a move and nothing else: refused")
      << int(Qt::MoveAction) << int(Qt::NoModifier) << int(Qt::IgnoreAction);
}

void AMainWindow::takesDropsAsCopiesNeverAsMoves() {
  QFETCH(int, actions);
  QFETCH(int, modifiers);
  QFETCH(int, taken);

  const QString path = photo(QStringLiteral("dragged.jpg"), QStringLiteral("Dragged"));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  const auto possible = Qt::DropActions(actions);
  const auto keys = Qt::KeyboardModifiers(modifiers);
  QDragEnterEvent enter(QPoint(5, 5), possible, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(list()->viewport(), &enter);
  // Enter, move and drop are sent in turn, and all three must be accepted with the same action.
  QDragMoveEvent move(QPoint(6, 6), possible, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(list()->viewport(), &move);
  QDropEvent dropped(QPointF(6, 6), possible, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(list()->viewport(), &dropped);

  for (const QDropEvent* event :
       {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &dropped}) {
    QCOMPARE(event->isAccepted(), taken != Qt::IgnoreAction);
    if (event->isAccepted()) QCOMPARE(int(event->dropAction()), taken);
  }
  // Only an accepted drag adds the photograph.
  QCOMPARE(lineTexts(), taken != Qt::IgnoreAction ? QStringList{"Dragged"} : QStringList{});
  // The dragged file stays where it was in every case.
  QVERIFY(FileExists(path));
}

// ----- Import Folder -----

void AMainWindow::importsAFolderInPatternOrderWithoutJpeFiles() {
  // Written out of alphabetical order and in mixed case; the .jpe file and the one in a subfolder
  // must not be added.
  photo(QStringLiteral("import/b.jpeg"), {});
  photo(QStringLiteral("import/a.JPG"), {});
  photo(QStringLiteral("import/c.jpe"), {});
  photo(QStringLiteral("import/sub/d.jpg"), {});
  Dialogs->FolderAnswers << Dir->filePath(QStringLiteral("import"));
  item("itmAddFolderOfPhotos")->trigger();

  QCOMPARE(Dialogs->FolderTitles,
           QStringList{"Select a folder containing photos that you'd like to add."});
  // a comes before b although b was written first; untitled photographs show their file's base
  // name.
  QCOMPARE(lineTexts(), QStringList({"a", "b"}));
  // The last imported line becomes current.
  QCOMPARE(list()->currentRow(), 1);
  QVERIFY(!Window->Album().Saved());
  QVERIFY(!startView());
  QVERIFY(item("itmRemovePhoto")->isEnabled());
  QVERIFY(list()->isVisible());  // the busy state has ended
  // The main panel, disabled while busy, must be enabled again.
  QVERIFY(Window->findChild<QWidget*>(QStringLiteral("pnlMain"))->isEnabled());
}

void AMainWindow::saysWhenAFolderHoldsNoPhotos() {
  const QString folder = Dir->filePath(QStringLiteral("empty"));
  QDir().mkpath(folder);
  // A folder holding only a .jpe file counts as holding no photographs for an import.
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

  // The other two are added all the same, and one error names what could not be added.
  QCOMPARE(lineTexts(), QStringList({"a", "c"}));
  QVERIFY(!startView());
  QVERIFY(item("itmRemovePhoto")->isEnabled());
  QCOMPARE(Dialogs->Errors.size(), 1);
  QVERIFY(Dialogs->Errors[0].startsWith(QStringLiteral("Cannot add photograph")));
}

void AMainWindow::namesAddedFilesThatCannotBeGenerated() {
  // A text file and an empty file, both with JPEG extensions, beside one true photograph.
  const QString good = photo(QStringLiteral("good.jpg"), QStringLiteral("Good"));
  const QString text = Dir->filePath(QStringLiteral("notes.jpg"));
  const QString empty = Dir->filePath(QStringLiteral("empty.jpeg"));
  WriteBytes(text, "not a photograph");
  WriteBytes(empty, "");
  addPhotos({good, text, empty});
  // They are still added, titled from their file names.
  QCOMPARE(lineTexts(), QStringList({"Good", "notes", "empty"}));
  // One message lists every file that is not a JPEG, with their count.
  QCOMPARE(Dialogs->Messages,
           QStringList{QStringLiteral("These 2 files are added all the same, but the album cannot "
                                      "be generated until they are replaced:\n\"%1\" is not a "
                                      "JPEG file.\n\"%2\" is not a JPEG file.")
                           .arg(text, empty)});

  // One file, by a drop: the sentence the command line prints.
  Dialogs->Messages.clear();
  // The same file dropped alone gets the one-file sentence, and is added a second time.
  drop({text});
  QCOMPARE(Dialogs->Messages,
           QStringList{QStringLiteral("\"%1\" is not a JPEG file. It is added all the same, but "
                                      "the album cannot be generated until it is replaced.")
                           .arg(text)});
  // notes.jpg is now in the list twice, so four lines.
  QCOMPARE(list()->count(), 4);
  QVERIFY(Dialogs->Errors.isEmpty());
}

// ----- Rotate -----

void AMainWindow::rotatesOnlyTheCurrentPhotograph() {
  // Two wide photographs of one title; a quarter turn makes the preview taller than wide.
  makeWindow({saveAlbum({photo(QStringLiteral("wide1.jpg"), QStringLiteral("Same"), 64, 32),
                         photo(QStringLiteral("wide2.jpg"), QStringLiteral("Same"), 64, 32)})});
  clickRow(0);
  clickRow(1, Qt::ControlModifier);
  auto* preview = control<TPhotoPreview>("imgPhotoPreview");
  // The preview is decoded on its own thread and shown when it is ready.
  const auto settled = [&] { return QTest::qWaitFor([&] { return !Window->PreviewPending(); }); };
  // Standing means the preview is taller than wide, which holds only after a quarter turn of the
  // wide photographs.
  const auto standing = [&] { return preview->Image().height() > preview->Image().width(); };
  QVERIFY(settled());
  QVERIFY(!standing());

  // Row 1 is current after the Ctrl-click, so each command turns photograph 1 only.
  const auto rotate = [&](const char* popupItem) {
    control<QAction>(popupItem)->trigger();
    return Window->Album().Photographs[1].Rotation;
  };
  // Turns add up: Left, then Left again gives UpsideDown, Right brings it back to Left, and
  // UpsideDown from Left gives Right, while photograph 0 stays None.
  QCOMPARE(rotate("popitmRotateLeft"), TRotation::Left);
  QVERIFY(settled());
  QVERIFY(standing());
  QCOMPARE(rotate("itmRotateLeft"), TRotation::UpsideDown);
  QVERIFY(settled());
  QVERIFY(!standing());
  QCOMPARE(rotate("popitmRotateRight"), TRotation::Left);
  QCOMPARE(Window->Album().Photographs[0].Rotation, TRotation::None);
  QCOMPARE(rotate("popitmRotateUpsideDown"), TRotation::Right);
  QVERIFY(!Window->Album().Saved());
}

// ----- layout -----

void AMainWindow::drawsTheToolButtonsOneSize() {
  // All tool buttons of the main tool bar, including those no action drives.
  const QList<QToolButton*> buttons = control<QToolBar>("tbMain")->findChildren<QToolButton*>();
  QStringList names;
  QSize size;
  for (QToolButton* button : buttons) {
    // Hidden buttons and buttons without an action are left out of the check.
    if (!button->isVisible() || button->defaultAction() == nullptr) continue;
    names << button->objectName();
    // The first button's size is the one every other button must match.
    if (!size.isValid()) size = button->size();
    QCOMPARE(button->size(), size);
    const QPixmap icon = button->icon().pixmap(button->iconSize());
    // The drawn pixmap must fill the icon size in device-independent pixels.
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
  // An icon that already has a larger size is returned unchanged, as its cacheKey shows.
  QCOMPARE(FullSizedIcon(fits, 24).cacheKey(), fits.cacheKey());
}

void AMainWindow::keepsEveryTextWholeAtTheSmallestSize_data() {
  QTest::addColumn<bool>("editView");
  QTest::newRow("start view") << false;
  QTest::newRow("edit view with the missing-photographs warning") << true;
}

void AMainWindow::keepsEveryTextWholeAtTheSmallestSize() {
  QFETCH(bool, editView);
  // Deleting the second photograph of the album brings up the warning band in the edit view.
  if (editView) {
    const QStringList paths = photos(2);
    const QString album = saveAlbum(paths);
    QFile::remove(paths[1]);
    makeWindow({album});
    QVERIFY(control<QWidget>("pnlError")->isVisible());
  }
  // A size below the minimum is raised to it, and that minimum must be narrower than the design
  // width.
  Window->resize(100, 100);
  QTRY_COMPARE(Window->size(), Window->minimumSize());
  QVERIFY(Window->width() < TfrmFotoloom::DesignClientSize().width());
  // A short wait lets the layouts settle at the new size before the labels are measured.
  QTest::qWait(20);
  int checked = 0;
  for (QLabel* label : Window->findChildren<QLabel*>()) {
    // The tip is cut at the height of its box by design.
    if (!label->isVisible() || label->text().isEmpty() || label->objectName() == "lblTip") continue;
    ++checked;
    // A wrapped label needs its height for the width it has; any other label needs its full hint
    // width.
    if (label->wordWrap())
      QVERIFY2(
          label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height(),
          qPrintable(label->objectName()));
    else
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
  }
  // More than eight labels must be checked, so the loop cannot pass by checking nothing.
  QVERIFY(checked > 8);
  // No tool button goes behind the tool bar's overflow arrow.
  int buttons = 0;
  for (QToolButton* button : control<QToolBar>("tbMain")->findChildren<QToolButton*>())
    if (button->defaultAction() != nullptr && button->isVisible()) ++buttons;
  // All six action buttons of the tool bar stay visible at the smallest size.
  QCOMPARE(buttons, 6);
}

void AMainWindow::fitsTheFirstWindowIntoTheScreensFreeArea() {
  // The offscreen screen is smaller than the design size with its menu and tool bars.
  const QRect available = Window->screen()->availableGeometry();
  QTRY_VERIFY(available.contains(Window->frameGeometry()));
  // The frame must be centred in the free area to within one pixel on both axes.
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
  // Stops in the side bar, the same in both views.
  const QStringList sideBar = {"lnkAddPhotos",   "lnkRemovePhotos", "lnkSortPhotos",
                               "lnkRotatePhoto", "lnkGenerate",     "lstPhotos",
                               "btnMovePhotoUp", "btnMovePhotoDown"};
  QStringList start = {"lnkStartAddPhotos", "lnkStartOpenAlbum", "lnkStartHelp"};
  // The web links are there only in a build that names the product's web site.
  if (!ProductAddresses().WebSite.isEmpty())
    start << "lnkStartSupportForums"
          << "lnkStartCheckForNewerVersion";
  // The start view's round ends at the link to the next tip.
  QTest::newRow("start view") << false << sideBar + start + QStringList{"lblNextTip"};
  QTest::newRow("edit view") << true << sideBar + QStringList{"edtTitle", "mmoCaption"};
}

void AMainWindow::tabsThroughEveryControlShowingTheFocus() {
  QFETCH(bool, editView);
  QFETCH(QStringList, stops);
  if (editView) makeWindow({saveAlbum(photos(2))});
  // The window is made active so Tab moves the focus and the focus is drawn.
  QApplication::setActiveWindow(Window.get());
  QVERIFY(QTest::qWaitForWindowActive(Window.get()));
  list()->setFocus();
  // Each link as it looks without the focus.
  QHash<QString, QImage> unfocused;
  // A picture of every link without the focus, to compare with its focused look.
  for (TLinkLabel* link : Window->findChildren<TLinkLabel*>())
    unfocused[link->objectName()] = link->grab().toImage();

  // The round starts at the first side-bar link with a Tab focus reason.
  control<QWidget>("lnkAddPhotos")->setFocus(Qt::TabFocusReason);
  QStringList visited;
  for (int i = 0; i < stops.size(); ++i) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    visited << focused->objectName();
    if (auto* link = qobject_cast<TLinkLabel*>(focused))
      QVERIFY2(link->grab().toImage() != unfocused[link->objectName()], qPrintable(visited.last()));
    // Tab is sent to whatever holds the focus, so the round follows the real focus chain.
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  // No stop shows nothing, and the round ends where it began.
  QCOMPARE(visited, stops);
  // One more Tab after the last stop brings the focus back to the first.
  QCOMPARE(QApplication::focusWidget()->objectName(), stops.first());
}

// ----- busy state -----

void AMainWindow::keepsTheListInViewWhileBusy_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("Add Photos") << "add";
  QTest::newRow("Import Folder") << "import";
  // The import folder is created empty for this row, so the command reports that it holds no
  // photographs.
  QTest::newRow("Import Folder of a folder without photographs") << "import-empty";
  QTest::newRow("sort") << "sort";
  QTest::newRow("rotate") << "rotate";
}

void AMainWindow::keepsTheListInViewWhileBusy() {
  QFETCH(QString, command);
  makeWindow({saveAlbum(photos(2))});
  const QString folder = Dir->filePath(QStringLiteral("import"));
  QDir().mkpath(folder);
  // Only the plain import row gets a photograph in the folder.
  if (command == QLatin1String("import")) photo(QStringLiteral("import/x.jpg"), {});

  // Runs while the command lets the change to the busy state be painted.
  bool listShown = false;
  Qt::CursorShape cursor = Qt::ArrowCursor;
  // Fires the first time events are processed, which the test expects to happen during the
  // command, and records what the busy state looks like then.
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
  // The list must stay visible to the window while busy.
  QVERIFY(listShown);
  QCOMPARE(cursor, Qt::WaitCursor);
  // Afterwards, and before any message, the window is itself again.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QVERIFY(control<QWidget>("pnlMain")->isEnabled());
  QVERIFY(control<QWidget>("pnlSideBar")->isEnabled());
  // Only the empty import reports, and only after the busy state has ended.
  QCOMPARE(Dialogs->Messages.size(), command == QLatin1String("import-empty") ? 1 : 0);
}

// ----- modified state -----

void AMainWindow::asksBeforeClosingAfterEveryAlbumChange_data() {
  QTest::addColumn<QString>("command");
  // Whether the command must leave the album unsaved.
  QTest::addColumn<bool>("modified");

  QTest::newRow("Add Photos") << "add" << true;
  QTest::newRow("Import Folder") << "import" << true;
  QTest::newRow("a drop of a photograph") << "drop" << true;
  QTest::newRow("Remove") << "remove" << true;
  QTest::newRow("Move Up") << "move-up" << true;
  QTest::newRow("sorting by title") << "sort-title" << true;
  QTest::newRow("sorting by file name") << "sort-filename" << true;
  QTest::newRow("reversing") << "reverse" << true;
  QTest::newRow("rotating") << "rotate" << true;
  QTest::newRow("Find Missing Photos finding one") << "find-missing" << true;
  QTest::newRow("Choose Another Photo") << "locate" << true;
  QTest::newRow("typing in the title box") << "type-title" << true;
  QTest::newRow("typing in the caption box") << "type-caption" << true;

  // A drop of files that are no photographs adds nothing, so no question follows.
  QTest::newRow("a drop of files that are no photographs") << "drop-other" << false;
  QTest::newRow("Move Up of the first line") << "move-up-top" << false;
  QTest::newRow("Find Missing Photos, cancelled") << "find-missing-cancelled" << false;
  QTest::newRow("Choose Another Photo, the same file") << "locate-same" << false;
  QTest::newRow("browsing between photographs of different titles") << "browse" << false;
  QTest::newRow("leaving the title and caption boxes") << "leave-boxes" << false;
  QTest::newRow("a menu, then another window, taking the focus")
      << "menu-and-other-window" << false;
  // Typing then saving leaves nothing unsaved, so closing asks nothing.
  QTest::newRow("Save after typing") << "save-after-typing" << false;
}

void AMainWindow::asksBeforeClosingAfterEveryAlbumChange() {
  QFETCH(QString, command);
  QFETCH(bool, modified);

  // The command is passed on because the find-missing row needs B moved before the window opens.
  openThreePhotos(command);
  perform(command);
  QCOMPARE(!Window->Album().Saved(), modified);

  // No to the question keeps the window open.
  Dialogs->YesNoAnswers << false;
  Window->close();
  QCOMPARE(Dialogs->Questions,
           modified ? QStringList{kNotSaved.arg(QStringLiteral("quit"))} : QStringList());
  // Unchanged albums close without a question; changed ones stay open after No.
  QCOMPARE(Window->isVisible(), modified);
  // The answer is cleared in case no question took it.
  Dialogs->YesNoAnswers.clear();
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
  // The scripted Yes/No replies, the single question expected or empty for none, and whether the
  // first album is still the one open.
  QTest::newRow("New, No keeps the album") << "new" << true << QList<bool>{false} << create << true;
  QTest::newRow("New, Yes empties it") << "new" << true << QList<bool>{true} << create << false;
  QTest::newRow("New of a saved album asks nothing")
      << "new" << false << QList<bool>{} << QString() << false;
  QTest::newRow("Open, No ends the command")
      << "open" << true << QList<bool>{false} << open << true;
  // Yes, then an empty answer to the open dialog: the album stays.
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
  // For a saved album, Save runs first and its dialog is answered with a new name.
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
    // The open dialog is only answered in rows where it will be reached.
    if (!albumKept || command == QLatin1String("open-cancel"))
      Dialogs->OpenAnswers << (command == QLatin1String("open") ? other : QString());
    // The tool bar's Open action is triggered by its object name.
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
  // Deleting A makes it missing when the album is opened.
  QFile::remove(paths[0]);
  Dialogs->OpenAnswers << album;
  item("itmOpen")->trigger();

  QCOMPARE(lineTexts(), QStringList({"[?] A", "B"}));
  QVERIFY(control<QWidget>("pnlError")->isVisible());
  // QTRY waits for the preview, which decides between the photo panel and its error panel.
  QTRY_VERIFY(control<QWidget>("pnlPhotoError")->isVisible());
  QVERIFY(!control<QWidget>("pnlPhoto")->isVisible());
  QCOMPARE(control<QLabel>("lblPhotoError")->text(),
           QStringLiteral("This photograph could not be found. It may have been moved to a "
                          "different folder or renamed since it was first added to this album."));

  // B exists, so its photo is shown, while the album's warning band stays.
  item("itmNextPhoto")->trigger();
  QVERIFY(control<QWidget>("pnlError")->isVisible());
  QTRY_VERIFY(control<QWidget>("pnlPhoto")->isVisible());
  QVERIFY(!control<QWidget>("pnlPhotoError")->isVisible());

  // A file that is there but is no JPEG gets the other message.
  WriteBytes(paths[1], "not a JPEG");
  // Moving away and back makes the window read B again, now no JPEG.
  item("itmPreviousPhoto")->trigger();
  item("itmNextPhoto")->trigger();
  QTRY_VERIFY(!Window->PreviewPending());
  QCOMPARE(control<QLabel>("lblPhotoError")->text(),
           QStringLiteral("There was an error displaying this photograph. It may be corrupted or "
                          "not a proper JPEG file."));
  // Both faults show in the panel, never as an error dialog.
  QVERIFY(Dialogs->Errors.isEmpty());
}

void AMainWindow::findsMissingPhotographsInAChosenFolder() {
  const QString moved = Dir->filePath(QStringLiteral("moved"));
  // one and two lie in "gone", three outside it.
  const QStringList paths = {photo(QStringLiteral("gone/one.jpg"), QStringLiteral("One")),
                             photo(QStringLiteral("gone/two.jpg"), QStringLiteral("Two")),
                             photo(QStringLiteral("three.jpg"), QStringLiteral("Three"))};
  const QString album = saveAlbum(paths);
  QDir().mkpath(moved);
  // one is moved into the chosen folder and two is deleted.
  QVERIFY(QFile::rename(paths[0], moved + QStringLiteral("/one.jpg")));
  QFile::remove(paths[1]);
  makeWindow({album});
  QCOMPARE(lineTexts(), QStringList({"[?] One", "[?] Two", "Three"}));

  Dialogs->FolderAnswers << moved;
  QTest::mouseClick(control<QWidget>("btnMissingPhotos"), Qt::LeftButton);

  QCOMPARE(Dialogs->FolderTitles,
           QStringList{"Fotoloom will search for your missing photos in the folder you choose."});
  // one is found; two, absent from the chosen folder too, is still missing.
  QCOMPARE(lineTexts(), QStringList({"One", "[?] Two", "Three"}));
  QCOMPARE(Window->Album().Photographs[0].FileName(), moved + QStringLiteral("/one.jpg"));
  // The test also expects two's file name to point into the chosen folder, though no file is
  // there.
  QCOMPARE(Window->Album().Photographs[1].FileName(), moved + QStringLiteral("/two.jpg"));
  QVERIFY(control<QWidget>("pnlError")->isVisible());
  QTRY_VERIFY(control<QWidget>("pnlPhoto")->isVisible());
  QVERIFY(!Window->Album().Saved());
}

// ----- Save, Open failures -----

void AMainWindow::savesAsWhenTheFileNameIsBlank() {
  addPhotos(photos(1));
  // A name of only spaces and tabs counts as none, so Save asks for one.
  Window->Album().FileName = QStringLiteral(" \t ");
  const QString target = Dir->filePath(QStringLiteral("chosen.alb"));
  Dialogs->SaveAnswers << target;
  item("itmSave")->trigger();
  // The save dialog offered album files only.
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
  // The title typed after Save As reached the file by a plain Save.
  QCOMPARE(reread.Photographs[0].Title, QStringLiteral("Renamed"));
}

void AMainWindow::keepsEveryFileAndTheChangesWhenSavingFails_data() {
  // The failure to set up, whether it only fails for a user other than root, the start of the
  // expected error and the expected question.
  QTest::addColumn<QString>("failure");
  QTest::addColumn<bool>("needsNonRoot");
  QTest::addColumn<QString>("error");  // what the message starts with; its path follows
  QTest::addColumn<QString>("question");

  const QString cannotCreate = QStringLiteral("Cannot create file \"");
  QTest::newRow("Save As into a missing folder")
      << "save-as-missing-folder" << false << cannotCreate << QString();
  QTest::newRow("Save As below a file")
      << "save-as-below-a-file" << false << cannotCreate << QString();
  // Saving over a photograph of the album itself is refused with an error.
  QTest::newRow("Save As onto a photograph of the album")
      << "save-as-photograph" << false << QStringLiteral("The album file \"") << QString();
  QTest::newRow("Save As onto a link to a photograph of the album")
      << "save-as-link-to-photograph" << false << QStringLiteral("The album file \"") << QString();
  QTest::newRow("Save As onto a file that is no album")
      << "save-as-other-file" << false << QStringLiteral("The file \"") << QString();
  // No to the replace question gives no error, only the question.
  QTest::newRow("Save As onto another album, answered No")
      << "save-as-album-no" << false << QString()
      << QStringLiteral("The album file \"%1\" already exists. Do you want to replace it?");
  QTest::newRow("Save when the album's folder has gone")
      << "save-folder-gone" << false << cannotCreate << QString();
  QTest::newRow("Save over a read-only album")
      << "save-read-only" << true << cannotCreate << QString();
  QTest::newRow("Save As into a folder that cannot be written")
      << "save-as-unwritable-folder" << true << cannotCreate << QString();
}

void AMainWindow::keepsEveryFileAndTheChangesWhenSavingFails() {
  QFETCH(QString, failure);
  QFETCH(bool, needsNonRoot);
  QFETCH(QString, error);
  QFETCH(QString, question);
  // Root can write read-only files and folders, so those rows would not fail.
  if (needsNonRoot && ::geteuid() == 0) QSKIP("the superuser writes read-only files and folders");

  const QString folder = Dir->filePath(QStringLiteral("albums"));
  QDir().mkpath(folder);
  const QStringList paths = photos(2);
  const QString album = saveAlbum(paths, QStringLiteral("albums/a.alb"));
  const QString other = saveAlbum({paths[0]}, QStringLiteral("other.alb"));
  const QString notes = Dir->filePath(QStringLiteral("notes.txt"));
  WriteBytes(notes, "notes");
  const QString link = Dir->filePath(QStringLiteral("link.alb"));
  // link.alb is a symbolic link to photograph B.
  QVERIFY(QFile::link(paths[1], link));
  const QString locked = Dir->filePath(QStringLiteral("locked"));
  QDir().mkpath(locked);
  makeWindow({album});
  // Typing marks the album changed, so each failed save has something to lose.
  control<QLineEdit>("edtTitle")->setFocus();
  QTest::keyClicks(control<QLineEdit>("edtTitle"), QStringLiteral("!"));

  // An empty target means a plain Save to the album's own name; any other runs Save As.
  QString target;
  if (failure == QLatin1String("save-as-missing-folder")) {
    target = Dir->filePath(QStringLiteral("no/such/folder/x.alb"));
  } else if (failure == QLatin1String("save-as-below-a-file")) {
    target = notes + QStringLiteral("/x.alb");
  } else if (failure == QLatin1String("save-as-photograph")) {
    target = paths[0];
  } else if (failure == QLatin1String("save-as-link-to-photograph")) {
    target = link;
  } else if (failure == QLatin1String("save-as-other-file")) {
    target = notes;
  } else if (failure == QLatin1String("save-as-album-no")) {
    target = other;
    Dialogs->YesNoAnswers << false;
  } else if (failure == QLatin1String("save-folder-gone")) {
    QVERIFY(QDir(folder).removeRecursively());
  } else if (failure == QLatin1String("save-read-only")) {
    QVERIFY(QFile::setPermissions(album, QFile::ReadOwner));
  } else if (failure == QLatin1String("save-as-unwritable-folder")) {
    // Read and search only: the folder can be entered but no file made in it.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    target = locked + QStringLiteral("/x.alb");
  }
  // Checksums of every file under the test folder, to show afterwards that nothing was written.
  const auto before = Checksums(Dir->path());
  if (target.isEmpty()) {
    item("itmSave")->trigger();
  } else {
    Dialogs->SaveAnswers << target;
    item("itmSaveAs")->trigger();
  }
  // Permissions are given back before the checksums and cleanup read and delete.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(album, QFile::ReadOwner | QFile::WriteOwner);

  QCOMPARE(Checksums(Dir->path()), before);
  if (error.isEmpty()) {
    QVERIFY(Dialogs->Errors.isEmpty());
  } else {
    QCOMPARE(Dialogs->Errors.size(), 1);
    // The message starts with the prefix and then the path it failed on, the album's own for a
    // plain Save.
    QVERIFY2(Dialogs->Errors[0].startsWith(error + (target.isEmpty() ? album : target)),
             qPrintable(Dialogs->Errors[0]));
  }
  QCOMPARE(Dialogs->Questions,
           question.isEmpty() ? QStringList() : QStringList{question.arg(target)});
  // The album keeps its name and its unsaved state after the failure.
  QCOMPARE(Window->Album().FileName, album);
  QVERIFY(!Window->Album().Saved());

  // The next close asks, and the window goes on working.
  Dialogs->Questions.clear();
  Dialogs->YesNoAnswers << false;
  Window->close();
  QCOMPARE(Dialogs->Questions, QStringList{kNotSaved.arg(QStringLiteral("quit"))});
  QVERIFY(Window->isVisible());
  // photos(3).mid(2) is C alone, so a third line shows the window still works.
  addPhotos(photos(3).mid(2));
  QCOMPARE(list()->count(), 3);
}

void AMainWindow::replacesAnAlbumFileOnlyWhenTheUserSaysSo() {
  const QStringList paths = photos(2);
  const QString other = saveAlbum({paths[0]}, QStringLiteral("other.alb"));
  addPhotos(paths);
  Dialogs->SaveAnswers << other;
  // Yes to the replace question lets Save As write over the other album.
  Dialogs->YesNoAnswers << true;
  item("itmSaveAs")->trigger();
  QCOMPARE(Dialogs->Questions,
           QStringList{QStringLiteral("The album file \"%1\" already exists. Do you want to "
                                      "replace it?")
                           .arg(other)});
  QVERIFY(Dialogs->Errors.isEmpty());
  // The album takes the new name and is saved there with both photographs.
  QCOMPARE(Window->Album().FileName, other);
  QVERIFY(Window->Album().Saved());
  TAlbum reread;
  reread.FileName = other;
  reread.Load();
  QCOMPARE(reread.Photographs.Count(), 2);
}

void AMainWindow::neverWritesAFileThatFailedToOpen_data() {
  QTest::addColumn<QString>("content");
  QTest::addColumn<QString>("message");
  QTest::newRow("not an album file") << "<nonsense" << QString();
  QTest::newRow("an album cut off in the middle") << "truncated" << QString();
  QTest::newRow("a photograph") << "photograph" << QString();
  QTest::newRow("an empty file") << "empty" << QString();
  // A good album with an invalid rotation put after its last file name, so loading fails after one
  // photograph is read.
  QTest::newRow("a photograph with a bad rotation after a good one")
      << "second-bad" << QStringLiteral("Can't convert to rotation");
}

void AMainWindow::neverWritesAFileThatFailedToOpen() {
  QFETCH(QString, content);
  QFETCH(QString, message);
  // The window first has a named album, so the failed open must also drop that name.
  addPhotos(photos(1));
  Dialogs->SaveAnswers << Dir->filePath(QStringLiteral("first.alb"));
  item("itmSaveAs")->trigger();

  QString path = Dir->filePath(QStringLiteral("broken.alb"));
  if (content == QLatin1String("second-bad") || content == QLatin1String("truncated")) {
    path = saveAlbum(photos(2), QStringLiteral("broken.alb"));
    QByteArray text = ReadWholeFile(path);
    if (content == QLatin1String("truncated")) {
      // Cut at half its length, so the album file ends in the middle.
      text.truncate(text.size() / 2);
    } else {
      const qsizetype last = text.lastIndexOf("</filename>");
      QVERIFY(last > 0);
      // 11 is the length of "</filename>", so the rotation goes right after the last one.
      text.insert(last + 11, "<rotation>sideways</rotation>");
    }
    WriteBytes(path, text);
  } else if (content == QLatin1String("photograph")) {
    WriteBytes(path, ReadWholeFile(photos(1).first()));
  } else if (content == QLatin1String("empty")) {
    WriteBytes(path, "");
  } else {
    // Any other row writes its content as it stands, such as "<nonsense".
    WriteBytes(path, content.toUtf8());
  }
  const auto before = Checksums(Dir->path());
  Dialogs->OpenAnswers << path;
  item("itmOpen")->trigger();

  QCOMPARE(Dialogs->Errors.size(), 1);
  if (!message.isEmpty())
    QVERIFY2(Dialogs->Errors[0].contains(message), qPrintable(Dialogs->Errors[0]));
  // A failed open leaves an empty, unnamed album in the start view, the old one gone too.
  QVERIFY(startView());
  QCOMPARE(list()->count(), 0);
  QCOMPARE(Window->Album().Photographs.Count(), 0);
  QCOMPARE(Window->Album().FileName, QString());
  QVERIFY(!item("itmRemovePhoto")->isEnabled());

  // Save now asks for a name; cancelled, nothing is written.
  const int filters = Dialogs->Filters.size();
  Dialogs->SaveAnswers << QString();
  item("itmSave")->trigger();
  QCOMPARE(Dialogs->Filters.size(), filters + 1);
  QCOMPARE(Checksums(Dir->path()), before);
  // The empty album counts as saved after the cancelled dialog.
  QVERIFY(Window->Album().Saved());
}

// ----- undo and redo -----

void AMainWindow::undoesEveryAlbumChangeBackToTheSavedState_data() {
  QTest::addColumn<QString>("command");
  // The step's name as the Undo and Redo captions show it.
  QTest::addColumn<QString>("step");  // the Edit menu's "&Undo ..." caption

  QTest::newRow("Add Photos") << "add"
                              << "Add Photos";
  QTest::newRow("Import Folder") << "import"
                                 << "Import Folder of Photos";
  QTest::newRow("a drop") << "drop"
                          << "Drop Photos";
  QTest::newRow("Remove") << "remove"
                          << "Remove Photos";
  QTest::newRow("Move Up") << "move-up"
                           << "Move Photos";
  QTest::newRow("sorting by title") << "sort-title"
                                    << "Sort by Title";
  QTest::newRow("reversing") << "reverse"
                             << "Reverse Photo Order";
  QTest::newRow("rotating") << "rotate"
                            << "Rotate Photo";
  QTest::newRow("Find Missing Photos") << "find-missing"
                                       << "Find Missing Photos";
  QTest::newRow("Choose Another Photo") << "locate"
                                        << "Choose Another Photo";
  QTest::newRow("typing a title") << "type-title"
                                  << "Edit Photo Title";
  QTest::newRow("typing a caption over two lines") << "type-caption"
                                                   << "Edit Photo Caption";
}

void AMainWindow::undoesEveryAlbumChangeBackToTheSavedState() {
  QFETCH(QString, command);
  QFETCH(QString, step);

  openThreePhotos(command);
  // A freshly opened album has nothing to undo or redo.
  QVERIFY(!item("itmUndo")->isEnabled());
  QVERIFY(!item("itmRedo")->isEnabled());
  const QStringList savedLines = lineTexts();
  const QStringList savedState = albumState();
  perform(command);
  const QStringList changedLines = lineTexts();
  const QStringList changedState = albumState();
  QVERIFY(changedState != savedState);
  QCOMPARE(item("itmUndo")->text(), QStringLiteral("&Undo ") + step);

  item("itmUndo")->trigger();
  QCOMPARE(albumState(), savedState);
  QCOMPARE(lineTexts(), savedLines);
  // Undoing back to the saved state counts as saved again.
  QVERIFY(Window->Album().Saved());
  QVERIFY(!item("itmUndo")->isEnabled());
  QCOMPARE(item("itmRedo")->text(), QStringLiteral("&Redo ") + step);
  // After undo the title box shows the current photograph's restored title.
  QCOMPARE(control<QLineEdit>("edtTitle")->text(),
           Window->Album().Photographs[list()->currentRow()].Title);

  item("itmRedo")->trigger();
  QCOMPARE(albumState(), changedState);
  QCOMPARE(lineTexts(), changedLines);
  QVERIFY(!Window->Album().Saved());

  // Saved, undone and redone: the file holds the changed album, so only that state is saved.
  item("itmSave")->trigger();
  item("itmUndo")->trigger();
  // Once saved, the state before the change is the unsaved one.
  QVERIFY(!Window->Album().Saved());
  item("itmRedo")->trigger();
  QVERIFY(Window->Album().Saved());
  Window->close();
  // Closing asks nothing, since the redone state is the saved one.
  QVERIFY(Dialogs->Questions.isEmpty());
}

void AMainWindow::undoesWhatWasTypedInOneBoxAsOneStep() {
  // Four menus, in this order.
  QCOMPARE(Window->menuBar()->actions().size(), 4);
  QStringList menus;
  for (const QAction* menu : Window->menuBar()->actions()) menus << menu->text();
  QCOMPARE(menus, QStringList({"&File", "&Edit", "&Photos", "&Help"}));

  openThreePhotos();
  // The window must be active for the Ctrl+Z shortcuts to reach it.
  QVERIFY(QTest::qWaitForWindowActive(Window.get()));
  auto* title = control<QLineEdit>("edtTitle");
  title->setFocus();
  QTest::keyClicks(title, QStringLiteral("xyz"));
  // The line follows the title as it is typed.
  QCOMPARE(lineTexts().first(), QStringLiteral("Cxyz"));

  // The keys reach the album's history, not the box's own.
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  // Ctrl+Z takes back all three letters as one step, back to the saved title.
  QCOMPARE(title->text(), QStringLiteral("C"));
  QCOMPARE(Window->Album().Photographs[0].Title, QStringLiteral("C"));
  QVERIFY(Window->Album().Saved());
  // Ctrl+Shift+Z redoes the step.
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(title->text(), QStringLiteral("Cxyz"));
  QCOMPARE(lineTexts().first(), QStringLiteral("Cxyz"));
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(title, Qt::Key_Y, Qt::ControlModifier);
  // Ctrl+Y also redoes, after the Ctrl+Z before it.
  QCOMPARE(title->text(), QStringLiteral("Cxyz"));
  // The last step is a turn, made while the box keeps the focus: the keys take back the turn.
  item("itmRotateLeft")->trigger();
  title->setFocus();
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  // The undo took back the turn, not the title typed before it.
  QCOMPARE(Window->Album().Photographs[0].Rotation, TRotation::None);
  QCOMPARE(title->text(), QStringLiteral("Cxyz"));

  // Leaving the box ends the step; the caption box has steps of its own.
  auto* caption = control<QPlainTextEdit>("mmoCaption");
  caption->setFocus();
  QTest::keyClicks(caption, QStringLiteral("ab"));
  title->setFocus();
  QTest::keyClicks(title, QStringLiteral("!"));
  // Three steps now: the title's xyz, the caption's ab and the title's !; the first Ctrl+Z takes
  // back only the !.
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(title->text(), QStringLiteral("Cxyz"));
  // The second takes back the caption, the third the xyz, which leaves the album as saved.
  QTest::keyClick(caption, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(caption->toPlainText(), QString());
  QTest::keyClick(caption, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(title->text(), QStringLiteral("C"));
  QVERIFY(Window->Album().Saved());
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
  // Each click shows the next tip, wrapping from the last back to zero.
  QCOMPARE(shown, QStringList({"Tip one", "Tip two", "Tip zero"}));
  QVERIFY(Window->close());
  // On close, the store holds the index of the tip shown, which is 0 after the wrap.
  QCOMPARE(Store->OpenKey(QStringLiteral("Software/Fotoloom/Settings"), false)
               ->ReadString(QStringLiteral("CurrentTip")),
           QStringLiteral("0"));

  makeWindow();
  // A new run starts at the tip after the stored one.
  QCOMPARE(control<QLabel>("lblTip")->text(), QStringLiteral("Tip one"));

  QVERIFY(Window->close());
  // Count says two but only Tip0 exists, so the next click shows the error text.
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
  // The stored left, top, width and height are those of the frame at close.
  QCOMPARE(QRect(position->ReadInteger(QStringLiteral("Left"), 0),
                 position->ReadInteger(QStringLiteral("Top"), 0),
                 position->ReadInteger(QStringLiteral("Width"), 0),
                 position->ReadInteger(QStringLiteral("Height"), 0)),
           outer);

  makeWindow();
  // A new run puts the frame exactly where it was, with the same client size.
  QTRY_COMPARE(Window->frameGeometry(), outer);
  QCOMPARE(Window->size(), QSize(700, 500));
  Window->showMaximized();
  QTRY_VERIFY(Window->isMaximized());
  QVERIFY(Window->close());
  const auto key = Store->OpenKey(QStringLiteral("Software/Fotoloom"), false);
  // Maximized is stored as "1", while the stored width stays that of the normal frame.
  QCOMPARE(key->OpenKey(QStringLiteral("Settings"), false)->ReadString(QStringLiteral("Maximized")),
           QStringLiteral("1"));
  QCOMPARE(
      key->OpenKey(QStringLiteral("WindowPos"), false)->ReadInteger(QStringLiteral("Width"), 0),
      outer.width());

  makeWindow();
  // The next run opens maximized, and going back to normal restores the remembered size.
  QVERIFY(Window->isMaximized());
  Window->showNormal();
  QTRY_COMPARE(Window->size(), QSize(700, 500));
}

void AMainWindow::showsAFailureEscapingAnEventHandler() {
  TFailingObject failing;
  // A posted event, so the throw happens during event delivery rather than in the test's own call.
  QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
  QCoreApplication::sendPostedEvents(&failing);
  // The failure reaches the dialogs as an error, and the window goes on working after it.
  QCOMPARE(Dialogs->Errors, QStringList{"Handler failed."});
  addPhotos(photos(1));
  QCOMPARE(list()->count(), 1);
}

int main(int argc, char** argv) {
  // The window reads and writes only the test's own settings.
  QTemporaryDir configHome;
  // A temporary config home, so the real user's settings are never read or changed.
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  // Offscreen unless the caller chose a platform, as with a real display for the layout checks.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The application must exist before the test object, since init reaches it through
  // QCoreApplication::instance.
  TFotoloomApplication application(argc, argv);
  AMainWindow test;
  return QTest::qExec(&test, argc, argv);
}

#include "frmfotoloom_test.moc"
