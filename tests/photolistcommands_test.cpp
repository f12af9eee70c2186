// The main window's commands on the photo list, driven offscreen: moving, browsing, removing,
// adding, dropping, importing, rotating and finding missing photographs.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "album/album.h"
#include "platform/files.h"
#include "testsupport.h"
#include "ui/photolistbox.h"
#include "ui/photopreview.h"
#include "uitestsupport.h"

namespace {

// A command that shows the busy state while it runs.
enum class TBusyCommand { AddPhotos, ImportFolder, ImportEmptyFolder, Sort, Rotate };

}  // namespace

// Registering the enumeration lets QTest::addColumn and QFETCH carry it in
// keepsTheListInViewWhileBusy_data.
Q_DECLARE_METATYPE(TBusyCommand)

class AMainWindow : public TMainWindowTest {
  Q_OBJECT

 private slots:
  // For each slot with a _data twin, QtTest runs the slot once per row added with QTest::newRow
  // and fetches that row's columns with QFETCH.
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
  void keepsTheListInViewWhileBusy_data();
  void keepsTheListInViewWhileBusy();
  void showsTheWarningBandForAnAlbumWithAMissingPhotograph();
  void findsMissingPhotographsInAChosenFolder();
};

void AMainWindow::movesSelectedLines_data() {
  // The columns are: the rows to select, the row made current, which button to press, the expected
  // titles afterwards, the selected rows afterwards, and whether each move command is then
  // enabled.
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
  // Two separate selected lines each step past their own unselected neighbour.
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
  // The first click selects alone, and the other rows are added with Ctrl-clicks.
  clickRow(selection.first());
  for (int row : selection.mid(1)) clickRow(row, Qt::ControlModifier);
  if (list()->currentRow() != focus) {
    // NoUpdate moves the current row without touching the selection built above.
    list()->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
  }
  // The address of the focused photograph is compared after the move, to prove that the current
  // row follows the same photograph rather than staying at the same index.
  const TPhotograph* focused = &Window->Album().Photographs[focus];
  // The title editor must still show the same photograph after the move.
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
  // Only a move that moves something changes the album.
  QCOMPARE(Window->Album().Saved(), order == QStringList({"A", "B", "C", "D", "E"}));
}

void AMainWindow::movesASingleSelectionWithNextAndPrevious() {
  addPhotos(photos(3));
  // After adding, the last added line is current and the only one selected.
  QCOMPARE(list()->currentRow(), 2);
  QCOMPARE(selectedRows(), QList<int>({2}));

  // Next from the last line wraps to the first, and Previous from the first wraps back to the
  // last.
  item("itmNextPhoto")->trigger();
  QCOMPARE(list()->currentRow(), 0);
  QCOMPARE(selectedRows(), QList<int>({0}));
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), QStringLiteral("A"));
  item("itmPreviousPhoto")->trigger();
  QCOMPARE(list()->currentRow(), 2);
  QCOMPARE(selectedRows(), QList<int>({2}));
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), QStringLiteral("C"));
  item("itmPreviousPhoto")->trigger();
  QCOMPARE(selectedRows(), QList<int>({1}));
  QVERIFY(item("itmMovePhotoUp")->isEnabled());

  // Line 1 clicked, a caption typed, Next twice, Remove: only the line shown goes.
  clickRow(0);
  auto* caption = control<QPlainTextEdit>("mmoCaption");
  caption->setFocus();
  QTest::keyClicks(caption, QStringLiteral("typed"));
  item("itmNextPhoto")->trigger();
  item("itmNextPhoto")->trigger();
  // The caption typed into A is committed to the album before navigation moves on. Two Next
  // commands make C current, so Remove deletes C only, not the line that was clicked.
  item("itmRemovePhoto")->trigger();
  QCOMPARE(lineTexts(), QStringList({"A", "B"}));
  QCOMPARE(Window->Album().Photographs[0].Caption, QStringLiteral("typed"));
}

