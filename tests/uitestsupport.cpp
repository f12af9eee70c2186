/*
 * Shared fixtures for Qt Test window tests. TWindowTest's init gives each test function a fresh
 * temporary folder, scripted dialogs installed on the application, and a settings file inside that
 * folder. It also saves PATH and the current folder, and cleanup restores them. makeWindow builds
 * the main window from these parts. TMainWindowTest adds a three-tip file, a window for each test,
 * and helpers that make photos, drive the photo list and simulate drops. TSettingsDialogTest adds
 * global settings read from the same store, and Reread loads them again from disk.
 */
#include "uitestsupport.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "album/album.h"
#include "testsupport.h"

void ShowActive(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  // QVERIFY in a void function fails the test and returns at once.
  QVERIFY(QTest::qWaitForWindowActive(window));
}

void TWindowTest::init() {
  Dir = std::make_unique<QTemporaryDir>();
  Dialogs = std::make_unique<TScriptedDialogs>();
  // The application object is used as a TFotoloomApplication, so every dialog the program asks for
  // goes to the script.
  static_cast<TFotoloomApplication*>(QCoreApplication::instance())->SetDialogs(Dialogs.get());
  StorePath = Dir->filePath(QStringLiteral("settings.ini"));
  Store = TSettingsStore::Open(StorePath);
  TipsPath.clear();
  SavedPath_ = qgetenv("PATH");
  SavedFolder_ = QDir::currentPath();
}

void TWindowTest::cleanup() {
  // A dialog the script did not expect fails the test before anything is torn down.
  QCOMPARE(Dialogs->Unexpected, QStringList());
  // The window holds the raw Dialogs pointer and the Store, so it goes first; the dialogs are
  // detached from the application before they are deleted.
  Window.reset();
  Store.reset();
  qputenv("PATH", SavedPath_);
  QDir::setCurrent(SavedFolder_);
  static_cast<TFotoloomApplication*>(QCoreApplication::instance())->SetDialogs(nullptr);
  Dialogs.reset();
  Dir.reset();
}

void TWindowTest::makeWindow(const QStringList& arguments) {
  // The old window goes before the new one is built over the same store.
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

QString TWindowTest::photo(const QString& name, const QString& title, int width, int height) {
  const QString path = Dir->filePath(name);
  // Names may contain subfolders; mkpath creates them. The title is stored as the IPTC headline in
  // UTF-8.
  QDir().mkpath(QFileInfo(path).absolutePath());
  FixtureMetadata metadata;
  metadata.HasIptc = true;
  metadata.Headline = title.toUtf8();
  WriteFixtureJpeg(path, metadata, width, height);
  return path;
}

QString TWindowTest::saveAlbum(const QStringList& paths, const QString& name) {
  TAlbum album;
  for (const QString& path : paths) album.AddPhotograph(path);
  album.FileName = Dir->filePath(name);
  album.Save();
  return album.FileName;
}

void TMainWindowTest::init() {
  TWindowTest::init();
  TipsPath = Dir->filePath(QStringLiteral("tips.ini"));
  WriteBytes(TipsPath,
             "[Info]\r\nCount=3\r\n[Tips]\r\nTip0=Tip zero\r\nTip1=Tip one\r\n"
             "Tip2=Tip two\r\n");
  makeWindow();
}

QStringList TMainWindowTest::photos(int count) {
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    // Photo i is named after the letter 'A' + i, so three photos give A.jpg, B.jpg and C.jpg, with
    // the titles A, B and C.
    const QString letter(QChar(u'A' + i));
    paths << photo(letter + QStringLiteral(".jpg"), letter);
  }
  return paths;
}

QStringList TMainWindowTest::samePhotos(int count) {
  QStringList paths;
  // All share the title "Same", so only their file names tell them apart.
  for (int i = 0; i < count; ++i)
    paths << photo(QStringLiteral("same%1.jpg").arg(i), QStringLiteral("Same"));
  return paths;
}

void TMainWindowTest::addPhotos(const QStringList& paths) {
  // The answer is queued before the action is triggered, because the action asks the file dialog
  // while it runs.
  Dialogs->FilesAnswers << paths;
  item("itmAddPhoto")->trigger();
}

void TMainWindowTest::clickRow(int row, Qt::KeyboardModifiers modifiers) {
  // The row's rectangle is in viewport coordinates, so the click goes to the viewport, not to the
  // list.
  const QRect rect = list()->visualItemRect(list()->item(row));
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rect.center());
}

QStringList TMainWindowTest::lineTexts() {
  QStringList texts;
  for (int row = 0; row < list()->count(); ++row) texts << list()->item(row)->text();
  return texts;
}

QStringList TMainWindowTest::albumTitles() {
  QStringList titles;
  for (const auto& photograph : Window->Album().Photographs) titles << photograph->DisplayTitle();
  return titles;
}

QList<int> TMainWindowTest::selectedRows() {
  QList<int> rows;
  for (int row = 0; row < list()->count(); ++row)
    if (list()->item(row)->isSelected()) rows << row;
  return rows;
}

bool TMainWindowTest::startView() {
  return control<QWidget>("pnlStart")->isVisible() &&
         !control<QWidget>("pnlPhotoEdit")->isVisible();
}

void TMainWindowTest::drop(const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list()->viewport(), &enter);
  // The drop is sent only when the drag-enter was accepted; otherwise QVERIFY returns first. The
  // mime data on the stack outlives both events.
  QVERIFY(enter.isAccepted());
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list()->viewport(), &dropped);
}

void TSettingsDialogTest::init() {
  TWindowTest::init();
  Settings = std::make_unique<TGlobalSettings>(Store);
}

void TSettingsDialogTest::cleanup() {
  QCOMPARE(Dialogs->Unexpected, QStringList());
  // The window is destroyed before the Settings it may use; the base cleanup then finishes the
  // teardown.
  Window.reset();
  Settings.reset();
  TWindowTest::cleanup();
}

std::unique_ptr<TGlobalSettings> TSettingsDialogTest::Reread() {
  // A freshly opened store sees only what has reached the file, not what is still held in memory.
  return std::make_unique<TGlobalSettings>(TSettingsStore::Open(StorePath));
}

bool TSettingsDialogTest::OptionsWritten() {
  // The answer comes from a newly opened store, so it reflects the settings file as written.
  const auto key = TSettingsStore::Open(StorePath)->OpenKey(
      QStringLiteral("Software/Fotoloom/Advanced Options"), false);
  return key.has_value();
}
