#include "helpviewer.h"

#include <QProcess>

namespace {

// How long a viewer has to close its windows when asked before it is killed.
constexpr int kEndMilliseconds = 2000;

}  // namespace

THelpViewer::THelpViewer() = default;

THelpViewer::~THelpViewer() {
  End();
}

qint64 THelpViewer::RunningProcessId() {
  if (!Process_) return 0;
  // Notices a viewer the user has closed, also before the event loop has run.
  Process_->waitForFinished(0);
  return Process_->state() == QProcess::NotRunning ? 0 : Process_->processId();
}

void THelpViewer::Show(const QString& program, const QStringList& arguments) {
  if (RunningProcessId() != 0 && program == Program_ && arguments == Arguments_) return;
  End();
  Process_ = std::make_unique<QProcess>();
  // The viewer writes where the application writes, as one started on its own would.
  Process_->setProcessChannelMode(QProcess::ForwardedChannels);
  Process_->setInputChannelMode(QProcess::ForwardedInputChannel);
  Program_ = program;
  Arguments_ = arguments;
  Process_->start(program, arguments);
}

void THelpViewer::End() {
  if (!Process_) return;
  if (Process_->state() != QProcess::NotRunning) {
    Process_->terminate();
    if (!Process_->waitForFinished(kEndMilliseconds)) {
      Process_->kill();
      Process_->waitForFinished(kEndMilliseconds);
    }
  }
  Process_.reset();
}
