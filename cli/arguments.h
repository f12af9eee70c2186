#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

// Parses the arguments of one command (without the program and command names) against the
// command's options, which it adds to parser together with -h, --help. An unknown option or an
// option without its value raises TUsageError; so does a number of positional arguments below
// minimumPositional. Returns false when help was asked for: the command's help (commandhelp.h,
// listing these options with their descriptions) has then been printed, and the command ends
// with exit code 0.
bool ParseArguments(QCommandLineParser& parser, const QString& command,
                    const QList<QCommandLineOption>& options, const QStringList& arguments,
                    int minimumPositional);
