#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QUrl>

// The help command, free of widgets: which help file to show, with which program, or which page
// to open in the browser instead. The UI starts what these return through its dialog service.

// What showing help comes down to. Exactly one of the two forms is set, or neither when nothing
// can be shown (neither the help file nor its pages are installed).
struct THelpLaunch {
  // A CHM viewer's full path and its arguments.
  QString Program;
  QStringList Arguments;
  // Without a viewer: the file address of the plain HTML page, for the default browser.
  QUrl Url;

  bool IsEmpty() const { return Program.isEmpty() && Url.isEmpty(); }
  bool operator==(const THelpLaunch&) const = default;
};

// Finds a program on PATH by its bare name and returns its full path, or an empty string.
using TFindExecutable = std::function<QString(const QString& name)>;

// QStandardPaths::findExecutable over the real PATH.
QString FindExecutableOnPath(const QString& name);

// The page name as the help file holds it: `page` with ".htm" appended when it ends in neither
// ".htm" nor ".html" (compared without regard to case). "faq" gives "faq.htm", "Guide.HTML" stays.
// An empty name stays empty.
QString HelpPageFileName(const QString& page);

// The full path of "Fotoloom.chm": beside the executable, then in ../share/fotoloom/, whatever the
// working folder. Empty when neither place has it. `executableFolder` stands in for the running
// executable's folder in tests.
QString FindHelpFile(const QString& executableFolder = {});

// Shows the table of contents: the first CHM viewer found (xchm, then kchmviewer) with the help
// file; without a viewer or without the help file, the plain contents page "help/index.html"
// beside it in the browser. Never fails; nothing to show gives an empty launch.
THelpLaunch HelpContentsLaunch(const TFindExecutable& findExecutable = FindExecutableOnPath,
                               const QString& executableFolder = {});

// Shows one page of the help file, named as HelpPageFileName makes it ("website.html" is the page
// of that name inside Fotoloom.chm), in the viewer or, without one, from the plain pages in the
// browser. An empty name shows the contents. A page that is not among the plain pages gives an
// empty launch when there is no viewer.
THelpLaunch HelpPageLaunch(const QString& page,
                           const TFindExecutable& findExecutable = FindExecutableOnPath,
                           const QString& executableFolder = {});
