// The main window's file commands, driven offscreen: start-up and the file named on the command
// line, New, Open, Save and Save As, and the questions asked before an album is discarded.
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

#include "album/album.h"
#include "platform/files.h"
#include "testsupport.h"
#include "ui/photolistbox.h"
#include "uitestsupport.h"

namespace {

// What a test does that may discard the album: New, Open (with a file chosen or the dialog
// cancelled) or quitting.
enum class TDiscarding { New, Open, OpenCancelled, Quit };

// How saving fails: where Save As is pointed, or what became of the album's file before Save.
enum class TSaveFailure {
  SaveAsIntoMissingFolder,
  // A path that continues below an existing plain file.
  SaveAsBelowAFile,
  SaveAsOntoPhotograph,
  // A symbolic link named like an album that points at a photograph of the album.
  SaveAsOntoLinkToPhotograph,
  SaveAsOntoOtherFile,
  SaveAsOntoAlbumAnsweredNo,
  // Save after the album's folder, file included, was removed.
  SaveWhenFolderGone,
  SaveOverReadOnly,
  // Save As into a folder the owner can read and enter but not write.
  SaveAsIntoUnwritableFolder
};

// A file that Open is given which no album can be read from.
enum class TBrokenAlbum { NoAlbumFile, CutOff, Photograph, Empty, BadRotationAfterAGoodOne };

}  // namespace

// Lets the enums be QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(TDiscarding)
Q_DECLARE_METATYPE(TSaveFailure)
Q_DECLARE_METATYPE(TBrokenAlbum)

class AMainWindow : public TMainWindowTest {
  Q_OBJECT

 private slots:
  void startsEmptyInTheStartViewWithTheFirstTip();
  void ignoresAFirstArgumentThatIsNoFile();
  void opensTheFirstArgumentOnlyOnceTheWindowIsShown();
  void asksBeforeDiscardingAModifiedAlbum_data();
  void asksBeforeDiscardingAModifiedAlbum();
  void savesAsWhenTheFileNameIsBlank();
  void keepsEveryFileAndTheChangesWhenSavingFails_data();
  void keepsEveryFileAndTheChangesWhenSavingFails();
  void replacesAnAlbumFileOnlyWhenTheUserSaysSo();
  void neverWritesAFileThatFailedToOpen_data();
  void neverWritesAFileThatFailedToOpen();
};

// A window made by the fixture with no arguments: only the adding of photos is enabled, the album
// is empty and saved, and the first tip shows.
void AMainWindow::startsEmptyInTheStartViewWithTheFirstTip() {
  QCOMPARE(Window->windowTitle(), QStringLiteral("Fotoloom"));
  QVERIFY(startView());
  QVERIFY(!control<QWidget>("pnlError")->isVisible());
  for (const char* name :
       {"itmRemovePhoto", "itmMovePhotoUp", "itmMovePhotoDown", "itmNextPhoto", "itmPreviousPhoto"})
    QVERIFY2(!item(name)->isEnabled(), name);
  QVERIFY(item("itmAddPhoto")->isEnabled());
  // Menu texts carry the shortcut after a tab.
  QCOMPARE(item("itmAddPhoto")->text(), QStringLiteral("&Add Photo...\tIns"));
  QCOMPARE(item("itmRemovePhoto")->text(), QStringLiteral("&Remove Photo\tDel"));
  QCOMPARE(control<QLabel>("lblTip")->text(), QStringLiteral("Tip zero"));
  QVERIFY(Window->Album().Saved());
  QCOMPARE(Window->Album().Photographs.Count(), 0);
  // The application icon is compiled in.
  QVERIFY(!QIcon(QStringLiteral(":/icons/fotoloom.svg")).pixmap(32, 32).isNull());
}

void AMainWindow::ignoresAFirstArgumentThatIsNoFile() {
  // A first argument naming no file leaves the start view, shows no error and sets no file name.
  makeWindow({Dir->filePath(QStringLiteral("absent.alb"))});
  QVERIFY(startView());
  QVERIFY(Dialogs->Errors.isEmpty());
  QVERIFY(Window->Album().FileName.isEmpty());

  // Only the first argument is opened; the second is ignored.
  makeWindow({saveAlbum(photos(2)), QStringLiteral("ignored")});
  QCOMPARE(lineTexts(), QStringList({"A", "B"}));
  QVERIFY(!startView());
}

