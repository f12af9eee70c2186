// Drives the stylesheet editor, the advanced options dialog, the about box and the main window's
// help and web commands offscreen through their named controls, with scripted dialogs (nothing is
// really opened or started) and a temporary settings store read back from disk.
#include <functional>

#include <signal.h>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "album/album.h"
#include "album/globalsettings.h"
#include "desktop/help.h"
#include "platform/files.h"
#include "platform/settingsstore.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "ui/fotoloomapplication.h"
#include "ui/frmabout.h"
#include "ui/frmadvancedoptions.h"
#include "ui/frmfotoloom.h"
#include "ui/frmstylesheet.h"
#include "ui/helpviewer.h"
#include "ui/launcher.h"
#include "ui/linklabel.h"
#include "ui/messageboxdialogs.h"
#include "ui/photolistbox.h"

namespace {

// The exact wording the stylesheet dialog asks through the scripted dialogs when its Default
// button is pressed. It is compared verbatim, so any change to the dialog's text must be mirrored
// here.
const QString kDefaultQuestion = QStringLiteral(
    "This will reset the stylesheet to its default value. Are you sure you want to do this?");
// The address that both the updates menu item and the start-page updates link must open, with the
// same version in its query as the about box title.
const QString kUpdates = QStringLiteral("https://fotoloom.example/fotoloom/updates/?1.8.2");

// Looks up a child by objectName. A missing name ends the whole run through qFatal, reporting the
// name, rather than letting a null pointer crash a later call.
template <typename T>
T* Control(QWidget* window, const char* name) {
  T* found = window->findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no control named %s", name);
  return found;
}

// Key clicks from QTest reach only the active window's focus widget. Waiting for activation is
// what lets the Escape, Tab and Return presses below land in the dialog.
void ShowActive(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  QVERIFY(QTest::qWaitForWindowActive(window));
}

// Closes the modal dialog that the next command opens, once it is shown, noting its name.
void CloseNextModal(QString* name) {
  // A zero-delay timer runs only once the event loop turns again. A modal dialog's own loop does
  // that, so setting this before the trigger makes it run inside the dialog. If no modal widget is
  // up by then, the name stays empty and the caller's comparison fails.
  QTimer::singleShot(0, [name] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    *name = modal->objectName();
    modal->close();
  });
}

}  // namespace

// A Qt Test object. Each private slot is one test, init and cleanup run around every test, and a
// slot ending in _data supplies the rows its namesake runs once each.
class ADialogs : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void stylesheetClosedAtOnceWritesTemplateAndOptions_data();
  void stylesheetClosedAtOnceWritesTemplateAndOptions();
  void stylesheetTabInsertsATabAndLeavingTakesTheTextOver();
  void stylesheetEditThenClose_data();
  void stylesheetEditThenClose();
  void stylesheetIgnoresEscape();
  void stylesheetKeepsTheLinesAsTyped_data();
  void stylesheetKeepsTheLinesAsTyped();
  void stylesheetOpensAFileIntoTheEditorOnly();
  void stylesheetShowsAFileThatCannotBeReadAndKeepsTheText();
  void stylesheetSavesTheEditorLinesAsTyped();
  void stylesheetShowsAFailedSaveToFile();
  void advancedOptionsListsTheOptionsInForce();
  void advancedOptionsApplyOnlyOnOK_data();
  void advancedOptionsApplyOnlyOnOK();
  void aboutBoxShowsTitleAndOpensItsLinks();
  void aboutBoxLeavesOutWhatTheBuildNamesNoAddressFor_data();
  void aboutBoxLeavesOutWhatTheBuildNamesNoAddressFor();
  void mainWindowOpensEachDialogFromItsCommands_data();
  void mainWindowOpensEachDialogFromItsCommands();
  void mainWindowWebLinks_data();
  void mainWindowWebLinks();
  void mainWindowLeavesOutWebCommandsWithoutWebSite();
  void helpCommandUsesAViewerOrTheBrowser_data();
  void helpCommandUsesAViewerOrTheBrowser();
  void helpPageNamesReachTheViewer();
  void runsOneHelpViewerAndEndsItAtTheEnd();
  void printsVersionAndHelpWithoutADisplay_data();
  void printsVersionAndHelpWithoutADisplay();
  void firstArgumentPhotographOrAlbum_data();
  void firstArgumentPhotographOrAlbum();
  void messageBoxesShowTheIconAsked_data();
  void messageBoxesShowTheIconAsked();

 private:
  // The global settings as a fresh start would read them from disk.
  std::unique_ptr<TGlobalSettings> Reread() {
    // Opens a second store on the same file, so only what has been written to disk shows, not what
    // is merely held in Settings.
    return std::make_unique<TGlobalSettings>(TSettingsStore::Open(StorePath));
  }
  // Reports whether the file on disk already holds the advanced options key. Tests use it to tell
  // whether a dialog has written anything yet.
  bool OptionsWritten() {
    const auto key = TSettingsStore::Open(StorePath)->OpenKey(
        QStringLiteral("Software/Fotoloom/Advanced Options"), false);
    return key.has_value();
  }
  void makeWindow(const QStringList& arguments = {});
  // A folder holding an executable "xchm" when withViewer, set as the only PATH.
  void setPath(bool withViewer);

  // The temporary folder holds the settings file, the fake viewer folders and every file a test
  // writes. It is removed last in cleanup, after everything that uses it.
  std::unique_ptr<QTemporaryDir> Dir;
  // Records questions, errors, file filters, opened URLs and started programs. Answers are queued
  // in its lists before the command that consumes them.
  std::unique_ptr<TScriptedDialogs> Dialogs;
  QString StorePath;
  std::shared_ptr<TSettingsStore> Store;
  std::unique_ptr<TGlobalSettings> Settings;
  std::unique_ptr<TfrmFotoloom> Window;
  // PATH and the working folder as they were before the test, put back in cleanup because setPath
  // and several tests change them.
  QByteArray SavedPath;
  QString SavedFolder;
};

