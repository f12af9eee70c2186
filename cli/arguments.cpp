/*
 * Parses one command's arguments against its options plus an added -h/--help: returns false after
 * printing help, throws TUsageError on a bad option or too few positional arguments, else returns
 * true.
 */
#include "arguments.h"

#include "cli/commandhelp.h"
#include "cli/console.h"

bool ParseArguments(QCommandLineParser& parser, const QString& command,
                    const QList<QCommandLineOption>& options, const QStringList& arguments,
                    int minimumPositional) {
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help."));
  parser.addOptions(options);
  parser.addOption(help);
  // Options may follow positional arguments and are still read as options.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  // The parser takes the first element as the program name, so one is put in front.
  if (!parser.parse(QStringList{QStringLiteral("fotoloom-cli")} + arguments)) {
    throw TUsageError(parser.errorText());
  }
  if (parser.isSet(help)) {
    PrintOut(CommandHelpText(command, options + QList<QCommandLineOption>{help}));
    return false;
  }
  if (parser.positionalArguments().size() < minimumPositional) {
    throw TUsageError(QStringLiteral("missing arguments"));
  }
  return true;
}
