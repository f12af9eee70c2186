/*
 * Shared driver for screenshot programs: RunShots points the config home at a temporary directory,
 * builds the chosen application, takes the output directory and any remaining arguments, then runs
 * the caller's shoot callback. Settle and SaveShot are the helpers that callback uses to let
 * widgets draw and then save images.
 */
#include "screenshotsupport.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "ui/fotoloomapplication.h"

int RunShots(int argc, char** argv, TShotApplication application, const char* usage,
             int minimumRest, const std::function<int(const TShotArguments&)>& shoot) {
  // Declared before the application so the directory outlives it and is removed only after it is
  // destroyed.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  const std::unique_ptr<QApplication> app = application == TShotApplication::Fotoloom
                                                ? std::make_unique<TFotoloomApplication>(argc, argv)
                                                : std::make_unique<QApplication>(argc, argv);
  QStringList arguments = QApplication::arguments();
  TShotArguments given;
  // Every "--screen" is removed wherever it appears, so it never counts as a positional argument.
  given.FromScreen = arguments.removeAll(QStringLiteral("--screen")) > 0;
  // With minimumRest 1, this needs the program name, an output directory and one more argument.
  if (arguments.size() < 2 + minimumRest) {
    qCritical("Usage: %s", usage);
    return 2;
  }
  given.Out = arguments[1];
  given.Rest = arguments.mid(2);
  QDir().mkpath(given.Out);
  return shoot(given);
}

void Settle(int rounds, int wait) {
  for (int i = 0; i < rounds; ++i) {
    QApplication::processEvents();
    QTest::qWait(wait);
  }
}

void SaveShot(QWidget& window, const QString& path, bool fromScreen, const QRect& area) {
  QPixmap picture;
  if (!fromScreen)
    picture = window.grab();
  else if (area.isEmpty())
    picture = window.screen()->grabWindow(0);
  else
    picture = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  picture.save(path);
  qInfo("%s (%dx%d)", qPrintable(path), picture.width(), picture.height());
}