// The scripted dialogs are installed in the application before any window or dialog is made, so no
// real box is shown. The store points at settings.ini inside the fresh folder.
void ADialogs::init() {
  Dir = std::make_unique<QTemporaryDir>();
  Dialogs = std::make_unique<TScriptedDialogs>();
  static_cast<TFotoloomApplication*>(QCoreApplication::instance())->SetDialogs(Dialogs.get());
  StorePath = Dir->filePath(QStringLiteral("settings.ini"));
  Store = TSettingsStore::Open(StorePath);
  Settings = std::make_unique<TGlobalSettings>(Store);
  SavedPath = qgetenv("PATH");
  SavedFolder = QDir::currentPath();
}

void ADialogs::cleanup() {
  // Any dialog request that had no scripted answer is noted in Unexpected, so checking it first
  // fails the test on unplanned prompts.
  QCOMPARE(Dialogs->Unexpected, QStringList());
  // Window and Settings hold the scripted dialogs by pointer and share the store, so they go
  // before the store and the dialogs. The folder holding the store file goes last.
  Window.reset();
  Settings.reset();
  Store.reset();
  qputenv("PATH", SavedPath);
  QDir::setCurrent(SavedFolder);
  static_cast<TFotoloomApplication*>(QCoreApplication::instance())->SetDialogs(nullptr);
  Dialogs.reset();
  Dir.reset();
}

// The window gets the same scripted dialogs and store as the test, so its prompts are scripted and
// its settings are the test's file.
void ADialogs::makeWindow(const QStringList& arguments) {
  TfrmFotoloomSetup setup;
  setup.Dialogs = Dialogs.get();
  setup.Store = Store;
  setup.Arguments = arguments;
  Window = std::make_unique<TfrmFotoloom>(setup);
  Window->show();
  QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
  // The file named on the command line is opened once the window is shown.
  QCoreApplication::processEvents();
}

