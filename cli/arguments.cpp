#include "arguments.h"

#include "cli/console.h"

void ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
                    int minimumPositional) {
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  if (!parser.parse(QStringList{QStringLiteral("fotoloom-cli")} + arguments)) {
    throw TUsageError(parser.errorText());
  }
  if (parser.positionalArguments().size() < minimumPositional) {
    throw TUsageError(QStringLiteral("missing arguments"));
  }
}
