#pragma once

#include <QElapsedTimer>
#include <QString>

#include "generator/generationrun.h"

// Two live bars on standard error, "Preparing Photographs..." and "Creating Pages...", with
// counts and an estimate of the time left, redrawn in place at most ten times a second and
// always at the end. Draws nothing when disabled (standard error not a terminal, or --quiet).
// A photograph the run skips ("Error: ...") or warns about ("Warning: ...") is reported at
// once, enabled or not, above the bars.
class TProgressDisplay : public TGenerationRunListener {
 public:
  explicit TProgressDisplay(bool enabled);

  void ProgressChanged(const TGenerationRun& run) override;
  void Finished(const TGenerationRun& run) override;
  void PhotographFailed(const TGenerationRun& run, const TPhotographFailure& failure) override;
  void PhotographWarning(const TGenerationRun& run, const TPhotographWarning& warning) override;

 private:
  void Draw(const TGenerationRun& run);
  // Prints one line of the run's messages where the bars stand, then the bars again below it.
  void PrintAboveBars(const TGenerationRun& run, const QString& line);
  qint64 EstimateMillisecondsLeft(const TGenerationRun& run);

  bool Enabled;
  bool Drawn = false;
  QElapsedTimer Clock;
  qint64 LastDraw = -1;
  qint64 ImagesDoneAt = -1;
};
