#pragma once

#include <QCommandLineParser>
#include <QStringList>

// Parses the arguments of one command (without the program and command names) against the
// options added to parser. An unknown option or an option without its value raises TUsageError;
// so does a number of positional arguments below minimumPositional.
void ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
                    int minimumPositional);
