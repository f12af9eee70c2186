// Every change to the album in the main window, driven offscreen: which commands make the album
// ask before it is closed, and taking each back and doing it again, what is typed in one title or
// caption box in one go being one step.
#include <optional>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "album/album.h"
#include "platform/files.h"
#include "testsupport.h"
#include "ui/photolistbox.h"
#include "uitestsupport.h"

namespace {

// One command of the window that changes the album, or that looks as if it might and must not.
enum class TCommand {
  AddPhotos,
  ImportFolder,
  DropPhotograph,
  DropOtherFiles,
  Remove,
  MoveUp,
  // Move Up on the first row, which has nowhere to move.
  MoveUpTheFirstLine,
  SortByTitle,
  SortByFileName,
  Reverse,
  Rotate,
  FindMissing,
  // Find Missing Photos with the folder dialog cancelled.
  FindMissingCancelled,
  Locate,
  // Choose Another Photo answered with the photograph's own file.
  LocateTheSameFile,
  TypeTitle,
  TypeCaption,
  Browse,
  // Focus passed through the title and caption boxes without typing.
  LeaveBoxes,
  // Focus taken from the title box by a menu and then by another window.
  MenuAndOtherWindow,
  // Typing in the title box followed by Save.
  SaveAfterTyping,
};

}  // namespace

// Lets the enum be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TCommand)

class AMainWindow : public TMainWindowTest {
  Q_OBJECT

 private slots:
  // Each _data slot fills the table that the test slot of the same name runs once per row.
  void asksBeforeClosingAfterEveryAlbumChange_data();
  void asksBeforeClosingAfterEveryAlbumChange();
  void undoesEveryAlbumChangeBackToTheSavedState_data();
  void undoesEveryAlbumChangeBackToTheSavedState();
  void undoesWhatWasTypedInOneBoxAsOneStep();

 private:
  // An album of the photographs C, A and B (titles and file names), in that order, open in a
  // new window and saved. Before the command FindMissing, B is moved away first.
  void openThreePhotos(std::optional<TCommand> command = std::nullopt);
  // One album-changing (or not changing) command of the window; see the tables.
  void perform(TCommand command);
  // Title, caption, rotation and file of every photograph of the open album.
  QStringList albumState();
};

// The order check below shows paths holds A, B and C in that order, so listing paths[2], paths[0],
// paths[1] gives the album order C, A, B.
void AMainWindow::openThreePhotos(std::optional<TCommand> command) {
  const QStringList paths = photos(3);
  const QString album = saveAlbum({paths[2], paths[0], paths[1]});
  if (command == TCommand::FindMissing) {
    QDir().mkpath(Dir->filePath(QStringLiteral("moved")));
    // B is moved after the album is saved but before the window opens, so the album loads with B
    // missing.
    QVERIFY(QFile::rename(paths[1], Dir->filePath(QStringLiteral("moved/B.jpg"))));
  }
  makeWindow({album});
  // Only the first two lines are compared because the third shows B as missing in the FindMissing
  // case.
  QCOMPARE(lineTexts().mid(0, 2), QStringList({"C", "A"}));
  // Every test starts from a saved album, the baseline both tables measure against.
  QVERIFY(Window->Album().Saved());
}