void AMainWindow::opensTheFirstArgumentOnlyOnceTheWindowIsShown() {
  // A picture that is no album: the message must come after the window, and be readable.
  const QString picture = Dir->filePath(QStringLiteral("picture.alb"));
  // A picture file given an album's extension; its bytes are not text.
  WriteBytes(picture, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
  // The window is rebuilt here so that the argument takes effect in this test.
  Window.reset();
  TfrmFotoloomSetup setup;
  setup.Dialogs = Dialogs.get();
  setup.Store = Store;
  setup.Arguments = {picture};
  Window = std::make_unique<TfrmFotoloom>(setup);
  // Pending events run before showing: the file must not be opened, nor its error shown, while the
  // window is hidden.
  QCoreApplication::processEvents();
  QVERIFY(Dialogs->Errors.isEmpty());
  Window->show();
  QVERIFY(Dialogs->Errors.isEmpty());
  // After show the error comes later from the event loop, so QTRY_COMPARE waits for it.
  QTRY_COMPARE(Dialogs->Errors.size(), 1);
  const QString message = Dialogs->Errors.first();
  QVERIFY2(message.contains(QStringLiteral("is not an album file")), qPrintable(message));
  // Every character of the message must be printable, and none may be the replacement character.
  for (const QChar c : message)
    QVERIFY2(c.isPrint() && c != QChar::ReplacementCharacter, qPrintable(message));
  QVERIFY(startView());
  // A file that failed to open is not the album's: Save must not write over it.
  QVERIFY(Window->Album().FileName.isEmpty());
}

// Each row gives the command, whether the album had changes, the queued Yes/No answers, the
// question expected (empty for none), and whether the two added photographs remain.
void AMainWindow::asksBeforeDiscardingAModifiedAlbum_data() {
  QTest::addColumn<TDiscarding>("command");
  QTest::addColumn<bool>("modified");
  QTest::addColumn<QList<bool>>("answers");
  QTest::addColumn<QString>("question");
  QTest::addColumn<bool>("albumKept");

  const QString create = kNotSaved.arg(QStringLiteral("create a new one"));
  const QString open = kNotSaved.arg(QStringLiteral("open a new one"));
  const QString quit = kNotSaved.arg(QStringLiteral("quit"));
  QTest::newRow("New, No keeps the album")
      << TDiscarding::New << true << QList<bool>{false} << create << true;
  QTest::newRow("New, Yes empties it")
      << TDiscarding::New << true << QList<bool>{true} << create << false;
  // Rows of a saved album queue no answer: no question is asked, and New empties the album.
  QTest::newRow("New of a saved album asks nothing")
      << TDiscarding::New << false << QList<bool>{} << QString() << false;
  QTest::newRow("Open, No ends the command")
      << TDiscarding::Open << true << QList<bool>{false} << open << true;
  QTest::newRow("Open, Yes then a cancelled dialog leaves the album")
      << TDiscarding::OpenCancelled << true << QList<bool>{true} << open << true;
  QTest::newRow("Open, Yes opens the other album")
      << TDiscarding::Open << true << QList<bool>{true} << open << false;
  QTest::newRow("Quit, No keeps the window open")
      << TDiscarding::Quit << true << QList<bool>{false} << quit << true;
  QTest::newRow("Quit, Yes closes")
      << TDiscarding::Quit << true << QList<bool>{true} << quit << false;
  QTest::newRow("Quit of a saved album asks nothing")
      << TDiscarding::Quit << false << QList<bool>{} << QString() << false;
}

void AMainWindow::asksBeforeDiscardingAModifiedAlbum() {
  QFETCH(TDiscarding, command);
  QFETCH(bool, modified);
  QFETCH(QList<bool>, answers);
  QFETCH(QString, question);
  QFETCH(bool, albumKept);

  // A second album to open, with one photograph titled Other.
  const QString other = saveAlbum({photo(QStringLiteral("other.jpg"), QStringLiteral("Other"))},
                                  QStringLiteral("other.alb"));
  addPhotos(photos(2));
  if (!modified) {
    // For rows with a saved album, Save asks for a name since the album has none yet, and this
    // answer gives it one.
    Dialogs->SaveAnswers << Dir->filePath(QStringLiteral("saved.alb"));
    item("itmSave")->trigger();
  }
  QCOMPARE(Window->Album().Saved(), !modified);
  Dialogs->YesNoAnswers = answers;

  switch (command) {
    case TDiscarding::New:
      item("itmNew")->trigger();
      QCOMPARE(Window->Album().Photographs.Count() == 2, albumKept);
      break;
    case TDiscarding::Open:
    case TDiscarding::OpenCancelled:
      // The open dialog only appears after Yes, so an answer is queued only then: the other
      // album's path, or an empty string for the cancelled dialog.
      if (!albumKept || command == TDiscarding::OpenCancelled)
        Dialogs->OpenAnswers << (command == TDiscarding::Open ? other : QString());
      control<QAction>("btnOpen")->trigger();
      // A kept album still lists A and B; an opened one lists only Other.
      QCOMPARE(lineTexts(), albumKept ? QStringList({"A", "B"}) : QStringList({"Other"}));
      break;
    case TDiscarding::Quit:
      item("itmExit")->trigger();
      QCOMPARE(Window->isVisible(), albumKept);
      break;
  }
  // Exactly one question is expected when the album had changes, none otherwise.
  QCOMPARE(Dialogs->Questions, question.isEmpty() ? QStringList() : QStringList{question});
}

void AMainWindow::savesAsWhenTheFileNameIsBlank() {
  addPhotos(photos(1));
  // A name made only of blanks counts as none, so Save must ask for a name as Save As does.
  Window->Album().FileName = QStringLiteral(" \t ");
  const QString target = Dir->filePath(QStringLiteral("chosen.alb"));
  Dialogs->SaveAnswers << target;
  item("itmSave")->trigger();
  // The last filter the scripted dialog received is the album file filter.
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
  // Reading the file back shows that Save wrote the change without asking again.
  QCOMPARE(reread.Photographs[0].Title, QStringLiteral("Renamed"));
}

void AMainWindow::keepsEveryFileAndTheChangesWhenSavingFails_data() {
  QTest::addColumn<TSaveFailure>("failure");
  QTest::addColumn<bool>("needsNonRoot");
  QTest::addColumn<QString>("error");  // what the message starts with; its path follows
  QTest::addColumn<QString>("question");

  const QString cannotCreate = QStringLiteral("Cannot create file \"");
  QTest::newRow("Save As into a missing folder")
      << TSaveFailure::SaveAsIntoMissingFolder << false << cannotCreate << QString();
  QTest::newRow("Save As below a file")
      << TSaveFailure::SaveAsBelowAFile << false << cannotCreate << QString();
  QTest::newRow("Save As onto a photograph of the album")
      << TSaveFailure::SaveAsOntoPhotograph << false << QStringLiteral("The album file \"")
      << QString();
  QTest::newRow("Save As onto a link to a photograph of the album")
      << TSaveFailure::SaveAsOntoLinkToPhotograph << false << QStringLiteral("The album file \"")
      << QString();
  QTest::newRow("Save As onto a file that is no album")
      << TSaveFailure::SaveAsOntoOtherFile << false << QStringLiteral("The file \"") << QString();
  QTest::newRow("Save As onto another album, answered No")
      << TSaveFailure::SaveAsOntoAlbumAnsweredNo << false << QString()
      << QStringLiteral("The album file \"%1\" already exists. Do you want to replace it?");
  QTest::newRow("Save when the album's folder has gone")
      << TSaveFailure::SaveWhenFolderGone << false << cannotCreate << QString();
  QTest::newRow("Save over a read-only album")
      << TSaveFailure::SaveOverReadOnly << true << cannotCreate << QString();
  QTest::newRow("Save As into a folder that cannot be written")
      << TSaveFailure::SaveAsIntoUnwritableFolder << true << cannotCreate << QString();
}

void AMainWindow::keepsEveryFileAndTheChangesWhenSavingFails() {
  QFETCH(TSaveFailure, failure);
  QFETCH(bool, needsNonRoot);
  QFETCH(QString, error);
  QFETCH(QString, question);
  if (needsNonRoot && ::geteuid() == 0) QSKIP("the superuser writes read-only files and folders");

  const QString folder = Dir->filePath(QStringLiteral("albums"));
  QDir().mkpath(folder);
  const QStringList paths = photos(2);
  // The album under test lives in albums/, which the folder-gone case removes.
  const QString album = saveAlbum(paths, QStringLiteral("albums/a.alb"));
  const QString other = saveAlbum({paths[0]}, QStringLiteral("other.alb"));
  const QString notes = Dir->filePath(QStringLiteral("notes.txt"));
  WriteBytes(notes, "notes");
  const QString link = Dir->filePath(QStringLiteral("link.alb"));
  // link.alb points at photograph B.
  QVERIFY(QFile::link(paths[1], link));
  const QString locked = Dir->filePath(QStringLiteral("locked"));
  QDir().mkpath(locked);
  makeWindow({album});
  control<QLineEdit>("edtTitle")->setFocus();
  // One typed character leaves the album with unsaved changes, which a failed save must keep.
  QTest::keyClicks(control<QLineEdit>("edtTitle"), QStringLiteral("!"));

  QString target;
  switch (failure) {
    case TSaveFailure::SaveAsIntoMissingFolder:
      target = Dir->filePath(QStringLiteral("no/such/folder/x.alb"));
      break;
    case TSaveFailure::SaveAsBelowAFile:
      target = notes + QStringLiteral("/x.alb");
      break;
    case TSaveFailure::SaveAsOntoPhotograph:
      target = paths[0];
      break;
    case TSaveFailure::SaveAsOntoLinkToPhotograph:
      target = link;
      break;
    case TSaveFailure::SaveAsOntoOtherFile:
      target = notes;
      break;
    case TSaveFailure::SaveAsOntoAlbumAnsweredNo:
      target = other;
      Dialogs->YesNoAnswers << false;
      break;
    case TSaveFailure::SaveWhenFolderGone:
      // Removes the album's file with its folder, so Save has nowhere to write.
      QVERIFY(QDir(folder).removeRecursively());
      break;
    case TSaveFailure::SaveOverReadOnly:
      QVERIFY(QFile::setPermissions(album, QFile::ReadOwner));
      break;
    case TSaveFailure::SaveAsIntoUnwritableFolder:
      QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
      target = locked + QStringLiteral("/x.alb");
      break;
  }
  // Checksums of every file below the test folder, taken after the setup so that only the save is
  // compared.
  const auto before = Checksums(Dir->path());
  // An empty target means the row tests Save to the album's own file; otherwise Save As is given
  // the target.
  if (target.isEmpty()) {
    item("itmSave")->trigger();
  } else {
    Dialogs->SaveAnswers << target;
    item("itmSaveAs")->trigger();
  }
  // Write permission comes back before the first check, so a failing check still leaves the folder
  // removable; in the folder-gone case these calls find no file to change.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(album, QFile::ReadOwner | QFile::WriteOwner);

  // No file below the test folder may be created, altered or removed.
  QCOMPARE(Checksums(Dir->path()), before);
  if (error.isEmpty()) {
    QVERIFY(Dialogs->Errors.isEmpty());
  } else {
    QCOMPARE(Dialogs->Errors.size(), 1);
    // The message begins with the row's prefix followed by the path it was about: the album's own
    // for Save, the target for Save As.
    QVERIFY2(Dialogs->Errors[0].startsWith(error + (target.isEmpty() ? album : target)),
             qPrintable(Dialogs->Errors[0]));
  }
  QCOMPARE(Dialogs->Questions,
           question.isEmpty() ? QStringList() : QStringList{question.arg(target)});
  // The album keeps its file name and its unsaved changes.
  QCOMPARE(Window->Album().FileName, album);
  QVERIFY(!Window->Album().Saved());

  // The next close asks, and the window goes on working.
  Dialogs->Questions.clear();
  // No to the question keeps the window open, and adding a photograph afterwards shows that the
  // window still works.
  Dialogs->YesNoAnswers << false;
  Window->close();
  QCOMPARE(Dialogs->Questions, QStringList{kNotSaved.arg(QStringLiteral("quit"))});
  QVERIFY(Window->isVisible());
  // photos(3).mid(2) is the third photograph alone, giving three lines.
  addPhotos(photos(3).mid(2));
  QCOMPARE(list()->count(), 3);
}

void AMainWindow::replacesAnAlbumFileOnlyWhenTheUserSaysSo() {
  const QStringList paths = photos(2);
  // An album holding one photograph, the file Save As will be pointed at.
  const QString other = saveAlbum({paths[0]}, QStringLiteral("other.alb"));
  addPhotos(paths);
  Dialogs->SaveAnswers << other;
  // Yes to the replace question.
  Dialogs->YesNoAnswers << true;
  item("itmSaveAs")->trigger();
  QCOMPARE(Dialogs->Questions,
           QStringList{QStringLiteral("The album file \"%1\" already exists. Do you want to "
                                      "replace it?")
                           .arg(other)});
  QVERIFY(Dialogs->Errors.isEmpty());
  QCOMPARE(Window->Album().FileName, other);
  QVERIFY(Window->Album().Saved());
  TAlbum reread;
  reread.FileName = other;
  // The replaced file now holds the two photographs of the window's album.
  reread.Load();
  QCOMPARE(reread.Photographs.Count(), 2);
}

void AMainWindow::neverWritesAFileThatFailedToOpen_data() {
  QTest::addColumn<TBrokenAlbum>("content");
  QTest::addColumn<QString>("message");
  QTest::newRow("not an album file") << TBrokenAlbum::NoAlbumFile << QString();
  QTest::newRow("an album cut off in the middle") << TBrokenAlbum::CutOff << QString();
  QTest::newRow("a photograph") << TBrokenAlbum::Photograph << QString();
  QTest::newRow("an empty file") << TBrokenAlbum::Empty << QString();
  // Only this row checks text in the error; the others only check that one error came.
  QTest::newRow("a photograph with a bad rotation after a good one")
      << TBrokenAlbum::BadRotationAfterAGoodOne << QStringLiteral("Can't convert to rotation");
}

void AMainWindow::neverWritesAFileThatFailedToOpen() {
  QFETCH(TBrokenAlbum, content);
  QFETCH(QString, message);
  addPhotos(photos(1));
  // Saving first gives the window a file name, which the failed Open must clear.
  Dialogs->SaveAnswers << Dir->filePath(QStringLiteral("first.alb"));
  item("itmSaveAs")->trigger();

  QString path = Dir->filePath(QStringLiteral("broken.alb"));
  switch (content) {
    case TBrokenAlbum::CutOff:
    case TBrokenAlbum::BadRotationAfterAGoodOne: {
      path = saveAlbum(photos(2), QStringLiteral("broken.alb"));
      QByteArray text = ReadWholeFile(path);
      if (content == TBrokenAlbum::CutOff) {
        // Half the saved text, so the album ends in the middle.
        text.truncate(text.size() / 2);
      } else {
        const qsizetype last = text.lastIndexOf("</filename>");
        QVERIFY(last > 0);
        // Inserted just after the last </filename>, 11 characters long, so the first photograph
        // reads well and the second fails on its rotation.
        text.insert(last + 11, "<rotation>sideways</rotation>");
      }
      WriteBytes(path, text);
      break;
    }
    case TBrokenAlbum::Photograph:
      // The bytes of a photograph under the album's name.
      WriteBytes(path, ReadWholeFile(photos(1).first()));
      break;
    case TBrokenAlbum::Empty:
      WriteBytes(path, "");
      break;
    case TBrokenAlbum::NoAlbumFile:
      WriteBytes(path, "<nonsense");
      break;
  }
  // Taken after the broken file is written, so the comparison covers only what Open and the
  // cancelled Save do.
  const auto before = Checksums(Dir->path());
  Dialogs->OpenAnswers << path;
  item("itmOpen")->trigger();

  QCOMPARE(Dialogs->Errors.size(), 1);
  if (!message.isEmpty())
    QVERIFY2(Dialogs->Errors[0].contains(message), qPrintable(Dialogs->Errors[0]));
  // The failed Open leaves the window as at start: empty, without a file name and with the photo
  // commands off.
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
  // The cancelled Save leaves the empty album counted as saved.
  QVERIFY(Window->Album().Saved());
}

FOTOLOOM_WINDOW_TEST_MAIN(AMainWindow)

#include "mainwindowfiles_test.moc"