// Without a viewer, PATH points at an empty folder, so no program on it can be found. With one,
// the folder holds a shell script that exits at once.
void ADialogs::setPath(bool withViewer) {
  const QString bin = Dir->filePath(withViewer ? QStringLiteral("bin") : QStringLiteral("empty"));
  QDir().mkpath(bin);
  if (withViewer) {
    QFile viewer(bin + QStringLiteral("/xchm"));
    QVERIFY(viewer.open(QIODevice::WriteOnly));
    viewer.write("#!/bin/sh\nexit 0\n");
    viewer.close();
    // Owner execute permission is needed for a PATH search to accept the script as a program.
    viewer.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  qputenv("PATH", bin.toUtf8());
}

// ----- stylesheet template editor -----

void ADialogs::stylesheetClosedAtOnceWritesTemplateAndOptions_data() {
  QTest::addColumn<QString>("closeBy");
  QTest::newRow("OK") << "OK";
  QTest::newRow("close box") << "close box";
}

// Closing by either way must write both the in-memory template and the AllowHTML flag to disk. The
// empty Questions list shows that closing asks nothing.
void ADialogs::stylesheetClosedAtOnceWritesTemplateAndOptions() {
  QFETCH(QString, closeBy);
  // Changed in memory only, as the advanced options dialog never does but a run might.
  Settings->SetStylesheetTemplate({"a {", "\tcolor: red;", "}", ""});
  Settings->AllowHTML = true;
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  QCOMPARE(dialog.EditorLines(), QStringList({"a {", "\tcolor: red;", "}", ""}));
  if (closeBy == QLatin1String("OK")) {
    QTest::mouseClick(Control<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
  } else {
    dialog.close();
  }
  QVERIFY(!dialog.isVisible());
  const auto stored = Reread();
  QCOMPARE(stored->StylesheetTemplate, QStringList({"a {", "\tcolor: red;", "}", ""}));
  QVERIFY(stored->AllowHTML);
  QCOMPARE(Dialogs->Questions, QStringList());
}

void ADialogs::stylesheetTabInsertsATabAndLeavingTakesTheTextOver() {
  Settings->SetStylesheetTemplate({"b {"});
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  // Return starts a new line and Tab inserts a tab character instead of moving focus. The focus
  // check confirms the editor kept it.
  auto* editor = Control<QPlainTextEdit>(&dialog, "mmoStylesheet");
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClick(editor, Qt::Key_Tab);
  QTest::keyClicks(editor, "x: y;");
  QVERIFY(editor->hasFocus());
  QCOMPARE(dialog.EditorLines(), QStringList({"b {", "\tx: y;"}));
  QCOMPARE(Settings->StylesheetTemplate, QStringList({"b {"}));
  // Moving focus out of the editor is what copies its text into Settings. Before this line the
  // settings still held only the original line.
  Control<QPushButton>(&dialog, "btnOK")->setFocus();
  QCOMPARE(Settings->StylesheetTemplate, QStringList({"b {", "\tx: y;"}));
  // Nothing reaches the store before the dialog closes.
  QVERIFY(!OptionsWritten());
}

void ADialogs::stylesheetEditThenClose_data() {
  QTest::addColumn<int>("answer");  // -1: "Default" not pressed, 0: No, 1: Yes
  QTest::addColumn<bool>("closeBox");
  QTest::addColumn<bool>("expectDefault");
  QTest::newRow("typed, OK") << -1 << false << false;
  QTest::newRow("typed, close box") << -1 << true << false;
  QTest::newRow("typed, Default No, OK") << 0 << false << false;
  QTest::newRow("typed, Default Yes, close box") << 1 << true << true;
  QTest::newRow("typed, Default Yes, OK") << 1 << false << true;
}

void ADialogs::stylesheetEditThenClose() {
  QFETCH(int, answer);
  QFETCH(bool, closeBox);
  QFETCH(bool, expectDefault);
  Settings->SetStylesheetTemplate({"old"});
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  auto* editor = Control<QPlainTextEdit>(&dialog, "mmoStylesheet");
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor, " new");
  // The answer is queued before the click because the scripted dialog takes YesNoAnswers in order
  // when Default asks its question.
  if (answer >= 0) {
    Dialogs->YesNoAnswers << (answer == 1);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Button1"), Qt::LeftButton);
    QCOMPARE(Dialogs->Questions, QStringList{kDefaultQuestion});
  }
  // A store on a file that is never written gives the built-in default template to compare
  // against.
  TGlobalSettings defaults(TSettingsStore::Open(Dir->filePath(QStringLiteral("none.ini"))));
  // For example, answer 0 (No) keeps the typed "old new", while answer 1 (Yes) replaces it with
  // the defaults, whichever way the dialog is then closed.
  const QStringList expected = expectDefault ? defaults.StylesheetTemplate : QStringList{"old new"};
  QCOMPARE(dialog.EditorLines(), expected);
  if (closeBox)
    dialog.close();
  else
    QTest::mouseClick(Control<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
  // Both the in-memory settings and the file on disk must end with the same lines, whether OK or
  // the close box ended the dialog.
  QCOMPARE(Settings->StylesheetTemplate, expected);
  QCOMPARE(Reread()->StylesheetTemplate, expected);
}

// One trailing line break is dropped when the text becomes lines, while every line, the last
// included, is written with CRLF. For example, "a\nb\n\n" gives {"a","b",""} and "a\r\nb\r\n\r\n".
// Empty text gives no lines and an empty file.
void ADialogs::stylesheetKeepsTheLinesAsTyped_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QByteArray>("css");
  QTest::newRow("no line break at the end")
      << "a\nb" << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
  QTest::newRow("a line break ends the last line")
      << "a\nb\n"
      << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
  QTest::newRow("an empty line typed at the end stays")
      << "a\nb\n\n"
      << QStringList{"a", "b", ""} << QByteArray("a\r\nb\r\n\r\n");
  QTest::newRow("one empty line") << "\n" << QStringList{""} << QByteArray("\r\n");
  QTest::newRow("nothing") << "" << QStringList{} << QByteArray();
}

void ADialogs::stylesheetKeepsTheLinesAsTyped() {
  QFETCH(QString, typed);
  QFETCH(QStringList, lines);
  QFETCH(QByteArray, css);
  Settings->SetStylesheetTemplate({"old"});
  // Typed once, then the editor opened and closed again and again: nothing grows.
  for (int round = 0; round < 3; ++round) {
    TfrmStylesheet dialog(*Settings, *Dialogs);
    ShowActive(&dialog);
    if (round == 0) {
      auto* editor = Control<QPlainTextEdit>(&dialog, "mmoStylesheet");
      editor->selectAll();
      editor->insertPlainText(typed);
    }
    dialog.close();
    Settings = Reread();
    QCOMPARE(Settings->StylesheetTemplate, lines);
  }
  // What a generation writes as main.css, and what Save to File writes.
  const QString saved = Dir->filePath(QStringLiteral("saved.css"));
  WriteTextFile(saved, Settings->StylesheetTemplate);
  QCOMPARE(ReadWholeFile(saved), css);
}

// Escape leaves this dialog open and writes nothing. Only the close writes the options key.
void ADialogs::stylesheetIgnoresEscape() {
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QVERIFY(dialog.isVisible());
  QVERIFY(!OptionsWritten());
  dialog.close();
  QVERIFY(OptionsWritten());
}

void ADialogs::stylesheetOpensAFileIntoTheEditorOnly() {
  Settings->SetStylesheetTemplate({"old"});
  const QString css = Dir->filePath(QStringLiteral("in.css"));
  // Mixed line ends, and a byte that is no UTF-8 (Latin-1 e acute) that must survive.
  WriteBytes(css, QByteArray("p {\r\n\tcolor: red;\n}\r/* caf\xE9 */\r\n"));
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  Dialogs->OpenAnswers << css;
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
  // The scripted dialogs note each file filter they are given. Exactly one open picker was shown,
  // with the stylesheet filter.
  QCOMPARE(Dialogs->Filters, QStringList{TfrmStylesheet::StylesheetFilter()});
  // The Latin-1 byte is expected back as the é character.
  const QStringList opened{"p {", "\tcolor: red;", "}", QStringLiteral("/* caf\u00E9 */")};
  QCOMPARE(dialog.EditorLines(), opened);
  // Opening a file fills only the editor. The settings change later, once the text is taken over.
  QCOMPARE(Settings->StylesheetTemplate, QStringList{"old"});
  // A cancelled picker changes nothing.
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
  QCOMPARE(dialog.EditorLines(), opened);
  // The second picker had no queued answer, so it counted as cancelled and was also noted as
  // unexpected. Clearing the list keeps cleanup from failing on that.
  Dialogs->Unexpected.clear();
  QTest::mouseClick(Control<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
  QCOMPARE(Reread()->StylesheetTemplate, opened);
}

// A picked file that does not exist yields one error naming it. The editor keeps its text and the
// dialog stays open.
void ADialogs::stylesheetShowsAFileThatCannotBeReadAndKeepsTheText() {
  Settings->SetStylesheetTemplate({"kept"});
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  Dialogs->OpenAnswers << Dir->filePath(QStringLiteral("gone.css"));
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
  QCOMPARE(Dialogs->Errors.size(), 1);
  QVERIFY2(Dialogs->Errors.first().contains(QStringLiteral("gone.css")),
           qPrintable(Dialogs->Errors.first()));
  QCOMPARE(dialog.EditorLines(), QStringList{"kept"});
  QVERIFY(dialog.isVisible());
}

void ADialogs::stylesheetSavesTheEditorLinesAsTyped() {
  Settings->SetStylesheetTemplate({"a", "", "b"});
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  auto* editor = Control<QPlainTextEdit>(&dialog, "mmoStylesheet");
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  // "c" is typed at the end of the last line, so the saved lines become "a", "", "bc". The empty
  // middle line is written too.
  QTest::keyClicks(editor, "c");
  // A name typed without an extension keeps it.
  const QString target = Dir->filePath(QStringLiteral("mystyle"));
  Dialogs->SaveAskingOverwriteAnswers << target;
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button3"), Qt::LeftButton);
  QCOMPARE(ReadWholeFile(target), QByteArray("a\r\n\r\nbc\r\n"));
  QVERIFY(!FileExists(target + QStringLiteral(".css")));
  // Saving to a file also takes the editor text into Settings.
  QCOMPARE(Settings->StylesheetTemplate, QStringList({"a", "", "bc"}));
  QCOMPARE(Dialogs->Filters, QStringList{TfrmStylesheet::StylesheetFilter()});
}

// The target's folders do not exist, so the write fails. That shows as one error, while the editor
// and the dialog stay as they were.
void ADialogs::stylesheetShowsAFailedSaveToFile() {
  Settings->SetStylesheetTemplate({"a"});
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  Dialogs->SaveAskingOverwriteAnswers << Dir->filePath(QStringLiteral("no/such/folder/x.css"));
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button3"), Qt::LeftButton);
  QCOMPARE(Dialogs->Errors.size(), 1);
  QCOMPARE(dialog.EditorLines(), QStringList{"a"});
  QVERIFY(dialog.isVisible());
}

// ----- advanced options -----

void ADialogs::advancedOptionsListsTheOptionsInForce() {
  // Changed earlier in the same run, not yet saved.
  Settings->SequentialNamingConvention = true;
  Settings->UpsizeSmallImages = true;
  TfrmAdvancedOptions dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Advanced Options"));
  auto* list = Control<QListWidget>(&dialog, "lstOptions");
  const QStringList texts{"Don't use filenames as the photo titles when no title is specified",
                          "Resize portrait oriented photos along the top edge for larger photos",
                          "Output images and HTML pages using \"photoX\" file naming convention",
                          "Allow HTML markup in titles and captions",
                          "Make small images bigger to fit the desired size"};
  // Row order matches the texts above. Only the two options changed in memory, photo naming and
  // upsizing, show as checked.
  const QList<bool> checked{false, false, true, false, true};
  QCOMPARE(list->count(), texts.size());
  for (int row = 0; row < list->count(); ++row) {
    QCOMPARE(list->item(row)->text(), texts[row]);
    QCOMPARE(list->item(row)->checkState() == Qt::Checked, checked[row]);
  }
  dialog.close();
}

void ADialogs::advancedOptionsApplyOnlyOnOK_data() {
  QTest::addColumn<QString>("closeBy");
  QTest::addColumn<bool>("applied");
  QTest::newRow("OK") << "OK" << true;
  QTest::newRow("Enter") << "Enter" << true;
  QTest::newRow("Cancel") << "Cancel" << false;
  QTest::newRow("Escape") << "Escape" << false;
  QTest::newRow("close box") << "close box" << false;
}

void ADialogs::advancedOptionsApplyOnlyOnOK() {
  QFETCH(QString, closeBy);
  QFETCH(bool, applied);
  Settings->SetStylesheetTemplate({"kept"});
  TfrmAdvancedOptions dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  auto* list = Control<QListWidget>(&dialog, "lstOptions");
  // Row 3 is the HTML markup option. Checking it is the one change that may reach Settings.
  list->item(3)->setCheckState(Qt::Checked);
  if (closeBy == QLatin1String("OK")) {
    QTest::mouseClick(Control<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
  } else if (closeBy == QLatin1String("Cancel")) {
    QTest::mouseClick(Control<QPushButton>(&dialog, "btnCancel"), Qt::LeftButton);
  } else if (closeBy == QLatin1String("Enter")) {
    list->setFocus();
    // Return on the list closes the dialog the way OK does. Cancel, Escape and the close box all
    // drop the change.
    QTest::keyClick(list, Qt::Key_Return);
  } else if (closeBy == QLatin1String("Escape")) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
  } else {
    dialog.close();
  }
  QVERIFY(!dialog.isVisible());
  // The flag in memory and the key on disk change together: both on OK or Enter, neither
  // otherwise.
  QCOMPARE(Settings->AllowHTML, applied);
  QCOMPARE(OptionsWritten(), applied);
  if (applied) {
    const auto stored = Reread();
    QVERIFY(stored->AllowHTML);
    QVERIFY(!stored->SuppressFilenameTitles);
    // The template in memory is written with the options.
    QCOMPARE(stored->StylesheetTemplate, QStringList{"kept"});
  }
}

// ----- about box -----

void ADialogs::aboutBoxShowsTitleAndOpensItsLinks() {
  // TScopedProductAddresses sets the build's web site and e-mail address for this scope only.
  const TScopedProductAddresses addresses(ExampleProductAddresses());
  TfrmAbout about(*Dialogs);
  ShowActive(&about);
  QCOMPARE(about.windowTitle(), QStringLiteral("About Fotoloom"));
  QCOMPARE(Control<QLabel>(&about, "lblTitle")->text(), QStringLiteral("Fotoloom 1.8.2 "));
  QCOMPARE(Control<QLabel>(&about, "lnkWebsite")->text(),
           QStringLiteral("https://fotoloom.example/"));
  const QString email = Control<QLabel>(&about, "lnkEmail")->text();
  QVERIFY(email.contains(QLatin1Char('@')));
  // The e-mail link opens mailto: followed by the shown address. The other two open their web
  // pages, in the order clicked.
  for (const char* link : {"lnkEmail", "lnkWebsite", "lnkDonate"})
    QTest::mouseClick(Control<TLinkLabel>(&about, link), Qt::LeftButton);
  QCOMPARE(Dialogs->OpenedUrls,
           QList<QUrl>({QUrl(QStringLiteral("mailto:") + email),
                        QUrl(QStringLiteral("https://fotoloom.example/")),
                        QUrl(QStringLiteral("https://fotoloom.example/donate/"))}));
  // Button1 closes the about box.
  QTest::mouseClick(Control<QPushButton>(&about, "Button1"), Qt::LeftButton);
  QVERIFY(!about.isVisible());
}

// Without a web site, the web page and donation rows are hidden. Without an e-mail address, the
// e-mail row is hidden. The author line shows in every case.
void ADialogs::aboutBoxLeavesOutWhatTheBuildNamesNoAddressFor_data() {
  QTest::addColumn<QString>("site");
  QTest::addColumn<QString>("email");
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QStringList>("hidden");
  const QStringList emailRow{"lblEmail", "lnkEmail"};
  const QStringList siteRows{"lblWebPage", "lnkWebsite", "lblDonations", "lblDonationText",
                             "lnkDonate"};
  QTest::newRow("neither") << QString() << QString() << QStringList() << emailRow + siteRows;
  QTest::newRow("e-mail only") << QString() << "author@example.org" << emailRow << siteRows;
  QTest::newRow("web site only") << "https://example.org/" << QString() << siteRows << emailRow;
}

void ADialogs::aboutBoxLeavesOutWhatTheBuildNamesNoAddressFor() {
  QFETCH(QString, site);
  QFETCH(QString, email);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, hidden);
  const TScopedProductAddresses addresses({site, email});
  TfrmAbout about(*Dialogs);
  ShowActive(&about);
  QCOMPARE(Control<QLabel>(&about, "lblTitle")->text(), QStringLiteral("Fotoloom 1.8.2 "));
  QVERIFY(Control<QLabel>(&about, "lblAuthor")->isVisible());
  for (const QString& name : shown)
    QVERIFY2(Control<QWidget>(&about, name.toLatin1())->isVisible(), qPrintable(name));
  for (const QString& name : hidden)
    QVERIFY2(!Control<QWidget>(&about, name.toLatin1())->isVisible(), qPrintable(name));
  for (const QString& name : shown) {
    if (name.startsWith(QLatin1String("lnk")))
      QTest::mouseClick(Control<TLinkLabel>(&about, name.toLatin1()), Qt::LeftButton);
  }
  // Each visible link opens one URL. For example, "web site only" shows lnkWebsite and lnkDonate,
  // so two.
  QCOMPARE(Dialogs->OpenedUrls.size(), shown.filter(QStringLiteral("lnk")).size());
}

// ----- the main window's commands -----

void ADialogs::mainWindowOpensEachDialogFromItsCommands_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("dialog");
  QTest::newRow("stylesheet") << "itmStylesheetTemplate"
                              << "frmStylesheet";
  QTest::newRow("advanced options") << "SetAdvancedOptions1"
                                    << "frmAdvancedOptions";
  QTest::newRow("about item") << "itmAbout"
                              << "frmAbout";
  QTest::newRow("about button") << "btnAbout"
                                << "frmAbout";
}

