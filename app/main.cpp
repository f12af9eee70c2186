#include <cstring>

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIcon>

#include "platform/datafiles.h"
#include "platform/productinfo.h"
#include "ui/fotoloomapplication.h"
#include "ui/frmfotoloom.h"
#include "ui/messageboxdialogs.h"

namespace {

void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QCoreApplication::translate("main", "Turns JPEG photographs into a static web photo album."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QCoreApplication::translate(
          "main", "An album file (.alb) to open, or a JPEG photograph to start a new album with."),
      QStringLiteral("[ALBUM.alb | PHOTO.jpg]"));
}

// True when the command line asks only for the help or the version, which need no display.
bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QString::fromUtf16(kProductName));
  QCoreApplication::setApplicationVersion(QString::fromUtf16(kProductVersion));
  if (AsksForHelpOrVersion(argc, argv)) {
    // Printed and done, as desktop programs do, without opening a window or a display.
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(application);
    return 0;
  }

  // The application object takes its own options (-platform, -style, ...) off the line first.
  TFotoloomApplication application(argc, argv);
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  parser.process(application);

  TMessageBoxDialogs dialogs;
  application.SetDialogs(&dialogs);
  TfrmFotoloomSetup setup;
  setup.Dialogs = &dialogs;
  setup.TipsPath = FindDataFile(QStringLiteral("tips.ini"));
  setup.Arguments = parser.positionalArguments();
  TfrmFotoloom window(std::move(setup));
  dialogs.SetOwner(&window);
  window.show();
  const int result = QApplication::exec();
  application.SetDialogs(nullptr);  // the dialogs go before the application object
  return result;
}