void AMainWindow::showsAPhotographUnselectedAfterACtrlClick() {
  addPhotos(photos(3));
  clickRow(0);
  clickRow(1, Qt::ControlModifier);
  QCOMPARE(selectedRows(), QList<int>({0, 1}));
  // A Ctrl-click on a selected line deselects it but leaves it current, and the editor still shows
  // its title.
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

void AMainWindow::returnsToTheStartViewWhenEveryLineIsRemoved() {
  makeWindow({saveAlbum(samePhotos(3))});
  clickRow(0);
  clickRow(2, Qt::ShiftModifier);
  QCOMPARE(selectedRows(), QList<int>({0, 1, 2}));

  // Delete acts only while the photo list has the focus.
  control<QLineEdit>("edtTitle")->setFocus();
  QTest::keyClick(control<QLineEdit>("edtTitle"), Qt::Key_Delete);
  // With the focus in the title editor, Delete edits text and leaves all three lines.
  QCOMPARE(list()->count(), 3);

  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_Delete);
  QCOMPARE(list()->count(), 0);
  QCOMPARE(Window->Album().Photographs.Count(), 0);
  // With no lines left, the window goes back to its start view with the tip showing.
  QVERIFY(startView());
  QVERIFY(control<QLabel>("lblTip")->isVisible());
  for (const char* name :
       {"itmRemovePhoto", "itmMovePhotoUp", "itmMovePhotoDown", "itmNextPhoto", "itmPreviousPhoto"})
    QVERIFY2(!item(name)->isEnabled(), name);
  // Removing every photograph modifies the album, yet no confirmation question was asked.
  QVERIFY(!Window->Album().Saved());
  QVERIFY(Dialogs->Questions.isEmpty());
}

void AMainWindow::takesOnlyJpegFilesFromADrop_data() {
  QTest::addColumn<int>("photosBefore");
  QTest::addColumn<QStringList>("dropped");
  QTest::addColumn<QStringList>("linesAfter");
  QTest::addColumn<bool>("modified");

  // folder.jpg.d is a real directory, so a name that merely contains ".jpg" is not taken. On a
  // list that already has photographs, the last line ends up current.
  QTest::newRow("non-JPEG files on a list with photographs: the last line is shown")
      << 2 << QStringList{"notes.txt", "old.alb", "folder.jpg.d", "picture.png"}
      << QStringList{"A", "B"} << false;
  QTest::newRow("non-JPEG files on an empty list: nothing happens")
      << 0 << QStringList{"notes.txt", "old.alb"} << QStringList{} << false;
  // The dropped files are never written, so each accepted line shows as missing. .JPG, .jpeg and
  // .Jpe are all accepted regardless of case, while .gif is skipped.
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
  // Only the directory is created; the other dropped paths do not exist.
  QDir().mkpath(Dir->filePath(QStringLiteral("folder.jpg.d")));
  drop(paths);

  QCOMPARE(lineTexts(), linesAfter);
  QCOMPARE(Window->Album().Saved(), !modified);
  if (linesAfter.isEmpty()) {
    QVERIFY(startView());
  } else {
    // After a drop, the last line is current and selected.
    QCOMPARE(list()->currentRow(), linesAfter.size() - 1);
    QVERIFY(selectedRows().contains(linesAfter.size() - 1));
    QVERIFY(!startView());
  }
}

