// The stylesheet template editor, driven offscreen with scripted dialogs, over a settings store
// read back from disk.
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

#include "album/globalsettings.h"
#include "platform/files.h"
#include "testsupport.h"
#include "ui/frmstylesheet.h"
#include "uitestsupport.h"

namespace {

// Compared in full with what the Default button asks, so any change of wording fails the tests
// that use it.
const QString kDefaultQuestion = QStringLiteral(
    "This will reset the stylesheet to its default value. Are you sure you want to do this?");

// How the editor is closed.
enum class TClosing { OK, CloseBox };

}  // namespace

// Registered so the _data functions can put TClosing in a column.
Q_DECLARE_METATYPE(TClosing)

class ADialogs : public TSettingsDialogTest {
  Q_OBJECT

 private slots:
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
};

void ADialogs::stylesheetClosedAtOnceWritesTemplateAndOptions_data() {
  QTest::addColumn<TClosing>("closeBy");
  QTest::newRow("OK") << TClosing::OK;
  QTest::newRow("close box") << TClosing::CloseBox;
}

void ADialogs::stylesheetClosedAtOnceWritesTemplateAndOptions() {
  QFETCH(TClosing, closeBy);
  // Changed in memory only, as the advanced options dialog never does but a run might.
  Settings->SetStylesheetTemplate({"a {", "\tcolor: red;", "}", ""});
  Settings->AllowHTML = true;
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  // The editor opens showing the template from memory, including its final empty line.
  QCOMPARE(dialog.EditorLines(), QStringList({"a {", "\tcolor: red;", "}", ""}));
  if (closeBy == TClosing::OK) {
    QTest::mouseClick(Control<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
  } else {
    dialog.close();
  }
  QVERIFY(!dialog.isVisible());
  // Checked through Reread rather than Settings, which was set beforehand and would match
  // regardless of what was stored.
  const auto stored = Reread();
  QCOMPARE(stored->StylesheetTemplate, QStringList({"a {", "\tcolor: red;", "}", ""}));
  QVERIFY(stored->AllowHTML);
  // Closing without changes asks nothing.
  QCOMPARE(Dialogs->Questions, QStringList());
}

void ADialogs::stylesheetTabInsertsATabAndLeavingTakesTheTextOver() {
  Settings->SetStylesheetTemplate({"b {"});
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  auto* editor = Control<QPlainTextEdit>(&dialog, "mmoStylesheet");
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  // Return starts a new line and Tab puts a tab into the text instead of moving focus away from
  // the editor.
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClick(editor, Qt::Key_Tab);
  QTest::keyClicks(editor, "x: y;");
  QVERIFY(editor->hasFocus());
  QCOMPARE(dialog.EditorLines(), QStringList({"b {", "\tx: y;"}));
  // While the editor has focus, Settings still holds the old template.
  QCOMPARE(Settings->StylesheetTemplate, QStringList({"b {"}));
  // Moving focus to OK is what takes the editor's lines into Settings.
  Control<QPushButton>(&dialog, "btnOK")->setFocus();
  QCOMPARE(Settings->StylesheetTemplate, QStringList({"b {", "\tx: y;"}));
  // Nothing reaches the store before the dialog closes.
  QVERIFY(!OptionsWritten());
}

void ADialogs::stylesheetEditThenClose_data() {
  // expectDefault is true only where Yes was answered; No leaves the typed text in place.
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
  if (answer >= 0) {
    // The queued answer is taken by the Default button's question, which must be the one and only
    // question asked.
    Dialogs->YesNoAnswers << (answer == 1);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Button1"), Qt::LeftButton);
    QCOMPARE(Dialogs->Questions, QStringList{kDefaultQuestion});
  }
  // The default template comes from settings built on a file that does not exist, so no stored
  // value overrides it.
  TGlobalSettings defaults(TSettingsStore::Open(Dir->filePath(QStringLiteral("none.ini"))));
  const QStringList expected = expectDefault ? defaults.StylesheetTemplate : QStringList{"old new"};
  QCOMPARE(dialog.EditorLines(), expected);
  if (closeBox)
    dialog.close();
  else
    QTest::mouseClick(Control<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
  // Whichever way it closes, the editor's lines reach both Settings and the store.
  QCOMPARE(Settings->StylesheetTemplate, expected);
  QCOMPARE(Reread()->StylesheetTemplate, expected);
}

void ADialogs::stylesheetIgnoresEscape() {
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  // Escape leaves the dialog open and writes nothing; only the close then writes the options.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QVERIFY(dialog.isVisible());
  QVERIFY(!OptionsWritten());
  dialog.close();
  QVERIFY(OptionsWritten());
}

void ADialogs::stylesheetKeepsTheLinesAsTyped_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QByteArray>("css");
  // Each row gives the text typed, the lines kept and the bytes written with CRLF ends: one final
  // line break adds no empty line, a second one does, and nothing typed writes no bytes.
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
    // Settings is replaced by the reread copy each round, so the next dialog starts from what was
    // stored.
    Settings = Reread();
    QCOMPARE(Settings->StylesheetTemplate, lines);
  }
  // What a generation writes as main.css, and what Save to File writes.
  const QString saved = Dir->filePath(QStringLiteral("saved.css"));
  WriteTextFile(saved, Settings->StylesheetTemplate);
  QCOMPARE(ReadWholeFile(saved), css);
}

