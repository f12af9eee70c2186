#pragma once

#include <QString>

// The questions and messages the application puts to the user. The desktop application answers
// them with message boxes titled "Fotoloom", fotoloom-cli on the terminal, tests from a script.
class TQuestions {
 public:
  virtual ~TQuestions() = default;
  // A question with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(const QString& question) = 0;
  // An information message with an OK button.
  virtual void Inform(const QString& message) = 0;
};

// Answers Yes to every question and keeps the last message: for a run nobody watches (the
// command line, benchmarks, tests), which must never wait for an answer.
class TYesToAllQuestions : public TQuestions {
 public:
  bool AskYesNo(const QString&) override { return true; }
  void Inform(const QString& message) override { LastMessage = message; }
  QString LastMessage;
};
