// The main window's dialogs, help and web commands, driven offscreen with scripted dialogs:
// nothing is really opened or started.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>

#include "desktop/help.h"
#include "platform/files.h"
#include "testsupport.h"
#include "ui/launcher.h"
#include "ui/linklabel.h"
#include "uitestsupport.h"

namespace {

// The menu item row and the start-page link row for updates share this address, which carries the
// version as its query.
const QString kUpdates = QStringLiteral("https://fotoloom.example/fotoloom/updates/?1.8.2");

// Closes the modal dialog that the next command opens, once it is shown, noting its name.
void CloseNextModal(QString* name) {
  // A command that opens a modal dialog blocks in the dialog's own event loop, so this check is
  // queued with a zero timer and runs inside that loop. If no modal is up by then, name keeps its
  // old value and the caller's comparison fails.
  QTimer::singleShot(0, [name] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    *name = modal->objectName();
    modal->close();
  });
}

}  // namespace

// A Qt Test class: each private slot is a test, and a slot ending in _data supplies that test's
// rows. Window, Dialogs, Dir and makeWindow come from TWindowTest. The tests read what Dialogs
// recorded in OpenedUrls and StartedPrograms.
class ADialogs : public TWindowTest {
  Q_OBJECT

 private slots:
  void mainWindowOpensEachDialogFromItsCommands_data();
  void mainWindowOpensEachDialogFromItsCommands();
  void mainWindowWebLinks_data();
  void mainWindowWebLinks();
  void mainWindowLeavesOutWebCommandsWithoutWebSite();
  void helpCommandUsesAViewerOrTheBrowser_data();
  void helpCommandUsesAViewerOrTheBrowser();
  void helpPageNamesReachTheViewer();

 private:
  // A folder holding an executable "xchm" when withViewer, set as the only PATH.
  void setPath(bool withViewer);
};

// The viewer is a shell script that exits 0 and is executable for its owner only. PATH is replaced
// outright and stays so after the call, so lookups find xchm only in the bin folder and nothing in
// the empty one.
void ADialogs::setPath(bool withViewer) {
  const QString bin = Dir->filePath(withViewer ? QStringLiteral("bin") : QStringLiteral("empty"));
  QDir().mkpath(bin);
  if (withViewer) {
    QFile viewer(bin + QStringLiteral("/xchm"));
    QVERIFY(viewer.open(QIODevice::WriteOnly));
    viewer.write("#!/bin/sh\nexit 0\n");
    viewer.close();
    viewer.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  qputenv("PATH", bin.toUtf8());
}

void ADialogs::mainWindowOpensEachDialogFromItsCommands_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("dialog");
  // Each row pairs a command's object name with the object name of the dialog it must open. The
  // about dialog has two rows, one for the menu item and one for the button.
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
  // The closer is queued before the trigger because trigger() only returns after the modal dialog
  // has closed.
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
  // Link labels are clicked and menu actions are triggered. Either way, exactly one URL must reach
  // Dialogs and no program may be started.
  if (control.startsWith(QLatin1String("lnk")))
    QTest::mouseClick(Control<TLinkLabel>(Window.get(), name.constData()), Qt::LeftButton);
  else
    Control<QAction>(Window.get(), name.constData())->trigger();
  QCOMPARE(Dialogs->OpenedUrls, QList<QUrl>{QUrl(address)});
  QVERIFY(Dialogs->StartedPrograms.isEmpty());
}

void ADialogs::mainWindowLeavesOutWebCommandsWithoutWebSite() {
  // Clearing the site but keeping an e-mail address hides every web menu item and the support and
  // update parts of the start page, while the help link stays. isVisibleTo judges against the
  // window, which need not be shown on screen.
  const TScopedProductAddresses addresses({QString(), QStringLiteral("author@example.org")});
  makeWindow();
  for (const char* name :
       {"itmVisitWebsite", "itmSupportForums", "itmCheckForNewerVersion", "itmDonate"})
    QVERIFY2(!Control<QAction>(Window.get(), name)->isVisible(), name);
  for (const char* name : {"lblStartSupport", "lnkStartSupportForums", "lnkStartSupportForumsArrow",
                           "lnkStartCheckForNewerVersion", "lnkStartCheckForNewerVersionArrow"})
    QVERIFY2(!Control<QWidget>(Window.get(), name)->isVisibleTo(Window.get()), name);
  QVERIFY(Control<QWidget>(Window.get(), "lnkStartHelp")->isVisibleTo(Window.get()));
  // What is left of the Help menu: help and about, the menu folding the separators into one.
  QStringList items;
  // The hidden web items leave three visible separators side by side. separatorsCollapsible makes
  // the shown menu draw them as one, which is why the list still holds all three.
  for (QAction* item : Control<QMenu>(Window.get(), "mnuHelp")->actions()) {
    if (item->isVisible()) items << (item->isSeparator() ? "-" : item->objectName());
  }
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
  for (const char* control : {"itmHelpContents", "btnHelp", "lnkStartHelp"}) {
    // Three controls times the two PATH cases give six rows, each named after its control and
    // case.
    QTest::addRow("%s, xchm on PATH", control) << control << true;
    QTest::addRow("%s, no viewer", control) << control << false;
  }
}