void AMainWindow::perform(TCommand command) {
  auto* title = control<QLineEdit>("edtTitle");
  switch (command) {
    case TCommand::AddPhotos:
      // photo() creates a picture file with the given title, and the window adds it as a fourth
      // photograph.
      addPhotos({photo(QStringLiteral("new.jpg"), QStringLiteral("New"))});
      break;
    case TCommand::ImportFolder:
      photo(QStringLiteral("import/x.jpg"), QStringLiteral("X"));
      // Scripted dialog answers are queued before the command, which takes them when it asks.
      Dialogs->FolderAnswers << Dir->filePath(QStringLiteral("import"));
      item("itmAddFolderOfPhotos")->trigger();
      break;
    case TCommand::DropPhotograph:
      drop({photo(QStringLiteral("dropped.jpg"), QStringLiteral("Dropped"))});
      break;
    case TCommand::DropOtherFiles:
      WriteBytes(Dir->filePath(QStringLiteral("notes.txt")), "notes");
      // A dropped file that is no photograph must not change the album.
      drop({Dir->filePath(QStringLiteral("notes.txt"))});
      break;
    case TCommand::Remove:
      // Row 1 is A; moving it up puts it before C.
      clickRow(1);
      item("itmRemovePhoto")->trigger();
      break;
    case TCommand::MoveUp:
      clickRow(1);
      QTest::mouseClick(control<QToolButton>("btnMovePhotoUp"), Qt::LeftButton);
      break;
    case TCommand::MoveUpTheFirstLine:
      clickRow(0);
      QTest::mouseClick(control<QToolButton>("btnMovePhotoUp"), Qt::LeftButton);
      break;
    case TCommand::SortByTitle:
      // Sort by title is reached through the list's popup menu action rather than the menu bar.
      control<QAction>("popitmSortByTitle")->trigger();
      break;
    case TCommand::SortByFileName:
      item("itmSortByFilename")->trigger();
      break;
    case TCommand::Reverse:
      item("itmReversePhotoOrder")->trigger();
      break;
    case TCommand::Rotate:
      item("itmRotateRight")->trigger();
      break;
    case TCommand::FindMissing:
      // Before the search B is listed as missing; once the search finds moved/B.jpg the mark is
      // gone.
      QCOMPARE(list()->item(2)->text(), QStringLiteral("[?] B"));
      Dialogs->FolderAnswers << Dir->filePath(QStringLiteral("moved"));
      control<QPushButton>("btnMissingPhotos")->click();
      QCOMPARE(list()->item(2)->text(), QStringLiteral("B"));
      break;
    case TCommand::FindMissingCancelled:
      // An empty answer stands for the cancelled folder dialog.
      Dialogs->FolderAnswers << QString();
      control<QPushButton>("btnMissingPhotos")->click();
      break;
    case TCommand::Locate:
      Dialogs->FileAnswers << photo(QStringLiteral("other.jpg"), QStringLiteral("Other"));
      control<QPushButton>("btnLocate")->click();
      break;
    case TCommand::LocateTheSameFile:
      // Row 0 is the current photograph after opening, so this answer names the file it already
      // has.
      Dialogs->FileAnswers << Window->Album().Photographs[0].FileName();
      control<QPushButton>("btnLocate")->click();
      break;
    case TCommand::TypeTitle:
      title->setFocus();
      QTest::keyClicks(title, QStringLiteral("!"));
      // The list line follows the box as each key is typed.
      QCOMPARE(list()->item(0)->text(), QStringLiteral("C!"));
      break;
    case TCommand::TypeCaption: {
      auto* caption = control<QPlainTextEdit>("mmoCaption");
      caption->setFocus();
      QTest::keyClicks(caption, QStringLiteral("x"));
      // Return in the box makes a line break, which the album stores as CR LF.
      QTest::keyClick(caption, Qt::Key_Return);
      QTest::keyClicks(caption, QStringLiteral("y"));
      QCOMPARE(Window->Album().Photographs[0].Caption, QStringLiteral("x\r\ny"));
      break;
    }
    case TCommand::Browse:
      // Two steps go from C through A to B; the box shows other titles without that counting as an
      // edit.
      item("itmNextPhoto")->trigger();
      item("itmNextPhoto")->trigger();
      QCOMPARE(title->text(), QStringLiteral("B"));
      break;
    case TCommand::LeaveBoxes:
      title->setFocus();
      control<QPlainTextEdit>("mmoCaption")->setFocus();
      list()->setFocus();
      break;
    case TCommand::MenuAndOtherWindow: {
      title->setFocus();
      for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        // Focus-out events carrying the reasons a menu and another window give, sent straight to
        // the box instead of opening either.
        QFocusEvent focusOut(QEvent::FocusOut, reason);
        QApplication::sendEvent(title, &focusOut);
      }
      break;
    }
    case TCommand::SaveAfterTyping:
      title->setFocus();
      QTest::keyClicks(title, QStringLiteral("!"));
      // Saving ends the typed step, so the album must count as saved afterwards.
      item("itmSave")->trigger();
      break;
  }
}

QStringList AMainWindow::albumState() {
  QStringList state;
  for (const auto& photograph : Window->Album().Photographs) {
    // One string per photograph joins title, caption, rotation and file name with '|', so
    // comparing two lists catches a change in any of these or in their order.
    state << QStringList{photograph->Title, photograph->Caption,
                         RotationToText(photograph->Rotation), photograph->FileName()}
                 .join(u'|');
  }
  return state;
}

