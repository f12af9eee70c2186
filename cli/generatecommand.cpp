#include <QFileInfo>

#include "album/album.h"
#include "album/globalsettings.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/progressdisplay.h"
#include "generator/generationrun.h"
#include "platform/fotoloomerror.h"
#include "platform/settingsstore.h"

namespace {

// A heading (with %1 for the count where there are several), then the items one a line.
void PrintListing(const QStringList& items, const QString& one, const QString& several) {
  QStringList shown;
  for (const QString& item : items) shown << TerminalText(item);
  PrintError((shown.size() == 1 ? one : several.arg(shown.size())) + QStringLiteral("\n  ") +
             shown.join(QStringLiteral("\n  ")) + u'\n');
}

// The run gives a missing photograph a page without an image and goes on; a script would not
// notice unless told.
void WarnAboutMissingPhotographs(const TAlbum& album) {
  QStringList missing;
  for (const auto& photograph : album.Photographs) {
    if (photograph->Missing()) missing << photograph->FileName();
  }
  if (missing.isEmpty()) return;
  PrintListing(missing, QStringLiteral("Warning: 1 photograph is missing; its page has no image:"),
               QStringLiteral("Warning: %1 photographs are missing; their pages have no image:"));
}

// Every photograph a run that kept going had to leave without images, with the reason.
void ReportFailures(const std::vector<TPhotographFailure>& failures) {
  QStringList reasons;
  for (const TPhotographFailure& failure : failures) reasons << failure.Message;
  PrintListing(
      reasons, QStringLiteral("Error: 1 photograph could not be made; its page has no image:"),
      QStringLiteral("Error: %1 photographs could not be made; their pages have no image:"));
}

// What an updating run removed of the earlier run's files and what it kept; said also when the
// run then fails, since the files are gone either way.
void ReportRemovals(const TGenerationRun& run) {
  if (!run.RemovedFiles().isEmpty()) {
    PrintListing(
        run.RemovedFiles(),
        QStringLiteral("Removed 1 file an earlier run made that the album no longer has:"),
        QStringLiteral("Removed %1 files an earlier run made that the album no longer has:"));
  }
  for (const QString& warning : run.RemovalWarnings())
    PrintError(TerminalText(QStringLiteral("Warning: %1\n").arg(warning)));
}

}  // namespace

int GenerateCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption output(
      QStringLiteral("output"),
      QStringLiteral("The output folder; default: as stored, or desktop."), QStringLiteral("DIR"));
  const QCommandLineOption keepExisting(
      QStringLiteral("keep-existing-photos"),
      QStringLiteral("Leaves images already in the folder as they are."));
  const QCommandLineOption sequential(
      QStringLiteral("sequential-names"),
      QStringLiteral("Names the files photo1, photo2, ... in order."));
  const QCommandLineOption allowHtml(
      QStringLiteral("allow-html"),
      QStringLiteral("Lets markup in titles and captions take effect."));
  const QCommandLineOption suppressTitles(
      QStringLiteral("suppress-filename-titles"),
      QStringLiteral("Untitled photographs' pages show no file name."));
  const QCommandLineOption largePortrait(
      QStringLiteral("large-portrait-resize"),
      QStringLiteral("Sizes portraits by their width, like landscapes."));
  const QCommandLineOption upsize(QStringLiteral("upsize-small-images"),
                                  QStringLiteral("Enlarges small photographs to the photo size."));
  const QCommandLineOption fitPhones(QStringLiteral("fit-phones"),
                                     QStringLiteral("Fits the pages to phone screens."));
  const QCommandLineOption quiet(QStringLiteral("quiet"),
                                 QStringLiteral("Shows no progress on a terminal."));
  const QCommandLineOption jobs(
      QStringLiteral("jobs"),
      QStringLiteral("Makes images on N threads (default: one per usable processor; 1: none)."),
      QStringLiteral("N"));
  const QCommandLineOption keepGoing(
      QStringLiteral("keep-going"),
      QStringLiteral("Goes on past unreadable photographs; lists them, exits 1."));
  const QCommandLineOption update(
      QStringLiteral("update"),
      QStringLiteral("Makes only what changed since the last --update run."));
  if (!ParseArguments(parser, QStringLiteral("generate"),
                      {output, keepExisting, sequential, allowHtml, suppressTitles, largePortrait,
                       upsize, fitPhones, quiet, jobs, keepGoing, update},
                      arguments, 1))
    return 0;
  if (parser.positionalArguments().size() > 1) {
    throw TUsageError(QStringLiteral("generate takes one album file"));
  }
  // Without --jobs, the run's own default: one worker per usable processor.
  int workers = 0;
  if (parser.isSet(jobs)) {
    bool number = false;
    workers = parser.value(jobs).toInt(&number);
    // More threads than photographs could ever use would only take memory.
    if (!number || workers < 1 || workers > 256) {
      throw TUsageError(
          QStringLiteral("--jobs takes a number from 1 to 256, not '%1'").arg(parser.value(jobs)));
    }
  }

  TAlbum album;
  album.FileName = parser.positionalArguments().first();
  album.Load();

  // The options switch settings on for this run only; the store is never written.
  TGlobalSettings globalSettings;
  const QString storeProblem = TSettingsStore::User()->LoadProblem();
  if (!storeProblem.isEmpty()) {
    PrintError(QStringLiteral("Warning: %1\n").arg(storeProblem));
  }
  if (parser.isSet(sequential)) globalSettings.SequentialNamingConvention = true;
  if (parser.isSet(allowHtml)) globalSettings.AllowHTML = true;
  if (parser.isSet(suppressTitles)) globalSettings.SuppressFilenameTitles = true;
  if (parser.isSet(largePortrait)) globalSettings.LargePortraitResize = true;
  if (parser.isSet(upsize)) globalSettings.UpsizeSmallImages = true;
  if (parser.isSet(keepExisting)) album.Settings().OverwritePhotos = false;
  if (parser.isSet(fitPhones)) album.Settings().FitPhoneScreens = true;

  TGenerationRun run(album, globalSettings);
  if (workers > 0) run.SetWorkerCount(workers);
  run.SetKeepGoing(parser.isSet(keepGoing));
  run.SetUpdating(parser.isSet(update));
  TProgressDisplay display(ErrorIsTerminal() && !parser.isSet(quiet));
  run.SetListener(&display);
  // The command never asks; the one message a run can give before it starts (an album without
  // photographs) is its failure.
  TYesToAllQuestions questions;
  const QString outputField = parser.value(output);
  const QString folder = outputField.trimmed().isEmpty() ? outputField : AbsolutePath(outputField);
  if (run.Start(folder, false, questions) != TGenerationRun::TStartResult::Started) {
    PrintError(questions.LastMessage + u'\n');
    return 1;
  }
  try {
    while (run.Running()) run.Step();
  } catch (const FotoloomError&) {
    ReportRemovals(run);
    throw;
  }
  PrintOut(run.IndexPagePath() + u'\n');
  WarnAboutMissingPhotographs(album);
  ReportRemovals(run);
  if (run.Failures().empty()) return 0;
  ReportFailures(run.Failures());
  return 1;
}
