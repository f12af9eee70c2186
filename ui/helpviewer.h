#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class QProcess;

// The help viewer the application runs: one process at a time. Asking for what the running
// viewer already shows starts nothing more; asking for another page ends it and starts the
// viewer anew with that page, so help never piles up in windows. The viewer that still runs
// when this object goes (at the application's end) is ended with it. Nothing here reports a
// viewer that cannot be started.
class THelpViewer {
 public:
  THelpViewer();
  ~THelpViewer();
  THelpViewer(const THelpViewer&) = delete;
  THelpViewer& operator=(const THelpViewer&) = delete;

  void Show(const QString& program, const QStringList& arguments);
  // The process id of the viewer that runs, or 0 when none does.
  qint64 RunningProcessId();

 private:
  void End();

  std::unique_ptr<QProcess> Process_;
  QString Program_;
  QStringList Arguments_;
};