void AMainWindow::takesDropsAsCopiesNeverAsMoves_data() {
  QTest::addColumn<int>("actions");
  QTest::addColumn<int>("modifiers");
  // taken is also compared against each event's accepted state: IgnoreAction means all three
  // events must be refused.
  QTest::addColumn<int>("taken");  // the action the source is told, or IgnoreAction

  // Shift proposes a move, but because a copy is possible the drop is taken as a copy.
  QTest::newRow("copy or move, proposed as a move (Shift): taken as a copy")
      << int(Qt::CopyAction | Qt::MoveAction) << int(Qt::ShiftModifier) << int(Qt::CopyAction);
  QTest::newRow("copy or move, proposed as a copy")
      << int(Qt::CopyAction | Qt::MoveAction) << int(Qt::NoModifier) << int(Qt::CopyAction);
  // Where no copy is offered, a link is taken instead of the move.
  QTest::newRow("move or link, proposed as a move: taken as a link")
      << int(Qt::MoveAction | Qt::LinkAction) << int(Qt::ShiftModifier) << int(Qt::LinkAction);
  QTest::newRow("every action, proposed as a link (Ctrl+Shift): a link")
      << int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
      << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::LinkAction);
  // A source that offers only a move is refused outright, so nothing is added.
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
  // Enter, move and drop are sent in the order a real drag delivers them, and each must agree on
  // the action.
  QApplication::sendEvent(list()->viewport(), &enter);
  QDragMoveEvent move(QPoint(6, 6), possible, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(list()->viewport(), &move);
  QDropEvent dropped(QPointF(6, 6), possible, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(list()->viewport(), &dropped);

  for (const QDropEvent* event :
       {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &dropped}) {
    QCOMPARE(event->isAccepted(), taken != Qt::IgnoreAction);
    if (event->isAccepted()) QCOMPARE(int(event->dropAction()), taken);
  }
  QCOMPARE(lineTexts(), taken != Qt::IgnoreAction ? QStringList{"Dragged"} : QStringList{});
  // The dragged file stays where it was.
  QVERIFY(FileExists(path));
}

void AMainWindow::importsAFolderInPatternOrderWithoutJpeFiles() {
  // Files are created out of order. The list must come back as a then b, the .jpe file and the
  // file in the subfolder are left out, and the last added line becomes current.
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
  QVERIFY(!Window->Album().Saved());
  QVERIFY(!startView());
  QVERIFY(item("itmRemovePhoto")->isEnabled());
  QVERIFY(list()->isVisible());  // the busy state has ended
  QVERIFY(Window->findChild<QWidget*>(QStringLiteral("pnlMain"))->isEnabled());
}

void AMainWindow::saysWhenAFolderHoldsNoPhotos() {
  const QString folder = Dir->filePath(QStringLiteral("empty"));
  QDir().mkpath(folder);
  // A folder whose only file is a .jpe counts as having no photos, so the message is shown and the
  // start view remains.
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
  // The name with U+0001 is refused with a single error, and the files around it are still added.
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

void AMainWindow::namesAddedFilesThatCannotBeGenerated() {
  const QString good = photo(QStringLiteral("good.jpg"), QStringLiteral("Good"));
  const QString text = Dir->filePath(QStringLiteral("notes.jpg"));
  const QString empty = Dir->filePath(QStringLiteral("empty.jpeg"));
  // One file holds text and the other is empty. Both are added by name, and a single message lists
  // both.
  WriteBytes(text, "not a photograph");
  WriteBytes(empty, "");
  addPhotos({good, text, empty});
  QCOMPARE(lineTexts(), QStringList({"Good", "notes", "empty"}));
  QCOMPARE(Dialogs->Messages,
           QStringList{QStringLiteral("These 2 files are added all the same, but the album cannot "
                                      "be generated until they are replaced:\n\"%1\" is not a "
                                      "JPEG file.\n\"%2\" is not a JPEG file.")
                           .arg(text, empty)});

  // One file, by a drop: the sentence the command line prints.
  Dialogs->Messages.clear();
  // Dropping the same non-JPEG file again adds it a second time, bringing the list to four lines,
  // with the one-file wording of the message.
  drop({text});
  QCOMPARE(Dialogs->Messages,
           QStringList{QStringLiteral("\"%1\" is not a JPEG file. It is added all the same, but "
                                      "the album cannot be generated until it is replaced.")
                           .arg(text)});
  QCOMPARE(list()->count(), 4);
  QVERIFY(Dialogs->Errors.isEmpty());
}

void AMainWindow::rotatesOnlyTheCurrentPhotograph() {
  // Both photographs are wider than tall, so standing() can tell a quarter turn from none. Both
  // have the same title, and both lines are selected with row 1 current.
  makeWindow({saveAlbum({photo(QStringLiteral("wide1.jpg"), QStringLiteral("Same"), 64, 32),
                         photo(QStringLiteral("wide2.jpg"), QStringLiteral("Same"), 64, 32)})});
  clickRow(0);
  clickRow(1, Qt::ControlModifier);
  auto* preview = control<TPhotoPreview>("imgPhotoPreview");
  // The preview is decoded on its own thread and shown when it is ready.
  const auto settled = [&] { return QTest::qWaitFor([&] { return !Window->PreviewPending(); }); };
  // After a quarter turn, the preview image is taller than wide.
  const auto standing = [&] { return preview->Image().height() > preview->Image().width(); };
  QVERIFY(settled());
  QVERIFY(!standing());

  const auto rotate = [&](const char* popupItem) {
    control<QAction>(popupItem)->trigger();
    return Window->Album().Photographs[1].Rotation;
  };
  // The popup and menu items both act on the current photograph only. Left, then Left again gives
  // UpsideDown; Right then gives Left; UpsideDown then gives Right. Photograph 0 stays unrotated
  // although it is selected.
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

void AMainWindow::keepsTheListInViewWhileBusy_data() {
  // The five rows are: adding photos, importing a folder with a photo, importing a folder without
  // one, sorting, and rotating.
  QTest::addColumn<TBusyCommand>("command");
  QTest::newRow("Add Photos") << TBusyCommand::AddPhotos;
  QTest::newRow("Import Folder") << TBusyCommand::ImportFolder;
  QTest::newRow("Import Folder of a folder without photographs") << TBusyCommand::ImportEmptyFolder;
  QTest::newRow("sort") << TBusyCommand::Sort;
  QTest::newRow("rotate") << TBusyCommand::Rotate;
}

void AMainWindow::keepsTheListInViewWhileBusy() {
  QFETCH(TBusyCommand, command);
  makeWindow({saveAlbum(photos(2))});
  const QString folder = Dir->filePath(QStringLiteral("import"));
  QDir().mkpath(folder);
  // Only the ImportFolder row puts a photo in the folder, so ImportEmptyFolder meets an empty one.
  if (command == TBusyCommand::ImportFolder) photo(QStringLiteral("import/x.jpg"), {});

  // Runs while the command lets the change to the busy state be painted.
  bool listShown = false;
  Qt::CursorShape cursor = Qt::ArrowCursor;
  // A zero timer fires only when the command lets events run during its busy state. The checks
  // inside it record what the window looked like then.
  QTimer::singleShot(0, this, [&] {
    listShown = list()->isVisible() && list()->isVisibleTo(Window.get());
    // overrideCursor is null when no busy cursor is set, so cursor keeps ArrowCursor and the
    // comparison below fails.
    if (const QCursor* busy = QApplication::overrideCursor()) cursor = busy->shape();
  });
  switch (command) {
    case TBusyCommand::AddPhotos:
      addPhotos(photos(3));
      break;
    case TBusyCommand::ImportFolder:
    case TBusyCommand::ImportEmptyFolder:
      Dialogs->FolderAnswers << folder;
      item("itmAddFolderOfPhotos")->trigger();
      break;
    case TBusyCommand::Sort:
      item("itmSortByFilename")->trigger();
      break;
    case TBusyCommand::Rotate:
      item("itmRotateRight")->trigger();
      break;
  }
  QVERIFY(listShown);
  QCOMPARE(cursor, Qt::WaitCursor);
  // Afterwards, and before any message, the window is itself again.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QVERIFY(control<QWidget>("pnlMain")->isEnabled());
  QVERIFY(control<QWidget>("pnlSideBar")->isEnabled());
  // Only the empty folder produces a message.
  QCOMPARE(Dialogs->Messages.size(), command == TBusyCommand::ImportEmptyFolder ? 1 : 0);
}

void AMainWindow::showsTheWarningBandForAnAlbumWithAMissingPhotograph() {
  const QStringList paths = photos(2);
  const QString album = saveAlbum(paths);
  // The first photograph is deleted after the album is saved, so opening the album finds it
  // missing.
  QFile::remove(paths[0]);
  Dialogs->OpenAnswers << album;
  item("itmOpen")->trigger();

  QCOMPARE(lineTexts(), QStringList({"[?] A", "B"}));
  QVERIFY(control<QWidget>("pnlError")->isVisible());
  // The warning band shows because of the missing photograph. The photo error panel for the
  // current line appears once the asynchronous preview is done, hence QTRY_VERIFY.
  QTRY_VERIFY(control<QWidget>("pnlPhotoError")->isVisible());
  QVERIFY(!control<QWidget>("pnlPhoto")->isVisible());
  QCOMPARE(control<QLabel>("lblPhotoError")->text(),
           QStringLiteral("This photograph could not be found. It may have been moved to a "
                          "different folder or renamed since it was first added to this album."));

  item("itmNextPhoto")->trigger();
  // The band stays while any photograph in the album is missing, even when the current one is
  // fine.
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
  // The first file is moved into the chosen folder and the second is deleted.
  QVERIFY(QFile::rename(paths[0], moved + QStringLiteral("/one.jpg")));
  QFile::remove(paths[1]);
  makeWindow({album});
  QCOMPARE(lineTexts(), QStringList({"[?] One", "[?] Two", "Three"}));

  Dialogs->FolderAnswers << moved;
  QTest::mouseClick(control<QWidget>("btnMissingPhotos"), Qt::LeftButton);

  QCOMPARE(Dialogs->FolderTitles,
           QStringList{"Fotoloom will search for your missing photos in the folder you choose."});
  // The search finds one.jpg and clears its "[?]".
  QCOMPARE(lineTexts(), QStringList({"One", "[?] Two", "Three"}));
  QCOMPARE(Window->Album().Photographs[0].FileName(), moved + QStringLiteral("/one.jpg"));
  // The second photograph is also pointed into the chosen folder, though no file is there, so it
  // stays missing and the band stays visible.
  QCOMPARE(Window->Album().Photographs[1].FileName(), moved + QStringLiteral("/two.jpg"));
  QVERIFY(control<QWidget>("pnlError")->isVisible());
  QTRY_VERIFY(control<QWidget>("pnlPhoto")->isVisible());
  // Relocating photographs modifies the album.
  QVERIFY(!Window->Album().Saved());
}

FOTOLOOM_WINDOW_TEST_MAIN(AMainWindow)

#include "photolistcommands_test.moc"
