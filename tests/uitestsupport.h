#pragma once

// What the Qt Test suites of the desktop application share: the fixtures that drive its windows
// offscreen through their named controls, with scripted dialogs (nothing is really opened or
// started), a temporary settings store and photographs made by the test, and the programs' main.

#include <memory>

#include <QAction>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "album/globalsettings.h"
#include "platform/settingsstore.h"
#include "scripteddialogs.h"
#include "ui/fotoloomapplication.h"
#include "ui/frmfotoloom.h"
#include "ui/photolistbox.h"

// The control of window named name; a missing one ends the test program, naming it.
template <typename T>
T* Control(QWidget* window, const char* name) {
  T* found = window->findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no control named %s", name);
  return found;
}

// The question the main window asks before an album that is not saved goes; %1 says how
// ("quit", "create a new one", "open a new one").
inline const QString kNotSaved =
    QStringLiteral("The current album has not been saved. Are you sure you want to %1?");

// Shows window as the active window and waits until it is.
void ShowActive(QWidget* window);

// Every test starts with a new temporary folder, scripted dialogs that the application's
// general error handler reports to as well, and a settings store in the folder; PATH and the
// working folder are put back after it. A dialog that came without an answer planned fails it.
class TWindowTest : public QObject {
  Q_OBJECT

 protected slots:
  void init();
  void cleanup();

 protected:
  // A new main window over this test's dialogs, store and tips file (TipsPath, none when
  // empty), shown, with the file named first in arguments opened.
  void makeWindow(const QStringList& arguments = {});
  template <typename T>
  T* control(const char* name) {
    return Control<T>(Window.get(), name);
  }
  // A photograph of width x height at name in the folder (made with its folders), its IPTC
  // headline title.
  QString photo(const QString& name, const QString& title, int width = 32, int height = 16);
  // An album file of the given photographs, saved by the core at name in the folder.
  QString saveAlbum(const QStringList& paths, const QString& name = QStringLiteral("a.alb"));

  std::unique_ptr<QTemporaryDir> Dir;
  std::unique_ptr<TScriptedDialogs> Dialogs;
  QString StorePath;
  std::shared_ptr<TSettingsStore> Store;
  QString TipsPath;
  std::unique_ptr<TfrmFotoloom> Window;

 private:
  QByteArray SavedPath_;
  QString SavedFolder_;
};

// The main window's suites: every test starts with a window shown over a tips file of three
// tips, and reads the window through these helpers.
class TMainWindowTest : public TWindowTest {
  Q_OBJECT

 protected slots:
  void init();

 protected:
  QAction* item(const char* name) { return control<QAction>(name); }
  TPhotoListBox* list() { return control<TPhotoListBox>("lstPhotos"); }
  // Photographs A.jpg, B.jpg, ... titled A, B, ...
  QStringList photos(int count);
  // Photographs that all have the title "Same", so browsing among them edits nothing.
  QStringList samePhotos(int count);
  // Add Photo, with paths picked.
  void addPhotos(const QStringList& paths);
  void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  QStringList lineTexts();
  QStringList albumTitles();
  QList<int> selectedRows();
  bool startView();
  // Local files dropped on the photo list, as a copy.
  void drop(const QStringList& paths);
};

// The settings dialogs' suites: the global settings the dialogs edit, over the test's store.
class TSettingsDialogTest : public TWindowTest {
  Q_OBJECT

 protected slots:
  void init();
  void cleanup();

 protected:
  // The global settings as a fresh start would read them from disk.
  std::unique_ptr<TGlobalSettings> Reread();
  // Whether the advanced options, which are written with the template, reached the store.
  bool OptionsWritten();

  std::unique_ptr<TGlobalSettings> Settings;
};

// Runs the test object T of a window suite: the windows read and write only the test's own
// settings, on the offscreen platform unless QT_QPA_PLATFORM names another.
template <typename T>
int RunWindowTest(int argc, char** argv) {
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TFotoloomApplication application(argc, argv);
  T test;
  return QTest::qExec(&test, argc, argv);
}

#define FOTOLOOM_WINDOW_TEST_MAIN(TestClass)     \
  int main(int argc, char** argv) {              \
    return RunWindowTest<TestClass>(argc, argv); \
  }
