// fotoloom-cli: makes, generates and describes albums without a display.

#include <QCoreApplication>
#include <QStringList>

#include "cli/commands.h"
#include "cli/console.h"
#include "platform/fotoloomerror.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "  fotoloom-cli create ALBUM.alb [--title TEXT] [--description TEXT]\n"
    "               [--sort title|date|filename] [--reverse] [--force] PATH...\n"
    "  fotoloom-cli generate ALBUM.alb [--output DIR] [--keep-existing-photos]\n"
    "               [--sequential-names] [--allow-html] [--suppress-filename-titles]\n"
    "               [--large-portrait-resize] [--upsize-small-images] [--quiet]\n"
    "               [--jobs N]\n"
    "  fotoloom-cli info ALBUM.alb [--json]\n";

int Dispatch(const QStringList& arguments) {
  if (arguments.size() == 2 &&
      (arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h"))) {
    PrintOut(QString::fromLatin1(kUsage));
    return 0;
  }
  if (arguments.size() < 2) throw TUsageError(QStringLiteral("no command given"));
  const QString command = arguments[1];
  const QStringList rest = arguments.mid(2);
  // create refuses such names itself, photograph by photograph; the other commands take nothing
  // but file names and switches.
  if (command != QLatin1String("create")) {
    for (const QString& argument : rest) RefuseUndecodablePath(argument);
  }
  if (command == QLatin1String("create")) return CreateCommand(rest);
  if (command == QLatin1String("generate")) return GenerateCommand(rest);
  if (command == QLatin1String("info")) return InfoCommand(rest);
  throw TUsageError(QStringLiteral("unknown command '%1'").arg(command));
}

}  // namespace

int main(int argc, char** argv) {
  SilenceQtMessages();
  QCoreApplication application(argc, argv);
  try {
    return Dispatch(DecodedArguments(argc, argv));
  } catch (const TUsageError& error) {
    PrintError(
        TerminalText(QStringLiteral("fotoloom-cli: %1\n").arg(QString::fromUtf8(error.what()))) +
        QString::fromLatin1(kUsage));
    return 2;
  } catch (const FotoloomError& error) {
    // Messages quote file names and album text, which may hold anything.
    PrintError(TerminalText(error.message()) + u'\n' +
               (error.detail().isEmpty() ? QString() : TerminalText(error.detail()) + u'\n'));
    return 1;
  } catch (const std::exception& error) {
    PrintError(TerminalText(QString::fromUtf8(error.what())) + u'\n');
    return 1;
  }
}