void AMainWindow::asksBeforeClosingAfterEveryAlbumChange_data() {
  QTest::addColumn<TCommand>("command");
  QTest::addColumn<bool>("modified");

  // Rows in this group change the album and must bring the question on closing; the group after
  // the blank line must not.
  QTest::newRow("Add Photos") << TCommand::AddPhotos << true;
  QTest::newRow("Import Folder") << TCommand::ImportFolder << true;
  QTest::newRow("a drop of a photograph") << TCommand::DropPhotograph << true;
  QTest::newRow("Remove") << TCommand::Remove << true;
  QTest::newRow("Move Up") << TCommand::MoveUp << true;
  QTest::newRow("sorting by title") << TCommand::SortByTitle << true;
  QTest::newRow("sorting by file name") << TCommand::SortByFileName << true;
  QTest::newRow("reversing") << TCommand::Reverse << true;
  QTest::newRow("rotating") << TCommand::Rotate << true;
  QTest::newRow("Find Missing Photos finding one") << TCommand::FindMissing << true;
  QTest::newRow("Choose Another Photo") << TCommand::Locate << true;
  QTest::newRow("typing in the title box") << TCommand::TypeTitle << true;
  QTest::newRow("typing in the caption box") << TCommand::TypeCaption << true;

  QTest::newRow("a drop of files that are no photographs") << TCommand::DropOtherFiles << false;
  QTest::newRow("Move Up of the first line") << TCommand::MoveUpTheFirstLine << false;
  QTest::newRow("Find Missing Photos, cancelled") << TCommand::FindMissingCancelled << false;
  QTest::newRow("Choose Another Photo, the same file") << TCommand::LocateTheSameFile << false;
  QTest::newRow("browsing between photographs of different titles") << TCommand::Browse << false;
  QTest::newRow("leaving the title and caption boxes") << TCommand::LeaveBoxes << false;
  QTest::newRow("a menu, then another window, taking the focus")
      << TCommand::MenuAndOtherWindow << false;
  QTest::newRow("Save after typing") << TCommand::SaveAfterTyping << false;
}

void AMainWindow::asksBeforeClosingAfterEveryAlbumChange() {
  QFETCH(TCommand, command);
  QFETCH(bool, modified);

  openThreePhotos(command);
  perform(command);
  // Saved() must be false exactly when the row expects a change.
  QCOMPARE(!Window->Album().Saved(), modified);

  // No is queued so that, when the question comes, the close is refused and the window stays
  // visible.
  Dialogs->YesNoAnswers << false;
  Window->close();
  QCOMPARE(Dialogs->Questions,
           modified ? QStringList{kNotSaved.arg(QStringLiteral("quit"))} : QStringList());
  QCOMPARE(Window->isVisible(), modified);
  // Drops the answer when no question used it.
  Dialogs->YesNoAnswers.clear();
}

void AMainWindow::undoesEveryAlbumChangeBackToTheSavedState_data() {
  QTest::addColumn<TCommand>("command");
  QTest::addColumn<QString>("step");  // the Edit menu's "&Undo ..." caption

  // Each row names the step the Undo and Redo items must show; only commands that change the album
  // appear.
  QTest::newRow("Add Photos") << TCommand::AddPhotos << "Add Photos";
  QTest::newRow("Import Folder") << TCommand::ImportFolder << "Import Folder of Photos";
  QTest::newRow("a drop") << TCommand::DropPhotograph << "Drop Photos";
  QTest::newRow("Remove") << TCommand::Remove << "Remove Photos";
  QTest::newRow("Move Up") << TCommand::MoveUp << "Move Photos";
  QTest::newRow("sorting by title") << TCommand::SortByTitle << "Sort by Title";
  QTest::newRow("reversing") << TCommand::Reverse << "Reverse Photo Order";
  QTest::newRow("rotating") << TCommand::Rotate << "Rotate Photo";
  QTest::newRow("Find Missing Photos") << TCommand::FindMissing << "Find Missing Photos";
  QTest::newRow("Choose Another Photo") << TCommand::Locate << "Choose Another Photo";
  QTest::newRow("typing a title") << TCommand::TypeTitle << "Edit Photo Title";
  QTest::newRow("typing a caption over two lines") << TCommand::TypeCaption << "Edit Photo Caption";
}

