#pragma once

#include <QString>

// The icon a message box shows beside its text.
enum class TMessageIcon { None, Information, Question };

// The questions and messages the application puts to the user. The desktop application answers
// them with message boxes titled "Fotoloom", fotoloom-cli on the terminal, tests from a script.
class TQuestions {
 public:
  virtual ~TQuestions() = default;
  // A question with Yes and No buttons; true for Yes. It shows the question icon unless the
  // caller names another.
  virtual bool AskYesNo(const QString& question, TMessageIcon icon = TMessageIcon::Question) = 0;
  // A message with an OK button; it shows no icon unless the caller names one.
  virtual void Inform(const QString& message, TMessageIcon icon = TMessageIcon::None) = 0;
};

// Answers Yes to every question and keeps the last message: for a run nobody watches (the
// command line, benchmarks, tests), which must never wait for an answer.
class TYesToAllQuestions : public TQuestions {
 public:
  bool AskYesNo(const QString&, TMessageIcon) override { return true; }
  void Inform(const QString& message, TMessageIcon) override { LastMessage = message; }
  QString LastMessage;
};