void ADialogs::mainWindowOpensEachDialogFromItsCommands() {
  QFETCH(QString, action);
  QFETCH(QString, dialog);
  makeWindow();
  QString opened;
  // The trigger blocks inside the dialog's modal loop, so the closer must be set first. It then
  // records which dialog appeared.
  CloseNextModal(&opened);
  Control<QAction>(Window.get(), action.toLatin1().constData())->trigger();
  QCOMPARE(opened, dialog);
  // Released when closed.
  QCOMPARE(Window->findChildren<QDialog*>().size(), 0);
}

void ADialogs::mainWindowWebLinks_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("address");
  QTest::newRow("website") << "itmVisitWebsite"
                           << "https://fotoloom.example/";
  QTest::newRow("forums item") << "itmSupportForums"
                               << "https://fotoloom.example/support/";
  QTest::newRow("forums link") << "lnkStartSupportForums"
                               << "https://fotoloom.example/support/";
  QTest::newRow("updates item") << "itmCheckForNewerVersion" << kUpdates;
  QTest::newRow("updates link") << "lnkStartCheckForNewerVersion" << kUpdates;
  QTest::newRow("donation") << "itmDonate"
                            << "https://fotoloom.example/donate/";
}

void ADialogs::mainWindowWebLinks() {
  QFETCH(QString, control);
  QFETCH(QString, address);
  const TScopedProductAddresses addresses(ExampleProductAddresses());
  makeWindow();
  const QByteArray name = control.toLatin1();
  // Start-page links are clicked as labels, while menu items are triggered as actions. Both must
  // open the same address.
  if (control.startsWith(QLatin1String("lnk")))
    QTest::mouseClick(Control<TLinkLabel>(Window.get(), name.constData()), Qt::LeftButton);
  else
    Control<QAction>(Window.get(), name.constData())->trigger();
  QCOMPARE(Dialogs->OpenedUrls, QList<QUrl>{QUrl(address)});
  // Web commands go to the browser only and never start a program.
  QVERIFY(Dialogs->StartedPrograms.isEmpty());
}

