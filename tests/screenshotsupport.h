#pragma once

// What the screenshot programs share: their command line, a temporary settings folder and the
// saving of a shot. The programs take pictures of the windows for a person to look at; they are
// no tests.

#include <functional>

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// OUTDIR, the arguments after it, and whether --screen (anywhere) asks for the screen's picture.
struct TShotArguments {
  QString Out;
  QStringList Rest;
  bool FromScreen = false;
};

// The application object a program runs in: Qt's own, or Fotoloom's, which sets the application's
// name and icon as the desktop application does.
enum class TShotApplication { Qt, Fotoloom };

// Runs shoot in an application of that kind whose settings go to a temporary folder, with the
// command line parsed and OUTDIR made, and returns what shoot returns; prints usage and returns 2
// when fewer than minimumRest arguments follow OUTDIR.
int RunShots(int argc, char** argv, TShotApplication application, const char* usage,
             int minimumRest, const std::function<int(const TShotArguments&)>& shoot);

// Lets the windows settle: rounds times, events are processed and wait milliseconds pass.
void Settle(int rounds, int wait);

// Saves a picture of window at path and prints path and size. Without fromScreen the window draws
// itself (QWidget::grab, fine offscreen); with it the screen is captured, which shows what a real
// display (say Xvfb) shows: area of it, or the whole screen when area is empty.
void SaveShot(QWidget& window, const QString& path, bool fromScreen, const QRect& area = {});
