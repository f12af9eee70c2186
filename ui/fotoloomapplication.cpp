/*
 * Catches any exception thrown while an event is delivered and passes it to ShowFailure when a
 * dialog service is set. The event is then reported as unhandled by returning false.
 */
#include "fotoloomapplication.h"

#include <exception>

#include <QIcon>

#include "platform/productinfo.h"
#include "ui/errorhandler.h"

TFotoloomApplication::TFotoloomApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QString::fromUtf16(kProductName));
  setWindowIcon(QIcon(QStringLiteral(":/icons/fotoloom.svg")));
}

bool TFotoloomApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (Dialogs_ != nullptr) ShowFailure(*Dialogs_, std::current_exception());
    return false;
  }
}
