#pragma once

#include <exception>
#include <functional>

class TDialogService;

// The application's one general error handler: shows the message of the failure that
// `failure` holds in a box titled "Fotoloom" (FotoloomError's message, another exception's
// what(), or a plain text for anything else). Never throws; the caller's window stays usable.
void ShowFailure(TDialogService& dialogs, std::exception_ptr failure);

// Runs command; a failure that escapes it is shown by ShowFailure. Returns false after a
// failure.
bool RunGuarded(TDialogService& dialogs, const std::function<void()>& command);
