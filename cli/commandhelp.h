#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

// What the program says about itself: the usage summary printed with every usage error, the
// help of the whole program and of each command, and the version.

// "Usage:" and the synopsis of every command; printed after every usage error.
QString UsageText();

// The usage, one line about each command and where to find more; for --help and "help".
QString ProgramHelpText();

// "fotoloom-cli VERSION", for --version.
QString VersionText();

// True when name is one of the commands.
bool IsCommand(const QString& name);

// The help of one command (which must exist): its synopsis, what it does, its arguments and
// every option the command's parser knows, each with its description.
QString CommandHelpText(const QString& name, const QList<QCommandLineOption>& options);