void ADialogs::mainWindowLeavesOutWebCommandsWithoutWebSite() {
  const TScopedProductAddresses addresses({QString(), QStringLiteral("author@example.org")});
  makeWindow();
  for (const char* name :
       {"itmVisitWebsite", "itmSupportForums", "itmCheckForNewerVersion", "itmDonate"})
    QVERIFY2(!Control<QAction>(Window.get(), name)->isVisible(), name);
  // isVisibleTo checks against the window itself, so these count even if their start page is not
  // the one showing.
  for (const char* name : {"lblStartSupport", "lnkStartSupportForums", "lnkStartSupportForumsArrow",
                           "lnkStartCheckForNewerVersion", "lnkStartCheckForNewerVersionArrow"})
    QVERIFY2(!Control<QWidget>(Window.get(), name)->isVisibleTo(Window.get()), name);
  QVERIFY(Control<QWidget>(Window.get(), "lnkStartHelp")->isVisibleTo(Window.get()));
  // What is left of the Help menu: help and about, the menu folding the separators into one.
  QStringList items;
  for (QAction* item : Control<QMenu>(Window.get(), "mnuHelp")->actions()) {
    if (item->isVisible()) items << (item->isSeparator() ? "-" : item->objectName());
  }
  // The hidden items' separators stay in the list as visible actions. Only the menu's collapsing
  // shows them as one.
  QCOMPARE(items, QStringList({"itmHelpContents", "-", "-", "-", "itmAbout"}));
  QVERIFY(Control<QMenu>(Window.get(), "mnuHelp")->separatorsCollapsible());
  // Even triggered some other way, they open nothing.
  Control<QAction>(Window.get(), "itmVisitWebsite")->trigger();
  Control<QAction>(Window.get(), "itmDonate")->trigger();
  QCOMPARE(Dialogs->OpenedUrls, QList<QUrl>());
}

