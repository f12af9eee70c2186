/*
 * Turns any caught exception into a message shown through the dialog service. RunGuarded wraps a
 * command so that its failure goes to ShowFailure.
 */
#include "errorhandler.h"

#include <new>

#include <QCoreApplication>
#include <QString>

#include "platform/fotoloomerror.h"
#include "ui/dialogservice.h"

namespace {

QString MessageOf(const std::exception_ptr& failure) {
  // Rethrowing lets the catch clauses sort the failure by type. The first match wins, so bad_alloc
  // gets a translated text rather than its what().
  try {
    std::rethrow_exception(failure);
  } catch (const FotoloomError& error) {
    return error.message();
  } catch (const std::bad_alloc&) {
    return QCoreApplication::translate("ShowFailure", "Out of memory.");
  } catch (const std::exception& error) {
    return QString::fromLocal8Bit(error.what());
  } catch (...) {
    return QCoreApplication::translate("ShowFailure", "An unexpected error occurred.");
  }
}

}  // namespace

void ShowFailure(TDialogService& dialogs, std::exception_ptr failure) {
  // An empty pointer means there was no failure, and nothing is shown.
  if (!failure) return;
  try {
    dialogs.ShowError(MessageOf(failure));
  } catch (...) {
    // Showing the message failed too (out of memory, say); there is nobody left to tell.
  }
}

bool RunGuarded(TDialogService& dialogs, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (...) {
    ShowFailure(dialogs, std::current_exception());
    return false;
  }
}
