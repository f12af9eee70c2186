#include <QFileInfo>

#include "album/album.h"
#include "album/globalsettings.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/progressdisplay.h"
#include "generator/generationrun.h"
#include "generator/photoworkers.h"
#include "platform/fotoloomerror.h"
#include "platform/settingsstore.h"

namespace {

// The command never asks: it runs without confirmation, and the one message a run can give
// before it starts (an album without photographs) is its failure.
class TCommandQuestions : public TQuestions {
 public:
  bool AskYesNo(const QString&) override { return true; }
  void Inform(const QString& message) override { Message = message; }
  QString Message;
};

}  // namespace

int GenerateCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("DIR"));
  const QCommandLineOption keepExisting(QStringLiteral("keep-existing-photos"));
  const QCommandLineOption sequential(QStringLiteral("sequential-names"));
  const QCommandLineOption allowHtml(QStringLiteral("allow-html"));
  const QCommandLineOption suppressTitles(QStringLiteral("suppress-filename-titles"));
  const QCommandLineOption largePortrait(QStringLiteral("large-portrait-resize"));
  const QCommandLineOption upsize(QStringLiteral("upsize-small-images"));
  const QCommandLineOption quiet(QStringLiteral("quiet"));
  const QCommandLineOption jobs(QStringLiteral("jobs"), QString(), QStringLiteral("N"));
  parser.addOptions({output, keepExisting, sequential, allowHtml, suppressTitles, largePortrait,
                     upsize, quiet, jobs});
  ParseArguments(parser, arguments, 1);
  if (parser.positionalArguments().size() > 1) {
    throw TUsageError(QStringLiteral("generate takes one album file"));
  }
  int workers = DefaultPhotoWorkerCount();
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

  TGenerationRun run(album, globalSettings);
  run.SetWorkerCount(workers);
  TProgressDisplay display(ErrorIsTerminal() && !parser.isSet(quiet));
  run.SetListener(&display);
  TCommandQuestions questions;
  const QString outputField = parser.value(output);
  const QString folder = outputField.trimmed().isEmpty() ? outputField : AbsolutePath(outputField);
  if (run.Start(folder, false, questions) != TGenerationRun::TStartResult::Started) {
    PrintError(questions.Message + u'\n');
    return 1;
  }
  while (run.Running()) run.Step();
  PrintOut(run.IndexPagePath() + u'\n');
  return 0;
}