void ADialogs::helpCommandUsesAViewerOrTheBrowser_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<bool>("withViewer");
  // Three controls times two PATH cases make six rows.
  for (const char* control : {"itmHelpContents", "btnHelp", "lnkStartHelp"}) {
    QTest::addRow("%s, xchm on PATH", control) << control << true;
    QTest::addRow("%s, no viewer", control) << control << false;
  }
}

void ADialogs::helpCommandUsesAViewerOrTheBrowser() {
  QFETCH(QString, control);
  QFETCH(bool, withViewer);
  // The help file lies beside the test program's folder, in ../share/fotoloom/ as installed.
  const QString helpFile = FindHelpFile();
  // Without a built help file there is nothing to open, so the test is skipped rather than failed.
  if (helpFile.isEmpty()) QSKIP("the help file is not built (chmcmd missing)");
  setPath(withViewer);
  // PATH is set before the window is made, and the working folder is changed after it. The found
  // help file must not depend on either folder.
  makeWindow();
  // Started from another working folder.
  QDir::setCurrent(Dir->path());
  const QByteArray name = control.toLatin1();
  if (control.startsWith(QLatin1String("lnk")))
    QTest::mouseClick(Control<TLinkLabel>(Window.get(), name.constData()), Qt::LeftButton);
  else
    Control<QAction>(Window.get(), name.constData())->trigger();
  if (withViewer) {
    // With a viewer, the started command is the viewer's full path found on PATH, one space, and
    // the help file.
    QCOMPARE(Dialogs->StartedPrograms,
             QStringList{Dir->filePath(QStringLiteral("bin/xchm")) + QLatin1Char(' ') + helpFile});
    QVERIFY(Dialogs->OpenedUrls.isEmpty());
  } else {
    QVERIFY(Dialogs->StartedPrograms.isEmpty());
    QCOMPARE(Dialogs->OpenedUrls.size(), 1);
    const QUrl url = Dialogs->OpenedUrls.first();
    QVERIFY(url.isLocalFile());
    // Without a viewer, the browser gets the local index page of the help folder, which must
    // really exist.
    QVERIFY2(url.toLocalFile().endsWith(QLatin1String("/help/index.html")),
             qPrintable(url.toString()));
    QVERIFY(FileExists(url.toLocalFile()));
  }
}

