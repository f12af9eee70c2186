// The desktop application as a program: its command line, the help viewer it runs and the message
// boxes of its dialog service.
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "album/album.h"
#include "platform/files.h"
#include "testsupport.h"
#include "ui/helpviewer.h"
#include "ui/messageboxdialogs.h"
#include "ui/photolistbox.h"
#include "uitestsupport.h"

class ADialogs : public TWindowTest {
  Q_OBJECT

 private slots:
  void runsOneHelpViewerAndEndsItAtTheEnd();
  void printsVersionAndHelpWithoutADisplay_data();
  void printsVersionAndHelpWithoutADisplay();
  void firstArgumentPhotographOrAlbum_data();
  void firstArgumentPhotographOrAlbum();
  void messageBoxesShowTheIconAsked_data();
  void messageBoxesShowTheIconAsked();
};

void ADialogs::runsOneHelpViewerAndEndsItAtTheEnd() {
  // A viewer that stays until it is ended, or leaves at once when asked to "quit".
  const QString viewer = Dir->filePath(QStringLiteral("viewer"));
  WriteBytes(viewer, "#!/bin/sh\n[ \"$1\" = quit ] && exit 0\nexec sleep 60\n");
  QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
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
    QTRY_COMPARE(help.RunningProcessId(), 0);
    QVERIFY(!alive(second));
    help.Show(viewer, {QStringLiteral("page")});
    second = help.RunningProcessId();
    QVERIFY(alive(second));
  }
  // The application's end ends the viewer it started.
  QVERIFY(!alive(second));
}

void ADialogs::printsVersionAndHelpWithoutADisplay_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("output");  // the start of standard output, or a part of it
  QTest::newRow("--version") << QStringList{"--version"} << 0 << "Fotoloom 1.8.2\n";
  QTest::newRow("-v") << QStringList{"-v"} << 0 << "Fotoloom 1.8.2\n";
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
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  if (exitCode != 0)
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
  WriteFixtureJpeg(photo, metadata, 32, 16);
  const QString path = Dir->filePath(name);
  if (isPhotograph) {
    QVERIFY(QFile::copy(photo, path));
  } else {
    TAlbum album;
    album.AddPhotograph(photo);
    album.FileName = path;
    album.Save();
  }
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
    QCOMPARE(QDir::cleanPath(QFileInfo(album.FileName).absoluteFilePath()), QDir::cleanPath(path));
    QVERIFY(album.Saved());
  }
}

void ADialogs::messageBoxesShowTheIconAsked_data() {
  QTest::addColumn<bool>("question");
  QTest::addColumn<TMessageIcon>("icon");
  QTest::addColumn<int>("shown");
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
  TMessageBoxDialogs boxes;
  int seen = -1;
  QString caption;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = int(box->icon());
    caption = box->windowTitle();
    box->button(question ? QMessageBox::No : QMessageBox::Ok)->click();
  });
  if (question)
    QVERIFY(!boxes.AskYesNo(QStringLiteral("Sure?"), icon));
  else
    boxes.Inform(QStringLiteral("Done."), icon);
  QCOMPARE(seen, shown);
  QCOMPARE(caption, QStringLiteral("Fotoloom"));
}

FOTOLOOM_WINDOW_TEST_MAIN(ADialogs)

#include "application_test.moc"
