#include "progressdisplay.h"

#include "cli/console.h"

namespace {

constexpr int kBarWidth = 30;
constexpr qint64 kRedrawInterval = 100;

// "about 2 min 5 s left", "about 3 s left"; empty for a negative estimate (not known yet).
QString TimeLeftText(qint64 milliseconds) {
  if (milliseconds < 0) return QString();
  const qint64 seconds = (milliseconds + 999) / 1000;
  if (seconds < 60) return QStringLiteral("about %1 s left").arg(seconds);
  return QStringLiteral("about %1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

// One bar line: label padded to a column, bar, "position/maximum" and the extra text.
QString BarLine(const QString& label, const TRunProgress& progress, const QString& extra) {
  const int filled =
      progress.Maximum > 0
          ? static_cast<int>(static_cast<qint64>(progress.Position) * kBarWidth / progress.Maximum)
          : 0;
  QString line = label.leftJustified(25) + u'[' + QString(filled, u'#') +
                 QString(kBarWidth - filled, u'-') + QStringLiteral("] ") +
                 QStringLiteral("%1/%2").arg(progress.Position).arg(progress.Maximum);
  if (!extra.isEmpty()) line += QStringLiteral("  ") + extra;
  return line;
}

}  // namespace

TProgressDisplay::TProgressDisplay(bool enabled) : Enabled(enabled) {
  Clock.start();
}

// The photographs take nearly all the time, so the estimate follows the image bar while it
// fills and the page bar after it, each at the pace measured so far.
qint64 TProgressDisplay::EstimateMillisecondsLeft(const TGenerationRun& run) {
  const qint64 now = Clock.elapsed();
  const TRunProgress images = run.ImageProgress();
  const TRunProgress pages = run.PageProgress();
  if (images.Position < images.Maximum) {
    if (images.Position == 0) return -1;
    return (images.Maximum - images.Position) * now / images.Position;
  }
  if (ImagesDoneAt < 0) ImagesDoneAt = now;
  if (pages.Position == 0) return -1;
  return (pages.Maximum - pages.Position) * (now - ImagesDoneAt) / pages.Position;
}

void TProgressDisplay::Draw(const TGenerationRun& run) {
  const QString timeLeft = TimeLeftText(EstimateMillisecondsLeft(run));
  const bool imagesDone = run.ImageProgress().Position >= run.ImageProgress().Maximum;
  QString text;
  // Move back over the two lines drawn last time and clear each before writing it again.
  if (Drawn) text += QStringLiteral("\x1b[2A");
  text += QStringLiteral("\r\x1b[K") +
          BarLine(QStringLiteral("Preparing Photographs..."), run.ImageProgress(),
                  imagesDone ? QString() : timeLeft) +
          u'\n';
  text += QStringLiteral("\r\x1b[K") +
          BarLine(QStringLiteral("Creating Pages..."), run.PageProgress(),
                  imagesDone && !run.Completed() ? timeLeft : QString()) +
          u'\n';
  PrintError(text);
  Drawn = true;
  LastDraw = Clock.elapsed();
}

void TProgressDisplay::ProgressChanged(const TGenerationRun& run) {
  if (!Enabled) return;
  if (Drawn && Clock.elapsed() - LastDraw < kRedrawInterval) {
    EstimateMillisecondsLeft(run);  // keeps the moment the images were done
    return;
  }
  Draw(run);
}

void TProgressDisplay::Finished(const TGenerationRun& run) {
  if (Enabled) Draw(run);
}

void TProgressDisplay::PhotographFailed(const TGenerationRun& run,
                                        const TPhotographFailure& failure) {
  PrintAboveBars(run, QStringLiteral("Error: ") + failure.Message);
}

void TProgressDisplay::PhotographWarning(const TGenerationRun& run,
                                         const TPhotographWarning& warning) {
  PrintAboveBars(run, QStringLiteral("Warning: ") + warning.Message);
}

void TProgressDisplay::PrintAboveBars(const TGenerationRun& run, const QString& line) {
  // The bars are cleared, the message takes their place and they are drawn again below it, so
  // that every message stays on the screen.
  PrintError((Drawn ? QStringLiteral("\x1b[2A\r\x1b[J") : QString()) + TerminalText(line) + u'\n');
  Drawn = false;
  if (Enabled) Draw(run);
}