void ADialogs::helpPageNamesReachTheViewer() {
  if (FindHelpFile().isEmpty()) QSKIP("the help file is not built (chmcmd missing)");
  setPath(true);
  ShowHelpPage(*Dialogs, QStringLiteral("website.html"));
  ShowHelpPage(*Dialogs, QStringLiteral("faq"));
  QCOMPARE(Dialogs->StartedPrograms.size(), 2);
  // A name with .html passes through as given, while a bare name like "faq" reaches the viewer
  // with .htm added.
  QVERIFY2(Dialogs->StartedPrograms[0].endsWith(QLatin1String("#xchm:/website.html")),
           qPrintable(Dialogs->StartedPrograms[0]));
  QVERIFY2(Dialogs->StartedPrograms[1].endsWith(QLatin1String("#xchm:/faq.htm")),
           qPrintable(Dialogs->StartedPrograms[1]));
  // Without a viewer the plain page opens in the browser.
  setPath(false);
  ShowHelpPage(*Dialogs, QStringLiteral("uploading.html"));
  QCOMPARE(Dialogs->OpenedUrls.size(), 1);
  QVERIFY(
      Dialogs->OpenedUrls.first().toLocalFile().endsWith(QLatin1String("/help/uploading.html")));
}

void ADialogs::runsOneHelpViewerAndEndsItAtTheEnd() {
  // A viewer that stays until it is ended, or leaves at once when asked to "quit".
  const QString viewer = Dir->filePath(QStringLiteral("viewer"));
  WriteBytes(viewer, "#!/bin/sh\n[ \"$1\" = quit ] && exit 0\nexec sleep 60\n");
  QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Signal 0 only checks that the process exists; nothing is sent to it.
  const auto alive = [](qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; };

  qint64 second = 0;
  {
    THelpViewer help;
    help.Show(viewer, {QStringLiteral("contents")});
    const qint64 first = help.RunningProcessId();
    QVERIFY(alive(first));
    // The same request again: the viewer that runs is kept.
    help.Show(viewer, {QStringLiteral("contents")});
    QCOMPARE(help.RunningProcessId(), first);
    // Another page: still one viewer, the new one.
    help.Show(viewer, {QStringLiteral("page")});
    second = help.RunningProcessId();
    QVERIFY(second != first && alive(second));
    QVERIFY(!alive(first));
    // A viewer that left by itself is started again.
    help.Show(viewer, {QStringLiteral("quit")});
    // The process leaves by itself, so the id is polled until it drops to 0.
    QTRY_COMPARE(help.RunningProcessId(), 0);
    QVERIFY(!alive(second));
    // With no viewer left running, the next request starts a new one.
    help.Show(viewer, {QStringLiteral("page")});
    second = help.RunningProcessId();
    QVERIFY(alive(second));
  }
  // The application's end ends the viewer it started.
  QVERIFY(!alive(second));
}

// ----- the command line -----

void ADialogs::printsVersionAndHelpWithoutADisplay_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("output");  // the start of standard output, or a part of it
  QTest::newRow("--version") << QStringList{"--version"} << 0 << "Fotoloom 1.8.2\n";
  QTest::newRow("-v") << QStringList{"-v"} << 0 << "Fotoloom 1.8.2\n";
  // An expected output that ends in a line break must be the whole of standard output. Any other
  // is looked for as a part of it, and an empty one matches anything.
  QTest::newRow("--help") << QStringList{"--help"} << 0 << "[ALBUM.alb | PHOTO.jpg]";
  QTest::newRow("--help after a file") << QStringList{"album.alb", "--help"} << 0 << "Usage:";
  QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << 1 << QString();
}

void ADialogs::printsVersionAndHelpWithoutADisplay() {
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(QString, output);
  // No display at all: a program that tried to open a window would fail. An unknown option is
  // told once the application (and with it Qt's own options) is there, so it gets one.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Removing every display setting makes any attempt to open a window fail.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  if (exitCode != 0)
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Settings go to the test's own folder, so the check at the end sees anything written there. The
  // run has a 60-second limit.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir->filePath(QStringLiteral("config")));
  const TProcessResult result =
      RunProgram(QStringLiteral(FOTOLOOM_APP_PATH), arguments, environment, 60000);
  QCOMPARE(result.ExitCode, exitCode);
  if (output.endsWith(u'\n'))
    QCOMPARE(result.Out, output);
  else
    QVERIFY2(result.Out.contains(output), qPrintable(result.Out));
  if (exitCode != 0)
    QVERIFY2(result.Err.contains(QStringLiteral("frobnicate")), qPrintable(result.Err));
  // Nothing was written: no window was made, so no window state was stored.
  QVERIFY(!QFileInfo::exists(Dir->filePath(QStringLiteral("config/Fotoloom/settings.ini"))));
}