void ADialogs::helpCommandUsesAViewerOrTheBrowser() {
  QFETCH(QString, control);
  QFETCH(bool, withViewer);
  // The help file lies beside the test program's folder, in ../share/fotoloom/ as installed.
  const QString helpFile = FindHelpFile();
  if (helpFile.isEmpty()) QSKIP("the help file is not built (chmcmd missing)");
  // PATH is set before the window is made and the working folder is changed after it. The help
  // command must therefore find the viewer and the help file without relying on the folder it
  // started from.
  setPath(withViewer);
  makeWindow();
  // Started from another working folder.
  QDir::setCurrent(Dir->path());
  const QByteArray name = control.toLatin1();
  if (control.startsWith(QLatin1String("lnk")))
    QTest::mouseClick(Control<TLinkLabel>(Window.get(), name.constData()), Qt::LeftButton);
  else
    Control<QAction>(Window.get(), name.constData())->trigger();
  if (withViewer) {
    // A started program is recorded as its path and arguments joined by spaces, so the contents
    // launch is the viewer followed only by the help file's path.
    QCOMPARE(Dialogs->StartedPrograms,
             QStringList{Dir->filePath(QStringLiteral("bin/xchm")) + QLatin1Char(' ') + helpFile});
    QVERIFY(Dialogs->OpenedUrls.isEmpty());
  } else {
    QVERIFY(Dialogs->StartedPrograms.isEmpty());
    // Without a viewer, the one opened URL must be a local file ending in help/index.html that
    // exists on disk.
    QCOMPARE(Dialogs->OpenedUrls.size(), 1);
    const QUrl url = Dialogs->OpenedUrls.first();
    QVERIFY(url.isLocalFile());
    QVERIFY2(url.toLocalFile().endsWith(QLatin1String("/help/index.html")),
             qPrintable(url.toString()));
    QVERIFY(FileExists(url.toLocalFile()));
  }
}

void ADialogs::helpPageNamesReachTheViewer() {
  if (FindHelpFile().isEmpty()) QSKIP("the help file is not built (chmcmd missing)");
  setPath(true);
  // ShowHelpPage is called directly with the recording Dialogs rather than through the window.
  // With xchm on PATH, each page goes to the viewer as a "#xchm:/" URL, and "faq" is completed to
  // faq.htm.
  ShowHelpPage(*Dialogs, QStringLiteral("website.html"));
  ShowHelpPage(*Dialogs, QStringLiteral("faq"));
  QCOMPARE(Dialogs->StartedPrograms.size(), 2);
  QVERIFY2(Dialogs->StartedPrograms[0].endsWith(QLatin1String("#xchm:/website.html")),
           qPrintable(Dialogs->StartedPrograms[0]));
  QVERIFY2(Dialogs->StartedPrograms[1].endsWith(QLatin1String("#xchm:/faq.htm")),
           qPrintable(Dialogs->StartedPrograms[1]));
  // Without a viewer the plain page opens in the browser.
  setPath(false);
  // Once PATH holds only the empty folder, the page opens as a browser URL. It is the only URL
  // recorded, because the first two pages went to the viewer.
  ShowHelpPage(*Dialogs, QStringLiteral("uploading.html"));
  QCOMPARE(Dialogs->OpenedUrls.size(), 1);
  QVERIFY(
      Dialogs->OpenedUrls.first().toLocalFile().endsWith(QLatin1String("/help/uploading.html")));
}

FOTOLOOM_WINDOW_TEST_MAIN(ADialogs)

#include "helpandweb_test.moc"
