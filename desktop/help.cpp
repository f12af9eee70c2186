#include "help.h"

#include <QStandardPaths>

#include "platform/datafiles.h"

namespace {

// The compiled help file, an installed data file (FindDataFile).
constexpr char16_t kHelpFileName[] = u"Fotoloom.chm";

// The plain pages are installed in this folder beside the help file; the contents page is the
// help file's default topic.
const QString kPagesFolder = QStringLiteral("help/");
const QString kContentsPage = QStringLiteral("index.html");

// Each viewer addresses one page of a help file in its own way.
QStringList ViewerArguments(const QString& viewer, const QString& helpFile, const QString& page) {
  if (page.isEmpty()) return {helpFile};
  if (viewer == QLatin1String("xchm")) {
    return {QStringLiteral("file:%1#xchm:/%2").arg(helpFile, page)};
  }
  return {QStringLiteral("-showPage"), page, helpFile};
}

THelpLaunch Launch(const QString& page, const TFindExecutable& findExecutable,
                   const QString& executableFolder) {
  const QString helpFile = FindHelpFile(executableFolder);
  if (!helpFile.isEmpty()) {
    for (const QString& viewer : {QStringLiteral("xchm"), QStringLiteral("kchmviewer")}) {
      const QString program = findExecutable(viewer);
      if (!program.isEmpty()) return {program, ViewerArguments(viewer, helpFile, page), {}};
    }
  }
  const QString pageFile =
      FindDataFile(kPagesFolder + (page.isEmpty() ? kContentsPage : page), executableFolder);
  if (pageFile.isEmpty()) return {};
  return {{}, {}, QUrl::fromLocalFile(pageFile)};
}

}  // namespace

QString FindExecutableOnPath(const QString& name) {
  return QStandardPaths::findExecutable(name);
}

QString HelpPageFileName(const QString& page) {
  if (page.isEmpty() || page.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
      page.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
    return page;
  }
  return page + QLatin1String(".htm");
}

QString FindHelpFile(const QString& executableFolder) {
  return FindDataFile(QString::fromUtf16(kHelpFileName), executableFolder);
}

THelpLaunch HelpContentsLaunch(const TFindExecutable& findExecutable,
                               const QString& executableFolder) {
  return Launch({}, findExecutable, executableFolder);
}

THelpLaunch HelpPageLaunch(const QString& page, const TFindExecutable& findExecutable,
                           const QString& executableFolder) {
  return Launch(HelpPageFileName(page), findExecutable, executableFolder);
}