void ADialogs::firstArgumentPhotographOrAlbum_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("isPhotograph");
  // Photograph extensions are matched regardless of case. A name relative to the working folder
  // must work too.
  QTest::newRow("jpg") << "photo.jpg" << true;
  QTest::newRow("JPEG, upper case") << "photo.JPEG" << true;
  QTest::newRow("jpe") << "photo.jpe" << true;
  QTest::newRow("jpg, relative to the working folder") << "./photo.jpg" << true;
  QTest::newRow("album") << "album.alb" << false;
}

void ADialogs::firstArgumentPhotographOrAlbum() {
  QFETCH(QString, name);
  QFETCH(bool, isPhotograph);
  FixtureMetadata metadata;
  metadata.HasIptc = true;
  metadata.Headline = "Harbour";
  const QString photo = Dir->filePath(QStringLiteral("source.jpg"));
  // A 32 by 16 JPEG whose IPTC headline must become the photograph's title.
  WriteFixtureJpeg(photo, metadata, 32, 16);
  const QString path = Dir->filePath(name);
  if (isPhotograph) {
    QVERIFY(QFile::copy(photo, path));
  } else {
    // The album case saves an album file that holds the same photograph.
    TAlbum album;
    album.AddPhotograph(photo);
    album.FileName = path;
    album.Save();
  }
  // The working folder is set before the window opens, so relative names like "./photo.jpg"
  // resolve inside the temporary folder.
  QDir::setCurrent(Dir->path());
  makeWindow({name});
  QVERIFY(Dialogs->Errors.isEmpty());
  TAlbum& album = Window->Album();
  QCOMPARE(album.Photographs.Count(), 1);
  QCOMPARE(album.Photographs[0].Title, QStringLiteral("Harbour"));
  QCOMPARE(Control<TPhotoListBox>(Window.get(), "lstPhotos")->count(), 1);
  QVERIFY(Control<QWidget>(Window.get(), "pnlPhotoEdit")->isVisible());
  if (isPhotograph) {
    // A new album: no file of its own, and quitting asks before the photograph is lost.
    QCOMPARE(album.Photographs[0].FileName(), QDir::cleanPath(path));
    QVERIFY(album.FileName.isEmpty());
    QVERIFY(!album.Saved());
  } else {
    // Both sides are cleaned absolute paths, so a relative or "./" name still matches.
    QCOMPARE(QDir::cleanPath(QFileInfo(album.FileName).absoluteFilePath()), QDir::cleanPath(path));
    QVERIFY(album.Saved());
  }
}

// ----- the message boxes of the running application -----

void ADialogs::messageBoxesShowTheIconAsked_data() {
  QTest::addColumn<bool>("question");
  QTest::addColumn<TMessageIcon>("icon");
  QTest::addColumn<int>("shown");
  // Rows give the icon as the int value of QMessageBox::Icon, which is compared with what the box
  // shows.
  QTest::newRow("a question") << true << TMessageIcon::Question << int(QMessageBox::Question);
  QTest::newRow("a question without an icon")
      << true << TMessageIcon::None << int(QMessageBox::NoIcon);
  QTest::newRow("a message") << false << TMessageIcon::None << int(QMessageBox::NoIcon);
  QTest::newRow("information") << false << TMessageIcon::Information
                               << int(QMessageBox::Information);
}

void ADialogs::messageBoxesShowTheIconAsked() {
  QFETCH(bool, question);
  QFETCH(TMessageIcon, icon);
  QFETCH(int, shown);
  // These are real message boxes, not scripted ones. The timer below answers each box from inside
  // its modal loop.
  TMessageBoxDialogs boxes;
  int seen = -1;
  QString caption;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = int(box->icon());
    caption = box->windowTitle();
    // No answers the question, so AskYesNo must return false. Ok simply closes the message.
    box->button(question ? QMessageBox::No : QMessageBox::Ok)->click();
  });
  if (question)
    QVERIFY(!boxes.AskYesNo(QStringLiteral("Sure?"), icon));
  else
    boxes.Inform(QStringLiteral("Done."), icon);
  QCOMPARE(seen, shown);
  // Every box carries the application's name as its window title.
  QCOMPARE(caption, QStringLiteral("Fotoloom"));
}

int main(int argc, char** argv) {
  // The windows read and write only the test's own settings.
  QTemporaryDir configHome;
  // The temporary config folder lives for the whole run, so no window touches the user's own
  // settings.
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  // Offscreen is used unless the caller chose a platform, so the tests run without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // init casts the application instance to TFotoloomApplication to install the scripted dialogs,
  // so that type must be the one created here.
  TFotoloomApplication application(argc, argv);
  ADialogs test;
  return QTest::qExec(&test, argc, argv);
}

#include "dialogs_test.moc"
