#pragma once

#include <QApplication>

class TDialogService;

// The application object: sets the application's name and icon, and is the last resort of the
// general error handler: a failure that escapes an event handler is shown in a box titled
// "Fotoloom" instead of ending the program, and the window stays usable.
class TFotoloomApplication : public QApplication {
 public:
  TFotoloomApplication(int& argc, char** argv);

  // Where failures are shown; not owned. Without one they are shown by nobody.
  void SetDialogs(TDialogService* dialogs) { Dialogs_ = dialogs; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TDialogService* Dialogs_ = nullptr;
};