void AMainWindow::undoesEveryAlbumChangeBackToTheSavedState() {
  QFETCH(TCommand, command);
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
  // Guards against a command that changed nothing the state records, which would make the undo
  // checks prove nothing.
  QVERIFY(changedState != savedState);
  QCOMPARE(item("itmUndo")->text(), QStringLiteral("&Undo ") + step);

  // Undo must restore both the album and the list lines, and Saved() must hold again, not only an
  // equal state.
  item("itmUndo")->trigger();
  QCOMPARE(albumState(), savedState);
  QCOMPARE(lineTexts(), savedLines);
  QVERIFY(Window->Album().Saved());
  QVERIFY(!item("itmUndo")->isEnabled());
  QCOMPARE(item("itmRedo")->text(), QStringLiteral("&Redo ") + step);
  // The title box must show the title of whichever row is current after the undo.
  QCOMPARE(control<QLineEdit>("edtTitle")->text(),
           Window->Album().Photographs[list()->currentRow()].Title);

  item("itmRedo")->trigger();
  QCOMPARE(albumState(), changedState);
  QCOMPARE(lineTexts(), changedLines);
  // Redone, the album differs from the file again.
  QVERIFY(!Window->Album().Saved());

  // Saved, undone and redone: the file holds the changed album, so only that state is saved.
  item("itmSave")->trigger();
  item("itmUndo")->trigger();
  QVERIFY(!Window->Album().Saved());
  item("itmRedo")->trigger();
  // Redo returns to the saved state, so closing asks no question.
  QVERIFY(Window->Album().Saved());
  Window->close();
  QVERIFY(Dialogs->Questions.isEmpty());
}

void AMainWindow::undoesWhatWasTypedInOneBoxAsOneStep() {
  // The menu bar is checked before any album is opened; the Edit menu holding Undo and Redo is the
  // second of four.
  QCOMPARE(Window->menuBar()->actions().size(), 4);
  QStringList menus;
  for (const QAction* menu : Window->menuBar()->actions()) menus << menu->text();
  QCOMPARE(menus, QStringList({"&File", "&Edit", "&Photos", "&Help"}));

  openThreePhotos();
  // Key clicks need the window active for focus and shortcuts to apply.
  QVERIFY(QTest::qWaitForWindowActive(Window.get()));
  auto* title = control<QLineEdit>("edtTitle");
  title->setFocus();
  // Three keys in one go, to be taken back as one step.
  QTest::keyClicks(title, QStringLiteral("xyz"));
  QCOMPARE(lineTexts().first(), QStringLiteral("Cxyz"));

  // The keys reach the album's history, not the box's own.
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  // Ctrl+Z in the box took back all three characters at once and returned the album to its saved
  // state.
  QCOMPARE(title->text(), QStringLiteral("C"));
  QCOMPARE(Window->Album().Photographs[0].Title, QStringLiteral("C"));
  QVERIFY(Window->Album().Saved());
  // Ctrl+Shift+Z here and Ctrl+Y below both redo the typed step.
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(title->text(), QStringLiteral("Cxyz"));
  QCOMPARE(lineTexts().first(), QStringLiteral("Cxyz"));
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(title, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(title->text(), QStringLiteral("Cxyz"));
  // The last step is a turn, made while the box keeps the focus: the keys take back the turn.
  item("itmRotateLeft")->trigger();
  // Focus returns to the title box, which holds no new typing, so Ctrl+Z takes back the rotation
  // and the text stays.
  title->setFocus();
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Window->Album().Photographs[0].Rotation, TRotation::None);
  QCOMPARE(title->text(), QStringLiteral("Cxyz"));

  // Leaving the box ends the step; the caption box has steps of its own.
  auto* caption = control<QPlainTextEdit>("mmoCaption");
  caption->setFocus();
  // Typing in the caption box and then in the title box gives two separate steps after the earlier
  // title step.
  QTest::keyClicks(caption, QStringLiteral("ab"));
  title->setFocus();
  QTest::keyClicks(title, QStringLiteral("!"));
  // The first Ctrl+Z takes back only the '!', the second the caption's 'ab', the third the 'xyz'
  // typed at the start, leaving the album saved.
  QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(title->text(), QStringLiteral("Cxyz"));
  QTest::keyClick(caption, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(caption->toPlainText(), QString());
  QTest::keyClick(caption, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(title->text(), QStringLiteral("C"));
  QVERIFY(Window->Album().Saved());
}

FOTOLOOM_WINDOW_TEST_MAIN(AMainWindow)

#include "mainwindowedits_test.moc"
