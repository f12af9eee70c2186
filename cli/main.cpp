// fotoloom-cli: makes, generates and describes albums without a display.

#include <QCoreApplication>
#include <QStringList>

#include "cli/commandhelp.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "platform/fotoloomerror.h"

namespace {

int Dispatch(const QStringList& arguments) {
  if (arguments.size() == 2 &&
      (arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h"))) {
    PrintOut(ProgramHelpText());
    return 0;
  }
  if (arguments.size() == 2 && arguments[1] == QLatin1String("--version")) {
    PrintOut(VersionText());
    return 0;
  }
  if (arguments.size() < 2) throw TUsageError(QStringLiteral("no command given"));
  QString command = arguments[1];
  QStringList rest = arguments.mid(2);
  // "help COMMAND" is "COMMAND --help"; "help" alone is the program's help.
  if (command == QLatin1String("help")) {
    if (rest.isEmpty()) {
      PrintOut(ProgramHelpText());
      return 0;
    }
    if (rest.size() > 1) throw TUsageError(QStringLiteral("help takes one command"));
    if (!IsCommand(rest.first()))
      throw TUsageError(QStringLiteral("unknown command '%1'").arg(rest.first()));
    command = rest.first();
    rest = {QStringLiteral("--help")};
  }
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
        UsageText());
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
