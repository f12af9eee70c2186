/*
 * Holds one fixed table of each command's name, synopsis, summary and arguments, and builds every
 * help and usage text from it. UsageText lists the synopses, ProgramHelpText adds a two-column
 * table of names and summaries, and CommandHelpText looks one command up by name and joins its
 * synopsis and summary with tables of its arguments and of the options its parser was given.
 */
#include "commandhelp.h"

#include <algorithm>
#include <array>

#include "platform/productinfo.h"

namespace {

struct TArgumentHelp {
  const char* Name;
  const char* Text;
};

struct TCommandHelp {
  const char* Name;
  // After "fotoloom-cli "; continuation lines are indented under the command's arguments.
  const char* Synopsis;
  const char* Summary;                     // one line
  std::array<TArgumentHelp, 2> Arguments;  // unused entries have no name
};

// The order here is the order in which UsageText and ProgramHelpText list the commands.
const std::array<TCommandHelp, 3> kCommands = {{
    {"create",
     "create ALBUM.alb [--title TEXT] [--description TEXT]\n"
     "               [--sort title|date|filename] [--reverse] [--force] PATH...",
     "Makes an album file from photographs and folders of photographs.",
     {{{"ALBUM.alb", "the album file to write"},
       {"PATH...", "JPEG files, and folders whose *.jpg, then *.jpeg files are added"}}}},
    {"generate",
     "generate ALBUM.alb [--output DIR] [--keep-existing-photos]\n"
     "               [--sequential-names] [--allow-html] [--suppress-filename-titles]\n"
     "               [--large-portrait-resize] [--upsize-small-images] [--fit-phones]\n"
     "               [--quiet] [--jobs N] [--keep-going] [--update]",
     "Writes the web album of an album file; prints its index.html path.",
     {{{"ALBUM.alb", "the album file to generate"}, {nullptr, nullptr}}}},
    {"info",
     "info ALBUM.alb [--json]",
     "Prints an album's title, description, settings and photographs.",
     {{{"ALBUM.alb", "the album file to describe"}, {nullptr, nullptr}}}},
}};

// Searches the table in order and returns null when no name matches exactly, which IsCommand turns
// into false.
const TCommandHelp* FindCommand(const QString& name) {
  for (const TCommandHelp& command : kCommands) {
    if (name == QLatin1String(command.Name)) return &command;
  }
  return nullptr;
}

// The prefix adds fifteen characters (two spaces, the program name and a space), the same as the
// leading spaces of each continuation line in the table, so those lines start in the same column
// as the command name; the result ends with one line feed.
QString Synopsis(const TCommandHelp& command) {
  return QStringLiteral("  fotoloom-cli ") + QString::fromUtf8(command.Synopsis) + u'\n';
}

// Rows of a two-column list: the names padded to one width, two spaces before each text.
QString Table(const QList<std::pair<QString, QString>>& rows) {
  // The width is the longest name, and leftJustified pads shorter names with spaces without
  // cutting any, so with "ALBUM.alb" and "PATH..." both texts start after nine characters and two
  // spaces; an empty list gives empty text.
  qsizetype width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  QString text;
  for (const auto& row : rows) {
    text += QStringLiteral("  ") + row.first.leftJustified(width) + QStringLiteral("  ") +
            row.second + u'\n';
  }
  return text;
}

}  // namespace

QString UsageText() {
  QString text = QStringLiteral("Usage:\n");
  for (const TCommandHelp& command : kCommands) text += Synopsis(command);
  return text;
}

QString ProgramHelpText() {
  QList<std::pair<QString, QString>> commands;
  for (const TCommandHelp& command : kCommands) {
    commands.append({QString::fromUtf8(command.Name), QString::fromUtf8(command.Summary)});
  }
  return UsageText() + QStringLiteral("  fotoloom-cli help COMMAND\n  fotoloom-cli --version\n") +
         QStringLiteral("\nCommands:\n") + Table(commands) +
         QStringLiteral(
             "\nRun \"fotoloom-cli help COMMAND\" or \"fotoloom-cli COMMAND --help\" for a\n"
             "command's arguments and options.\n");
}

QString VersionText() {
  return QStringLiteral("fotoloom-cli %1\n").arg(QString::fromUtf16(kProductVersion));
}

bool IsCommand(const QString& name) {
  return FindCommand(name) != nullptr;
}

QString CommandHelpText(const QString& name, const QList<QCommandLineOption>& options) {
  // Dereferenced unchecked, so name must be one of the table's commands, as IsCommand confirms.
  const TCommandHelp& command = *FindCommand(name);
  QList<std::pair<QString, QString>> arguments;
  // A null name marks an unused slot, so generate and info list only one argument.
  for (const TArgumentHelp& argument : command.Arguments) {
    if (argument.Name != nullptr)
      arguments.append({QString::fromUtf8(argument.Name), QString::fromUtf8(argument.Text)});
  }
  QList<std::pair<QString, QString>> rows;
  for (const QCommandLineOption& option : options) {
    QStringList names;
    for (const QString& optionName : option.names()) {
      // One-character names take a single dash and longer ones two: names h and help become "-h,
      // --help", and a value name follows after a space, as in "--jobs N".
      names << (optionName.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + optionName;
    }
    QString left = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) left += u' ' + option.valueName();
    rows.append({left, option.description()});
  }
  return QStringLiteral("Usage:\n") + Synopsis(command) + u'\n' +
         QString::fromUtf8(command.Summary) + QStringLiteral("\n\nArguments:\n") +
         Table(arguments) + QStringLiteral("\nOptions:\n") + Table(rows);
}