void ADialogs::stylesheetOpensAFileIntoTheEditorOnly() {
  Settings->SetStylesheetTemplate({"old"});
  const QString css = Dir->filePath(QStringLiteral("in.css"));
  // Mixed line ends, and a byte that is no UTF-8 (Latin-1 e acute) that must survive.
  WriteBytes(css, QByteArray("p {\r\n\tcolor: red;\n}\r/* caf\xE9 */\r\n"));
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  Dialogs->OpenAnswers << css;
  // Button2 opens a file into the editor only; Settings keeps "old" until the dialog closes.
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
  QCOMPARE(Dialogs->Filters, QStringList{TfrmStylesheet::StylesheetFilter()});
  // CRLF, LF and CR alone each end a line, and the byte 0xE9 comes back as é.
  const QStringList opened{"p {", "\tcolor: red;", "}", QStringLiteral("/* caf\u00E9 */")};
  QCOMPARE(dialog.EditorLines(), opened);
  QCOMPARE(Settings->StylesheetTemplate, QStringList{"old"});
  // A cancelled picker changes nothing.
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button2"), Qt::LeftButton);
  QCOMPARE(dialog.EditorLines(), opened);
  // The cancelled picker above had no queued answer and was noted in Unexpected, which is cleared
  // because that was intended.
  Dialogs->Unexpected.clear();
  QTest::mouseClick(Control<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
  QCOMPARE(Reread()->StylesheetTemplate, opened);
}

void ADialogs::stylesheetShowsAFileThatCannotBeReadAndKeepsTheText() {
  Settings->SetStylesheetTemplate({"kept"});
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  // gone.css is never created, so opening it fails; exactly one error names the file, and the
  // editor and dialog stay as they were.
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
  QTest::keyClicks(editor, "c");
  // A name typed without an extension keeps it.
  const QString target = Dir->filePath(QStringLiteral("mystyle"));
  Dialogs->SaveAskingOverwriteAnswers << target;
  // Button3 saves to the answered path as given; the typed c joins the last line, and saving also
  // takes the editor's lines into Settings.
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button3"), Qt::LeftButton);
  QCOMPARE(ReadWholeFile(target), QByteArray("a\r\n\r\nbc\r\n"));
  QVERIFY(!FileExists(target + QStringLiteral(".css")));
  QCOMPARE(Settings->StylesheetTemplate, QStringList({"a", "", "bc"}));
  QCOMPARE(Dialogs->Filters, QStringList{TfrmStylesheet::StylesheetFilter()});
}

void ADialogs::stylesheetShowsAFailedSaveToFile() {
  Settings->SetStylesheetTemplate({"a"});
  TfrmStylesheet dialog(*Settings, *Dialogs);
  ShowActive(&dialog);
  // The folders in this path do not exist, so the save fails with one error and the dialog stays
  // open with its text.
  Dialogs->SaveAskingOverwriteAnswers << Dir->filePath(QStringLiteral("no/such/folder/x.css"));
  QTest::mouseClick(Control<QPushButton>(&dialog, "Button3"), Qt::LeftButton);
  QCOMPARE(Dialogs->Errors.size(), 1);
  QCOMPARE(dialog.EditorLines(), QStringList{"a"});
  QVERIFY(dialog.isVisible());
}

FOTOLOOM_WINDOW_TEST_MAIN(ADialogs)

#include "stylesheet_test.moc"
